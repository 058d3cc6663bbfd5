// The replay file: what is written reads back as it was, every reader's bound holds with one
// short line naming the problem, and a recording is a complete gzip stream whenever it is
// flushed or saved.
#include "platform/replay/ReplayFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <fstream>
#include <functional>

#include "../support/GzipStream.h"
#include "../support/ScratchFolder.h"
#include "platform/replay/ReplayRecorder.h"

namespace {

namespace fs = std::filesystem;
using qb::InputEvent;

// No message line is longer than this beyond the file's own name.
constexpr size_t kLongestMessage = 160;

std::string startText() { return "quorbel-replay 1\nseed 7\nclock 1798155794 3600\nstart\n"; }

// Writes plain, uncompressed text, which the reader must accept as well as gzip. The temporary
// stream closes at the end of the statement, so the bytes are in the file before anyone reads it.
void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Level 1 packs quickly, which matters for the megabytes written through here. A failed
// ASSERT_TRUE returns from this helper only, leaving the caller to notice through HasFatalFailure.
void writeGzip(const fs::path& file, const std::function<void(gzFile)>& fill) {
    gzFile gz = gzopen(file.c_str(), "wb1");
    ASSERT_TRUE(gz);
    fill(gz);
    gzclose(gz);
}

TEST(ReplayRoundTrip, WhatIsWrittenReadsBackAsItWas) {
    test_support::ScratchFolder folder("quorbel-replay");
    qb::ReplayStart start;
    // The largest unsigned 64-bit value: a reader passing through a signed integer or a double
    // would not give it back.
    start.seed = 18446744073709551615ull;
    start.clockUtc = 1798155794;
    start.clockOffset = -36000;
    start.product = "Quorbel 0.1";
    // The length 6 is passed because the value holds a zero byte: a, CR, b, LF, NUL, c. Without it
    // the string would end after the line feed. The other entries cover a control character as a
    // name, an empty value and a negative number.
    start.prefs = {{"LevelNumber", 7}, {"Name", std::string("a\rb\n\0c", 6)}, {"\r", ""}, {"Gold", -5}};
    // Names a line-based text format could easily damage: control characters, a space at either
    // end, a space inside and bytes outside ASCII. The last is exactly 64 bytes, the longest
    // accepted; the LongKeyName row below shows 65 being refused.
    const std::vector<std::string> keys = {"\r", "a\r", " W", "W ", "Up", "\xc3\xa9", "Left Shift", "k", "\t",
                                           std::string(64, 'x')};
    std::vector<qb::ReplayFrame> frames;
    for (size_t i = 0; i < keys.size(); ++i) {
        qb::ReplayFrame f;
        // Lengths go from 0 ticks for the first frame to 105840000 for the tenth, so no two are
        // equal and a frame out of place would show.
        f.ticks = static_cast<qb::Ticks>(i) * 11760000;
        // The values sit on the edges: the stick at -1 and 1, the pointer at the limit of 1000000
        // pixels. 0.123456789f needs enough digits in the text to come back as the same float,
        // since events are compared for equality.
        f.before = {InputEvent::keyDown(keys[i]), InputEvent::keyUp(keys[i]), InputEvent::stick({-1.0f, 1.0f}),
                    InputEvent::stick({0.123456789f, -0.5f}), InputEvent::pointerDown({120.5f, -3.25f}),
                    InputEvent::pointerMove({1e6f, 0.0f}), InputEvent::pointerUp(), InputEvent::pause(),
                    InputEvent::resume(), InputEvent::screenSize(540, 960)};
        frames.push_back(f);
    }
    const fs::path file = folder.path() / "round.qbreplay";
    std::string error;
    {
        qb::ReplayWriter w(file, start, error);
        ASSERT_EQ(error, "");
        for (const auto& f : frames) {
            // Events go before the frame line that closes them, which is how the reader knows
            // which frame's `before` list they belong to.
            for (const auto& e : f.before) w.event(e);
            w.frame(f.ticks);
        }
        // No frame follows this event, so it must come back in `after` instead of being lost or
        // joined to the last frame.
        w.event(InputEvent::keyDown("\r"));
        w.finish();
    }
    EXPECT_EQ(test_support::gzipProblem(file), "");
    const qb::ReplayRead read = qb::readReplay(file);
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->start.seed, start.seed);
    EXPECT_EQ(read.replay->start.clockUtc, start.clockUtc);
    EXPECT_EQ(read.replay->start.clockOffset, start.clockOffset);
    EXPECT_EQ(read.replay->start.product, start.product);
    EXPECT_EQ(read.replay->start.prefs, start.prefs);
    ASSERT_EQ(read.replay->frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(read.replay->frames[i].ticks, frames[i].ticks);
        EXPECT_EQ(read.replay->frames[i].before, frames[i].before);
    }
    EXPECT_EQ(read.replay->after, std::vector<InputEvent>{InputEvent::keyDown("\r")});
    EXPECT_TRUE(read.replay->finished);
}

struct Refused {
    const char* name;
    // Gets a path in a fresh folder where nothing exists yet, and may leave it so, as MissingFile
    // does.
    std::function<void(const fs::path& file)> make;
    std::string problem;  // the message after "replay 'FILE': "
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refused.
void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

// The rows go from the kind of file, through its size, to single lines. A pipe with no writer
// would block and the devices never end, so the kind, after following links, has to be checked
// before reading. Some values are just past a bound: a 65-byte key name, or clock 100 with offset
// -3600, which gives local second -3500, before 1970. Long or unprintable input is cut short or
// escaped in the message.
const Refused kRefused[] = {
    {"Folder", [](const fs::path& f) { fs::create_directories(f); }, "is a folder"},
    {"Fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "is not a plain file"},
    {"EndlessZeros", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "is not a plain file"},
    {"EndlessNoise", [](const fs::path& f) { fs::create_symlink("/dev/urandom", f); }, "is not a plain file"},
    {"MissingFile", [](const fs::path&) {}, "cannot be read"},
    {"GigabytesOfBlankLines",
     [](const fs::path& f) {
         // 40 blocks of 1 MiB of newlines pack into a small file, so the 32 MB bound has to count
         // unpacked text, not the size on disk.
         writeGzip(f, [](gzFile gz) {
             const std::string blank(1 << 20, '\n');
             for (int i = 0; i < 40; ++i) gzwrite(gz, blank.data(), static_cast<unsigned>(blank.size()));
         });
     },
     "holds more than 32 MB of text; no replay is that long"},
    {"LongLine", [](const fs::path& f) { writeText(f, startText() + "k " + std::string(300000, 'A') + "\n"); },
     "line 5: the line is longer than 262144 bytes"},
    {"TooManyEvents",
     [](const fs::path& f) {
         writeGzip(f, [](gzFile gz) {
             const std::string s = startText();
             gzwrite(gz, s.data(), static_cast<unsigned>(s.size()));
             std::string lines;
             for (int i = 0; i < 1000; ++i) lines += "u\n";
             for (int i = 0; i < 2001; ++i) gzwrite(gz, lines.data(), static_cast<unsigned>(lines.size()));
         });
     },
     "line 2000005: more than 2000000 frames and events"},
    {"ClockFarFuture",
     [](const fs::path& f) { writeText(f, "quorbel-replay 1\nclock 9223372036854775807 0\nstart\n"); },
     "line 2: 'clock' needs the UTC second and the local offset in seconds (at most a day), a local time from 1970 "
     "to the end of 9998"},
    {"ClockBefore1970",
     [](const fs::path& f) { writeText(f, "quorbel-replay 1\nclock 100 -3600\nstart\n"); },
     "line 2: 'clock' needs the UTC second and the local offset in seconds (at most a day), a local time from 1970 "
     "to the end of 9998"},
    {"StickBeyondOne", [](const fs::path& f) { writeText(f, startText() + "s 1.5 0\n"); },
     "line 5: 's' needs the stick's x and y, each from -1 to 1"},
    {"PointerFarAway", [](const fs::path& f) { writeText(f, startText() + "d 3e38 0\n"); },
     "line 5: 'd' needs two numbers of pixels, each within 1000000 of the origin"},
    {"FrameOfADay", [](const fs::path& f) { writeText(f, startText() + "f 60963840000000\n"); },
     "line 5: 'f' needs the frame's ticks, at most an hour's"},
    {"HugeUnknownLine", [](const fs::path& f) { writeText(f, startText() + std::string(200000, 'Q') + "\n"); },
     "line 5: unknown line 'QQQQQQQQQQQQQQQQQQQQQQQQ...'"},
    {"UnknownLineWithControlBytes", [](const fs::path& f) { writeText(f, startText() + "\x1b[2J\n"); },
     "line 5: unknown line '\\x1B[2J'"},
    {"HugePrefValue",
     [](const fs::path& f) { writeText(f, "quorbel-replay 1\npref-int 41 " + std::string(100000, '9') + "\nstart\n"); },
     "line 2: 'pref-int' value '999999999999999999999999...' is not a whole number"},
    {"LongKeyName", [](const fs::path& f) { writeText(f, startText() + "k " + std::string(65, 'W') + "\n"); },
     "line 5: 'k' has a key name longer than 64 bytes"},
    {"KeyNameNotHex", [](const fs::path& f) { writeText(f, startText() + "kx 0g\n"); },
     "line 5: 'kx' needs a key name in hex"},
};

class ReplayRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(ReplayRefused, WithOneShortLineNamingTheProblem) {
    test_support::ScratchFolder folder("quorbel-replay");
    const fs::path file = folder.path() / "bad.qbreplay";
    GetParam().make(file);
    // A failed ASSERT inside `make` leaves only that function. Without this check the test would
    // go on to read a file that was never properly made and report a misleading second failure.
    if (HasFatalFailure()) return;
    const qb::ReplayRead read = qb::readReplay(file);
    EXPECT_FALSE(read.replay);
    EXPECT_EQ(read.error, "replay '" + file.string() + "': " + GetParam().problem);
    // The path is left out of the count because its length depends on the temporary folder.
    EXPECT_LE(read.error.size(), file.string().size() + kLongestMessage);
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Kinds, ReplayRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReplayRecording, IsACompleteStreamAfterEveryFlushAndEverySave) {
    test_support::ScratchFolder folder("quorbel-replay");
    std::string error;
    auto recorder = qb::ReplayRecorder::start(folder.path() / "replays", {}, error);
    ASSERT_TRUE(recorder) << error;
    for (int second = 0; second < 3; ++second) {
        SCOPED_TRACE("second " + std::to_string(second));
        for (int frame = 0; frame < 60; ++frame) {
            recorder->event(InputEvent::pointerMove({float(frame), 2.0f}));
            // Sixty of these make one second only if kTicksPerSecond divides evenly by 60; a
            // remainder would leave the last frame short of the flush expected below.
            recorder->frame(qb::kTicksPerSecond / 60);
        }
        // A second of frames has just been flushed: the live file reads whole with any tool.
        EXPECT_EQ(test_support::gzipProblem(recorder->file()), "");
        // Saving happens in mid-recording and must not end it: the next round adds to the same
        // recording.
        const std::string saved = recorder->save(error);
        ASSERT_EQ(error, "");
        const fs::path copy = folder.path() / "replays" / "saved" / saved;
        EXPECT_EQ(test_support::gzipProblem(copy), "");
        const qb::ReplayRead read = qb::readReplay(copy);
        ASSERT_TRUE(read.replay) << read.error;
        // Each copy holds everything since the start, not just the last second: 60, 120, then 180
        // frames.
        EXPECT_EQ(read.replay->frames.size(), size_t(60 * (second + 1)));
        EXPECT_FALSE(fs::exists(copy.string() + ".part"));
    }
    recorder->finish();
    EXPECT_EQ(test_support::gzipProblem(recorder->file()), "");
}

}  // namespace
