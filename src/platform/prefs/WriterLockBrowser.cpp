#include "platform/prefs/WriterLock.h"

// The browser's claim: tabs share one store through the page's lasting storage, and the page
// holds the one claim between them (a Web Lock taken before the game starts, see web/page.js).
// The page says here whether this tab got it; a tab that did not reads the progress and keeps
// nothing, exactly as a second desktop copy does.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

namespace qb::prefs {

WriterLock WriterLock::claim(const std::filesystem::path& store) {
    WriterLock lock;
    // 1: this tab holds the claim, 0: another tab does, -1: the browser offers no lock.
    const int said = EM_ASM_INT({
        var c = Module.qbProgressClaim;
        return c === 'held' ? 1 : c === 'taken' ? 0 : -1;
    });
    if (said == 1) {
        lock.state_ = State::Held;
    } else if (said == 0) {
        lock.state_ = State::Taken;
    } else {
        lock.problem_ = "the browser keeps no claim between tabs on " + store.string() +
                        " (the page is not served over https or from this machine)";
    }
    return lock;
}

}  // namespace qb::prefs

#endif  // __EMSCRIPTEN__
