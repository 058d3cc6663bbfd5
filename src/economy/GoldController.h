#pragma once
// The gold wallet: the stored gold balance, its add and remove operations, and the gold labels,
// which glide to every new balance over 0.3 s.
//
// Recipe: one per gameplay scene. Set Texts to the label objects (each with a UI_Type and a
// qb::UIText). After every scene load (the gameplay scene's own included) the labels are sorted
// by their UI_Type and show the stored balance at once, at least three digits ("005", "042",
// "1234"). Callers reach it through Instance:
//     if (auto* g = GoldController::Instance.get()) g->AddGold(1);
//
// Arithmetic: writes below 0 store 0; sums are taken in 64 bits and capped at the largest int,
// so no balance goes negative, overflows or is rounded. levelGold counts the gold gained since
// this wallet was created (a new match creates a new wallet).
//
// Limits: the balance is read from the preferences store on every use (never cached); the store
// must be installed as an engine service. Tweens of quick successive changes are not replaced:
// each runs, and the one started last ends last, on the latest balance. What it shares with the
// cash wallet is in Wallet.h.
#include <string>
#include <vector>

#include "economy/Wallet.h"

class GoldController : public Wallet {
public:
    GoldController() : Wallet(kGoldCurrency) {}

    // The registered gold wallet; a second wallet created while this one exists removes itself.
    static qb::Handle<GoldController> Instance;

    // Texts (Wallet): the authored label objects.
    std::vector<qb::Handle<qb::UIText>>& GeneralGoldText = generalLabels_;  // labels of Texts marked GeneralUI
    std::vector<qb::Handle<qb::UIText>>& PanelGoldText = panelLabels_;      // labels of Texts marked PanelUI
    int levelGold = 0;                                    // gold gained since creation (>= 0 in play)

    // The stored balance (preferences key "Gold"), 0 when absent.
    int Gold() const { return balance(); }
    // Stores max(value, 0) and glides the labels from the old balance to it.
    void Gold(int value) { setBalance(value); }

    void AddGold(int newGold);              // Gold + newGold, then levelGold += newGold
    void AddGoldOnWatchVideo(int quantity); // the same as AddGold(quantity)
    void RemoveGold(int newGold);           // Gold - newGold (0 at the least); levelGold unchanged

    // Glides the shown value from oldVal to newVal over 0.3 s (out-quad).
    void UpdateGold(int oldVal, int newVal);
    // Shows `value` (cut to a whole number) on the general labels, then on the panel labels.
    void UpdateGoldUI(double value) { show(value); }
    // The label text: at least three digits ("007", "042", "1234").
    static std::string GoldText(long long value);

private:
    bool claimInstance() override { return claim(Instance); }
    void onRegistered() override { levelGold = 0; }
    void animate(int oldVal, int newVal) override { UpdateGold(oldVal, newVal); }
};
