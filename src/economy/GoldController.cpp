#include "economy/GoldController.h"

#include <memory>

#include "economy/UI_Type.h"
#include "economy/WalletStore.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/tween/Tweens.h"

qb::Handle<GoldController> GoldController::Instance;

namespace {
constexpr const char* kGoldKey = "Gold";
constexpr double kGlideSeconds = 0.3;

// One change in flight: the value its tween has reached, and the wallet that shows it.
struct GoldInFlight {
    double value = 0.0;
    qb::Handle<GoldController> wallet;
};
}  // namespace

int GoldController::Gold() const { return wallet::store().getInt(kGoldKey, 0); }

void GoldController::Gold(int value) {
    const int c = wallet::balance(value);
    const int old = Gold();
    UpdateGold(old, c);
    wallet::store().setInt(kGoldKey, c);
}

void GoldController::AddGold(int newGold) {
    Gold(wallet::balance(static_cast<long long>(Gold()) + newGold));
    levelGold = wallet::capped(static_cast<long long>(levelGold) + newGold);
}

void GoldController::AddGoldOnWatchVideo(int quantity) { AddGold(quantity); }

void GoldController::RemoveGold(int newGold) {
    Gold(wallet::balance(static_cast<long long>(Gold()) - newGold));
}

void GoldController::UpdateGold(int oldVal, int newVal) {
    // The tween runs a share from 0 to 1 and the record turns it into a balance in double
    // precision: every balance is exact there, and the last update (share exactly 1) shows newVal.
    auto record = std::make_shared<GoldInFlight>(GoldInFlight{static_cast<double>(oldVal), this});
    const double from = oldVal;
    const double span = static_cast<double>(newVal) - from;
    gameObject().engine().service<qb::Tweens>().value(
        0.0f, 1.0f, kGlideSeconds,
        [record, from, span](float share) {
            record->value = from + span * static_cast<double>(share);
            if (auto* w = record->wallet.get()) w->UpdateGoldUI(record->value);
        },
        qb::Handle<qb::Component>(this));
}

std::string GoldController::GoldText(long long value) {
    return wallet::paddedText(static_cast<double>(value), 3);
}

void GoldController::UpdateGoldUI(double value) {
    wallet::showOnLabels(GeneralGoldText, PanelGoldText, wallet::paddedText(value, 3));
}

void GoldController::onCreate() {
    if (auto* registered = Instance.get(); registered && registered != this) {
        // The registered wallet stays; this one leaves before it is ever enabled.
        setEnabled(false);
        gameObject().engine().destroy(*this);
        return;
    }
    Instance = this;
    levelGold = 0;
}

void GoldController::onEnable() {
    if (isDestroyed() || loadedListener_ != 0) return;
    loadedListener_ = gameObject().engine().scenes().addLoadedListener(
        *this, [this](const std::string&, qb::LoadMode) { OnSceneLoaded(); });
}

void GoldController::onDisable() {
    if (loadedListener_ == 0) return;
    gameObject().engine().scenes().removeLoadedListener(loadedListener_);
    loadedListener_ = 0;
}

void GoldController::OnSceneLoaded() {
    GeneralGoldText.clear();
    PanelGoldText.clear();
    for (auto& handle : Texts) {
        auto* object = handle.get();
        if (!object) continue;
        auto* type = object->get<UI_Type>();
        auto* text = object->get<qb::UIText>();
        if (!type || !text) continue;
        if (type->Mode == UI_Mode::GeneralUI) GeneralGoldText.push_back(text);
        else if (type->Mode == UI_Mode::PanelUI) PanelGoldText.push_back(text);
    }
    UpdateGoldUI(Gold());
}
