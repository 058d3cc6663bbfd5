/*
 * Looks up the installed preferences store and turns amounts into label text. The store is looked
 * up anew on each call, and showOnLabels writes one finished string to both lists, skipping labels
 * that are gone.
 */
#include "economy/WalletStore.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Expect.h"
#include "platform/prefs/PrefsStore.h"

namespace wallet {

qb::PrefsStore& store() {
    auto* prefs = qb::engine().findService<qb::PrefsStore>();
    QB_EXPECT(prefs, "No preferences store is installed: the wallets cannot keep a balance; install a "
                     "qb::PrefsStore at set-up, before the wallets' scene loads");
    return *prefs;
}

std::string paddedText(double value, int digits) {
    // Balances fit a double exactly; cutting toward zero matches how a whole number is shown.
    double whole = std::isfinite(value) ? std::trunc(value) : 0.0;
    // A 64-bit integer reaches about 9.2e18, so 1e18 leaves room; converting a larger double would
    // be undefined.
    whole = std::fmin(std::fmax(whole, -1e18), 1e18);   // keeps the conversion defined
    std::string s = std::to_string(static_cast<long long>(whole));
    // For 3 digits, "7" lacks two characters and becomes "007", while "1234" is already longer and
    // stays whole.
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
    return s;
}

}  // namespace wallet

void wallet::showOnLabels(const std::vector<qb::Handle<qb::UIText>>& general,
                          const std::vector<qb::Handle<qb::UIText>>& panel, const std::string& text) {
    // Looping over pointers avoids copying the two vectors into the initializer list.
    for (const auto* list : {&general, &panel})
        for (const auto& label : *list)
            if (auto* t = label.get()) t->text = text;
}
