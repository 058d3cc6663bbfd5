#pragma once
// Records the run being played into the replay folder, keeping the newest recordings only.
//
// Recipe (the desktop program):
//   auto rec = qb::ReplayRecorder::start(home / "replays", start, error);   // null + error if not
//   rec->event(e);  rec->frame(ticks);       // what the window gave the engine, then each frame
//   std::string name = rec->save(error);     // F9: a lasting copy in replays/saved/
//   rec->finish();                           // at exit
//
// Files: replays/match-YYYYMMDD-HHMMSS[-N].qbreplay, one per run; starting one removes the
// oldest until kKept remain. Saved copies (replays/saved/saved-0001.qbreplay, ...) are never
// removed. The file is flushed once a second of frames, so a run that stops unexpectedly keeps
// all but its last moments.
//
// Limits: a recording that cannot be written (disk full, no folder) is simply dropped after
// one line in the log; the game goes on.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/replay/ReplayFile.h"

namespace qb {

class ReplayRecorder {
public:
    static constexpr int kKept = 20;
    static constexpr const char* kExtension = ".qbreplay";

    static std::unique_ptr<ReplayRecorder> start(const std::filesystem::path& folder, const ReplayStart& start,
                                                 std::string& error);
    ~ReplayRecorder();

    void event(const InputEvent& e) { writer_->event(e); }
    void frame(Ticks ticks);
    // Copies the recording so far to the saved folder; its file name, or "" with `error` set.
    std::string save(std::string& error);
    void finish() { writer_->finish(); }
    const std::filesystem::path& file() const { return writer_->file(); }

private:
    ReplayRecorder() = default;
    std::filesystem::path folder_;
    std::unique_ptr<ReplayWriter> writer_;
    Ticks sinceFlush_ = 0;
};

}  // namespace qb
