// The replay reader: any file is read or refused with one short line, never a crash; and what it
// reads, written again by the writer, reads back the same (so a replay survives a copy).
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "platform/replay/ReplayFile.h"

namespace {

// A refusal's line is at most this long beyond the file's name.
constexpr std::size_t kLongestMessage = 160;

bool same(const qb::Replay& a, const qb::Replay& b) {
    if (a.start.seed != b.start.seed || a.start.clockUtc != b.start.clockUtc ||
        a.start.clockOffset != b.start.clockOffset || a.start.product != b.start.product || a.start.prefs != b.start.prefs)
        return false;
    if (a.frames.size() != b.frames.size() || a.after != b.after || a.finished != b.finished) return false;
    for (std::size_t i = 0; i < a.frames.size(); ++i)
        if (a.frames[i].ticks != b.frames[i].ticks || a.frames[i].before != b.frames[i].before) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder("replay");
    const auto file = folder.path() / "in.qbreplay";
    const auto copy = folder.path() / "copy.qbreplay";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const qb::ReplayRead read = qb::readReplay(file);
    if (!read.replay) {
        FUZZ_CHECK(!read.error.empty(), "refused without a word");
        FUZZ_CHECK(read.error.find('\n') == std::string::npos, read.error);
        FUZZ_CHECK(read.error.size() <= file.string().size() + kLongestMessage, read.error);
        return 0;
    }
    const qb::Replay& r = *read.replay;
    std::string error;
    {
        qb::ReplayWriter writer(copy, r.start, error);
        FUZZ_CHECK(error.empty(), error);
        for (const auto& frame : r.frames) {
            for (const auto& e : frame.before) writer.event(e);
            writer.frame(frame.ticks);
        }
        for (const auto& e : r.after) writer.event(e);
        if (r.finished) writer.finish();
    }
    const qb::ReplayRead again = qb::readReplay(copy);
    FUZZ_CHECK(again.replay, "a replay written from one read is refused: " + again.error);
    FUZZ_CHECK(same(r, *again.replay), "a replay written from one read reads back otherwise");
    return 0;
}
