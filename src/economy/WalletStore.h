#pragma once
// What the two wallets share: the preferences store they keep their balances in, and the
// balance arithmetic.
//
// Balances are whole numbers from 0 to the largest int: sums and differences are taken in 64
// bits and then clamped into that range, so a balance never goes negative, never wraps around
// and is never rounded.
#include <climits>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/UI.h"

namespace qb {
class PrefsStore;
}

namespace wallet {

// The preferences store the app (or a test) installed as an engine service. Without one the
// game cannot keep a balance: that is a set-up mistake, reported once, and the program stops.
qb::PrefsStore& store();

// `v` clamped to a balance: below 0 gives 0, above the largest int gives the largest int.
inline int balance(long long v) {
    if (v < 0) return 0;
    if (v > INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}

// `v` clamped to the int range (for counts that may go below zero, such as levelGold).
inline int capped(long long v) {
    if (v < INT_MIN) return INT_MIN;
    if (v > INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}

// `value` cut toward zero, in decimal, with "0"s in front up to `digits` characters.
std::string paddedText(double value, int digits);
// Writes `text` on every label of both lists that is still there.
void showOnLabels(const std::vector<qb::Handle<qb::UIText>>& general,
                  const std::vector<qb::Handle<qb::UIText>>& panel, const std::string& text);

}  // namespace wallet
