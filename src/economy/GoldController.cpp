#include "economy/GoldController.h"

#include <memory>

#include "economy/WalletStore.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

qb::Handle<GoldController> GoldController::Instance;

namespace {
constexpr double kGlideSeconds = 0.3;

// One change in flight: the value its tween has reached, and the wallet that shows it.
struct GoldInFlight {
    double value = 0.0;
    qb::Handle<GoldController> wallet;
};
}  // namespace

void GoldController::AddGold(int newGold) {
    changeBalance(newGold);
    levelGold = wallet::capped(static_cast<long long>(levelGold) + newGold);
}

void GoldController::AddGoldOnWatchVideo(int quantity) { AddGold(quantity); }

void GoldController::RemoveGold(int newGold) { changeBalance(-static_cast<long long>(newGold)); }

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
    return wallet::paddedText(static_cast<double>(value), kGoldCurrency.digits);
}
