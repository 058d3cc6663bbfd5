#pragma once
// The browser's lasting storage for the user's data folder: the folder lives in the page's
// memory file system, mounted over IndexedDB by the page before the game starts (see
// web/pre.js), and reaches IndexedDB through one sync of the whole folder. flushIfChanged()
// starts that sync whenever a watched file changed since the last one, so every change of the
// preferences store is on its way to IndexedDB at the end of the frame that made it.
//
// Recipe (the browser's main):
//   qb::BrowserStorage storage({home / "prefs.sqlite"});
//   ... every frame: storage.flushIfChanged();
//
// Why at the end of a frame: the store's writes (and a purchase's batch) are whole by then,
// since a batch never spans a frame, and one sync writes the folder in one IndexedDB
// transaction, so a tab closed at any moment leaves the old or the new store, never a torn one.
// Syncs never overlap: one asked for while another runs follows it (the page queues it).
//
// Limits: only in the browser build (elsewhere it does nothing); the last frame's change is
// lost when the tab is killed before IndexedDB has committed it (a few milliseconds).
#include <filesystem>
#include <vector>

namespace qb {

class BrowserStorage {
public:
    explicit BrowserStorage(std::vector<std::filesystem::path> watched);
    // Starts a sync when a watched file's size or change time moved; true when it did.
    bool flushIfChanged();
    // Starts a sync now (the page is being hidden or closed).
    static void flush();
    int flushes() const { return flushes_; }

private:
    struct Seen {
        long long size = -1;
        long long changed = -1;
    };
    Seen look(const std::filesystem::path& file) const;

    std::vector<std::filesystem::path> watched_;
    std::vector<Seen> seen_;
    int flushes_ = 0;
};

}  // namespace qb
