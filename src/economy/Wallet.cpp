/*
 * Carries a balance change from the store to the labels. changeBalance funnels into setBalance,
 * which hands the old and new amounts to the derived wallet's animate. The labels come from the
 * other side: enabling subscribes to scene loads, and each load rebuilds the two lists that show
 * writes to.
 */
#include "economy/Wallet.h"

#include "economy/UI_Type.h"
#include "economy/WalletStore.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

int Wallet::balance() const { return wallet::store().getInt(currency_.key, 0); }

void Wallet::setBalance(int value) {
    const int c = wallet::balance(value);
    // This must precede setInt, while balance() still reads the old amount: with 100 stored and
    // 150 written, animate gets (100, 150), not (150, 150).
    animate(balance(), c);
    wallet::store().setInt(currency_.key, c);
}

void Wallet::changeBalance(long long delta) {
    // The balance is read inside the transaction that writes it, so no other write comes between.
    qb::PrefsStore::Batch change(wallet::store());
    // A balance of 30 with a delta of -50 sums to -20 and is stored as 0.
    setBalance(wallet::balance(balance() + delta));
}

std::string Wallet::text(double value) const { return wallet::paddedText(value, currency_.digits); }

void Wallet::show(double value) { wallet::showOnLabels(generalLabels_, panelLabels_, text(value)); }

void Wallet::onCreate() {
    if (!claimInstance()) {
        // The registered wallet stays; this one leaves before it is ever enabled.
        setEnabled(false);
        gameObject().engine().destroy(*this);
        return;
    }
    onRegistered();
}

void Wallet::onEnable() {
    // A second subscription would overwrite the id of the first, which onDisable could then no
    // longer remove.
    if (isDestroyed() || loadedListener_ != 0) return;
    loadedListener_ = gameObject().engine().scenes().addLoadedListener(
        *this, [this](const std::string&, qb::LoadMode) { OnSceneLoaded(); });
}

void Wallet::onDisable() {
    if (loadedListener_ == 0) return;
    gameObject().engine().scenes().removeLoadedListener(loadedListener_);
    loadedListener_ = 0;
}

void Wallet::OnSceneLoaded() {
    generalLabels_.clear();
    panelLabels_.clear();
    if (currency_.labelTag) {
        Texts.clear();
        for (auto* object : gameObject().engine().findAllWithTag(currency_.labelTag)) Texts.push_back(object);
    }
    for (auto& handle : Texts) {
        auto* object = handle.get();
        if (!object) continue;
        auto* type = object->get<UI_Type>();
        auto* label = object->get<qb::UIText>();
        if (!type || !label) continue;
        if (type->Mode == UI_Mode::GeneralUI) generalLabels_.push_back(label);
        else if (type->Mode == UI_Mode::PanelUI) panelLabels_.push_back(label);
    }
    show(balance());
}
