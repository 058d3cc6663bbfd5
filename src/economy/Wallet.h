#pragma once
// What every wallet is: a balance kept in the preferences store under the currency's key, its
// write (clamped, then animated on the labels by the currency's own way, then stored), one
// registered wallet of each kind, and the labels, sorted by their UI_Type after every scene
// load and shown the stored balance at once with the currency's least number of digits.
//
// Recipe (a currency):
//     class GoldController : public Wallet {
//     public:
//         GoldController() : Wallet(kGoldCurrency) {}
//     private:
//         bool claimInstance() override { return claim(Instance); }
//         void animate(int oldVal, int newVal) override;   // glide, count, ...
//     };
// The currency's labels are the authored Texts, or, when it names a tag, the active objects
// carrying that tag, found again at every load.
//
// Limits: the balance is read from the store on every use (never cached); the store must be
// installed as an engine service. A label that lacks a UI_Type or a text is left out.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/UI.h"

// How one currency differs from the other in what is stored and shown.
struct Currency {
    const char* key;        // the preferences key of the balance (an int, 0 when absent)
    int digits;             // the labels show at least this many digits, "0"s in front
    const char* labelTag;   // the labels are the objects with this tag; nullptr: the authored Texts
};

inline constexpr Currency kGoldCurrency{"Gold", 3, nullptr};
inline constexpr Currency kCashCurrency{"Cash", 4, "CashText"};

class Wallet : public qb::Component {
public:
    std::vector<qb::Handle<qb::GameObject>> Texts;   // the label objects (authored or found by tag)

    // The stored balance, 0 when absent.
    int balance() const;
    // Stores max(value, 0) after starting the labels' way from the old balance to it.
    void setBalance(int value);
    // The balance moved by `delta`, taken in 64 bits and clamped into 0 .. the largest int.
    void changeBalance(long long delta);
    // `value` cut to a whole number, on the general labels, then on the panel labels.
    void show(double value);
    // The label text of this currency for `value`.
    std::string text(double value) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

protected:
    explicit Wallet(const Currency& currency) : currency_(currency) {}

    // Registers this wallet as its kind's one, or says that another still stands.
    virtual bool claimInstance() = 0;
    // Called once the wallet is registered.
    virtual void onRegistered() {}
    // Starts the labels' way from the old balance to the new one.
    virtual void animate(int oldVal, int newVal) = 0;

    template <class T>
    bool claim(qb::Handle<T>& instance) {
        T* self = static_cast<T*>(this);
        if (T* registered = instance.get(); registered && registered != self) return false;
        instance = self;
        return true;
    }

    std::vector<qb::Handle<qb::UIText>> generalLabels_;   // labels of Texts marked GeneralUI
    std::vector<qb::Handle<qb::UIText>> panelLabels_;     // labels of Texts marked PanelUI

private:
    void OnSceneLoaded();   // finds and sorts the labels again and shows the stored balance

    Currency currency_;
    int loadedListener_ = 0;   // the scene-loaded subscription while enabled, 0 for none
};
