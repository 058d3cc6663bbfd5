// The preferences store's opening: any file is used, or moved aside with one log line, or left
// alone with the store in memory; never a crash, and what is written afterwards is kept.
// A reference store (PrefsReference.h) with its write-ahead log, damaged anywhere, reads every
// value it still gives as the value written, or says in the log what it found: damage is never
// read silently.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "PrefsReference.h"
#include "platform/prefs/PrefsStore.h"

namespace {

// No line of the log is longer than this (the scratch folder's names are short).
constexpr std::size_t kLongestLine = 512;

void write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder("prefs");
    folder.clear();
    const auto file = folder.path() / "prefs.sqlite";
    namespace ref = prefs_reference;
    const std::size_t head = ref::kMagicSize + 8;
    const bool reference = size >= head && std::string_view(reinterpret_cast<const char*>(data), ref::kMagicSize) ==
                                               std::string_view(ref::kMagic, ref::kMagicSize);
    if (reference) {
        const std::size_t mainSize = std::min<std::size_t>(ref::readLe(data + ref::kMagicSize + 4), size - head);
        write(file, data + head, mainSize);
        write(file.string() + "-wal", data + head + mainSize, size - head - mainSize);
        std::ofstream(file.string() + "-commits") << ref::readLe(data + ref::kMagicSize) << "\n";
    } else {
        write(file, data, size);
    }

    std::vector<std::string> lines;
    auto log = [&lines](const std::string& line) { lines.push_back(line); };
    {
        qb::PrefsStore store(file, log);
        // Every stored value reads without harm, whatever the file held.
        const auto entries = store.all();
        for (const auto& [key, value] : entries) {
            (void)store.getInt(key, -1);
            (void)store.getString(key, "");
        }
        if (reference && lines.empty()) {
            // Nothing said: the store is the reference, whole.
            FUZZ_CHECK(entries.size() == ref::values().size(), "a silent store lost or gained an entry");
            for (const auto& [key, value] : ref::values()) {
                const bool same = std::holds_alternative<int>(value)
                                      ? store.getInt(key, -1) == std::get<int>(value) && store.hasKey(key)
                                      : store.getString(key, "\x01") == std::get<std::string>(value);
                FUZZ_CHECK(same, "a damaged value read silently: " + key);
            }
        }
        (void)store.getInt("LevelNumber", 1);
        (void)store.getString("PlayerSkinNumber", "");
        store.setInt("Gold", 250);
        store.setString("Name", "Blue Fox");
        FUZZ_CHECK(store.getInt("Gold") == 250, "a write does not read back");
    }
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.find('\n') == std::string::npos, line);
        FUZZ_CHECK(line.size() <= kLongestLine, line);
    }

    // Once the first opening used the file (moved aside or not), a second finds what it wrote.
    const std::size_t before = lines.size();
    qb::PrefsStore again(file, log);
    if (lines.size() == before) {
        FUZZ_CHECK(again.getInt("Gold") == 250, "the write was lost");
        FUZZ_CHECK(again.getString("Name") == "Blue Fox", "the write was lost");
    }
    return 0;
}
