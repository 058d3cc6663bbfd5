#pragma once
// The cash wallet: the stored cash balance, its add and remove operations, and the cash labels,
// which count to every new balance one unit per frame.
//
// Recipe: one per gameplay scene. The cash labels are the active objects tagged "CashText"
// (each with a UI_Type and a qb::UIText), found again after every scene load, when they show the
// stored balance at once with at least four digits ("0007", "0350", "12345"). The catch rules
// pay through Instance:
//     if (auto* c = CashController::Instance.get()) c->AddCash(50);
//
// The count-up: a change starts it from the balance shown (when it is not already running)
// and it steps one unit per frame toward the new balance, up or down, whatever the frame time,
// stopping on it (a change of 50 takes 50 frames). It runs while the time scale is 0 as well.
//
// Arithmetic: writes below 0 store 0; sums are taken in 64 bits and capped at the largest int.
//
// Limits: the balance is read from the preferences store on every use (never cached); the store
// must be installed as an engine service. A label that is inactive when a scene finishes loading
// is not found until the next scene load. What it shares with the gold wallet is in Wallet.h.
#include <string>
#include <vector>

#include "economy/Wallet.h"

class CashController : public Wallet {
public:
    CashController() : Wallet(kCashCurrency) {}

    // The registered cash wallet; a second wallet created while this one exists removes itself.
    static qb::Handle<CashController> Instance;

    // Texts (Wallet): the "CashText" objects found at the last load.
    std::vector<qb::Handle<qb::UIText>>& GeneralCashText = generalLabels_;  // labels of Texts marked GeneralUI
    std::vector<qb::Handle<qb::UIText>>& PanelCashText = panelLabels_;      // labels of Texts marked PanelUI
    bool countingCash = false;                            // the count-up is running
    int targetCash = 0;                                   // cash: where the count-up stops
    int currentVal = 0;                                   // cash: what the count-up showed last

    // The stored balance (preferences key "Cash"), 0 when absent.
    int Cash() const { return balance(); }
    // Stores max(value, 0) and starts the count-up toward it.
    void Cash(int value) { setBalance(value); }

    void AddCash(int newCash) { changeBalance(newCash); }                              // Cash = newCash + Cash
    void RemoveCash(int newCash) { changeBalance(-static_cast<long long>(newCash)); }   // Cash - newCash (0 at the least)

    // Starts (or retargets) the count-up: from oldVal when idle, toward newVal.
    void UpdateCash(int oldVal, int newVal);
    // Shows `value` (cut to a whole number) on the general labels, then on the panel labels.
    void UpdateCashUI(double value) { show(value); }
    // The label text: at least four digits ("0007", "0350", "12345").
    static std::string CashText(long long value);

    void onFrame() override;   // one step of the count-up

private:
    bool claimInstance() override { return claim(Instance); }
    void animate(int oldVal, int newVal) override { UpdateCash(oldVal, newVal); }
};
