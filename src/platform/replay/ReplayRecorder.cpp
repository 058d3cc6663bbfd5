/*
 * Keeps a folder of recent recordings and writes the current run into a new one. start() makes
 * room, picks a free name and opens the writer; events and frames then pass straight to it. Frame
 * lengths are summed to decide when to flush. save() flushes first and copies the file, while
 * recording goes on in the original.
 */
#include "platform/replay/ReplayRecorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace qb {
namespace fs = std::filesystem;

namespace {

// UTC, year first, so names sort by time: second 0 gives "19700101-000000".
std::string stamp(int64_t utc) {
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Both prefix and extension must match, so other files in the folder are never deleted.
bool isRecording(const fs::path& p) {
    return p.extension() == ReplayRecorder::kExtension && p.filename().string().rfind("match-", 0) == 0;
}

}  // namespace

std::unique_ptr<ReplayRecorder> ReplayRecorder::start(const fs::path& folder, const ReplayStart& start,
                                                      std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "replays will not be recorded: the folder '" + folder.string() + "' cannot be made (" + ec.message() + ")";
        return nullptr;
    }
    // The oldest go first (names sort by time), leaving room for this one.
    std::vector<fs::path> old;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && isRecording(entry.path())) old.push_back(entry.path());
    std::sort(old.begin(), old.end());
    // Leaves at most 19, so the new file makes 20. The entry leaves the list even if removal
    // failed, so the loop ends.
    while (old.size() >= size_t(kKept)) {
        fs::remove(old.front(), ec);
        old.erase(old.begin());
    }
    fs::path file = folder / ("match-" + stamp(start.clockUtc) + kExtension);
    for (int n = 2; fs::exists(file, ec); ++n)
        file = folder / ("match-" + stamp(start.clockUtc) + "-" + std::to_string(n) + kExtension);

    std::unique_ptr<ReplayRecorder> r(new ReplayRecorder());
    r->folder_ = folder;
    // The writer sets the error only on failure; old text would look like one.
    error.clear();
    r->writer_ = std::make_unique<ReplayWriter>(file, start, error);
    if (!error.empty()) return nullptr;
    return r;
}

ReplayRecorder::~ReplayRecorder() = default;

void ReplayRecorder::frame(Ticks ticks) {
    writer_->frame(ticks);
    sinceFlush_ += ticks;
    if (sinceFlush_ >= kTicksPerSecond) {
        writer_->flush();
        sinceFlush_ = 0;
    }
}

std::string ReplayRecorder::save(std::string& error) {
    error.clear();
    writer_->flush();
    const fs::path saved = folder_ / "saved";
    std::error_code ec;
    fs::create_directories(saved, ec);
    fs::path target;
    char name[48];
    // Takes the first free number, so a gap is filled again.
    for (int n = 1; n < 100000; ++n) {
        std::snprintf(name, sizeof name, "saved-%04d%s", n, kExtension);
        target = saved / name;
        if (!fs::exists(target, ec)) break;
    }
    // Copied under a name of its own, then renamed: the saved name only ever shows a complete
    // gzip stream (the flush above finished one).
    fs::path part = target;
    part += ".part";
    fs::copy_file(writer_->file(), part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(part, target, ec);
    if (ec) {
        error = "the replay could not be saved to '" + target.string() + "' (" + ec.message() + ")";
        // Reuses ec, so the message must be built before it.
        fs::remove(part, ec);
        return {};
    }
    return target.filename().string();
}

}  // namespace qb
