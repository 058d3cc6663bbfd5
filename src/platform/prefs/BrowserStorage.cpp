/*
 * Polls the watched files with stat and compares each with the previous look, asking the page for
 * one sync however many differ.
 */
#include "platform/prefs/BrowserStorage.h"

#include <sys/stat.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace qb {

BrowserStorage::BrowserStorage(std::vector<std::filesystem::path> watched) : watched_(std::move(watched)) {
    // The baseline: content already there at construction starts no sync.
    for (const auto& f : watched_) seen_.push_back(look(f));
}

BrowserStorage::Seen BrowserStorage::look(const std::filesystem::path& file) const {
    struct stat st {};
    // A failed stat gives -1/-1, so a file appearing or vanishing counts as a change.
    if (stat(file.c_str(), &st) != 0) return {};
    return {static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

bool BrowserStorage::flushIfChanged() {
    bool changed = false;
    for (size_t i = 0; i < watched_.size(); ++i) {
        const Seen now = look(watched_[i]);
        // No early exit: a later entry left stale would start a second sync at the next call.
        if (now.size != seen_[i].size || now.changed != seen_[i].changed) changed = true;
        seen_[i] = now;
    }
    if (!changed) return false;
    ++flushes_;
    flush();
    return true;
}

void BrowserStorage::flush() {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.qbSyncStorage) Module.qbSyncStorage(); });
#endif
}

}  // namespace qb
