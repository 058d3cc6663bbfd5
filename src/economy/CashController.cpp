#include "economy/CashController.h"

#include "economy/UI_Type.h"
#include "economy/WalletStore.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"

qb::Handle<CashController> CashController::Instance;

namespace {
constexpr const char* kCashKey = "Cash";
constexpr const char* kCashTag = "CashText";
}  // namespace

int CashController::Cash() const { return wallet::store().getInt(kCashKey, 0); }

void CashController::Cash(int value) {
    const int c = wallet::balance(value);
    UpdateCash(Cash(), c);
    wallet::store().setInt(kCashKey, c);
}

void CashController::AddCash(int newCash) {
    Cash(wallet::balance(static_cast<long long>(newCash) + Cash()));
}

void CashController::RemoveCash(int newCash) {
    Cash(wallet::balance(static_cast<long long>(Cash()) - newCash));
}

void CashController::UpdateCash(int oldVal, int newVal) {
    // An idle count starts from the balance on the labels, so only the change is counted;
    // a running one keeps its place and heads for the new target.
    if (!countingCash) currentVal = oldVal;
    countingCash = true;
    targetCash = newVal;
}

void CashController::onFrame() {
    if (!countingCash) return;
    if (currentVal < targetCash) ++currentVal;
    else if (currentVal > targetCash) --currentVal;
    UpdateCashUI(currentVal);
    if (currentVal == targetCash) countingCash = false;
}

std::string CashController::CashText(long long value) {
    return wallet::paddedText(static_cast<double>(value), 4);
}

void CashController::UpdateCashUI(double value) {
    wallet::showOnLabels(GeneralCashText, PanelCashText, wallet::paddedText(value, 4));
}

void CashController::onCreate() {
    if (auto* registered = Instance.get(); registered && registered != this) {
        // The registered wallet stays; this one leaves before it is ever enabled.
        setEnabled(false);
        gameObject().engine().destroy(*this);
        return;
    }
    Instance = this;
}

void CashController::onEnable() {
    if (isDestroyed() || loadedListener_ != 0) return;
    loadedListener_ = gameObject().engine().scenes().addLoadedListener(
        *this, [this](const std::string&, qb::LoadMode) { OnSceneLoaded(); });
}

void CashController::onDisable() {
    if (loadedListener_ == 0) return;
    gameObject().engine().scenes().removeLoadedListener(loadedListener_);
    loadedListener_ = 0;
}

void CashController::OnSceneLoaded() {
    GeneralCashText.clear();
    PanelCashText.clear();
    Texts.clear();
    for (auto* object : gameObject().engine().findAllWithTag(kCashTag)) Texts.push_back(object);
    for (auto& handle : Texts) {
        auto* object = handle.get();
        if (!object) continue;
        auto* type = object->get<UI_Type>();
        auto* text = object->get<qb::UIText>();
        if (!type || !text) continue;
        if (type->Mode == UI_Mode::GeneralUI) GeneralCashText.push_back(text);
        else if (type->Mode == UI_Mode::PanelUI) PanelCashText.push_back(text);
    }
    UpdateCashUI(Cash());
}
