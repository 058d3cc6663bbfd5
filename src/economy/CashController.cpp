#include "economy/CashController.h"

#include "economy/WalletStore.h"

qb::Handle<CashController> CashController::Instance;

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
    return wallet::paddedText(static_cast<double>(value), kCashCurrency.digits);
}
