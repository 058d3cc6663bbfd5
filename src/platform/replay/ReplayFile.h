#pragma once
// A recorded match: how the app started and every frame with what the player did before it,
// in a small versioned text file (gzip-compressed when the game writes it; plain text reads
// as well). The format is described in docs/replays.md.
//
// Recipe:
//   qb::ReplayRead r = qb::readReplay("match.qbreplay");
//   if (!r.replay) { print(r.error); return; }              // one line naming file and place
//   for (const auto& f : r.replay->frames) { for (e : f.before) applyInput(engine, e); engine.advanceFrame(f.ticks); }
//
// Writing goes through qb::ReplayWriter, a line at a time, so that a game that stops
// unexpectedly still leaves every frame written before its last flush.
//
// Reading is bounded: only a plain file is opened (never waiting on a FIFO or a device), at
// most 32 MB of text once unpacked, lines of at most 256 KB, two million frames and events,
// and every number in its range (the stick's -1..1, pointers within a million pixels, a frame
// at most an hour, the clock a local time from 1970 to the end of 9998); anything else is
// refused with one line that quotes at most a short excerpt of the input.
//
// Limits: one file per app run; no seeking; a file of a newer format is refused, not guessed at.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/GameTime.h"
#include "platform/replay/InputEvent.h"

namespace qb {

inline constexpr int kReplayFormat = 1;   // the format this build writes and reads

struct ReplayStart {
    uint64_t seed = 1;                      // the shared random generator's and the ad network's
    int64_t clockUtc = 0;                   // the wall clock's start, seconds since 1970 (UTC)
    int64_t clockOffset = 0;                // local time minus UTC, seconds
    std::string product;                    // the game that wrote it ("Quorbel 0.1")
    // The preferences store as the app found it.
    std::vector<std::pair<std::string, std::variant<int, std::string>>> prefs;
};

struct ReplayFrame {
    Ticks ticks = 0;                        // the frame's real length, engine ticks
    std::vector<InputEvent> before;         // what the player did since the frame before
};

struct Replay {
    ReplayStart start;
    std::vector<ReplayFrame> frames;
    std::vector<InputEvent> after;          // done after the last frame, never seen by one
    bool finished = false;                  // the app ended the recording (false: cut short)
};

struct ReplayRead {
    std::optional<Replay> replay;
    std::string error;                      // "replay 'x.qbreplay': line 7: ..." when refused
};

ReplayRead readReplay(const std::filesystem::path& file);
// Reads a replay's text (already decompressed); `name` is used in messages.
ReplayRead parseReplay(const std::string& text, const std::string& name);

// Writes one replay, gzip-compressed.
class ReplayWriter {
public:
    // Opens `file` (its folder must exist) and writes the start; `error` set when it cannot.
    ReplayWriter(const std::filesystem::path& file, const ReplayStart& start, std::string& error);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void event(const InputEvent& e);
    void frame(Ticks ticks);
    // Everything so far reaches the file, which is then a complete gzip stream (any tool reads
    // it whole) until the next write.
    void flush();
    // Marks the replay finished and closes the file.
    void finish();
    const std::filesystem::path& file() const { return file_; }

private:
    void line(const std::string& text);
    std::filesystem::path file_;
    void* gz_ = nullptr;
};

}  // namespace qb
