// The preferences store's opening: any file is used, or moved aside with one log line, or left
// alone with the store in memory; never a crash, and what is written afterwards is kept.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/prefs/PrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder("prefs");
    folder.clear();
    const auto file = folder.path() / "prefs.sqlite";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::vector<std::string> lines;
    auto log = [&lines](const std::string& line) { lines.push_back(line); };
    {
        qb::PrefsStore store(file, log);
        // Every stored value reads without harm, whatever the file held.
        for (const auto& [key, value] : store.all()) {
            (void)store.getInt(key, -1);
            (void)store.getString(key, "");
        }
        (void)store.getInt("LevelNumber", 1);
        (void)store.getString("PlayerSkinNumber", "");
        store.setInt("Gold", 250);
        store.setString("Name", "Blue Fox");
        FUZZ_CHECK(store.getInt("Gold") == 250, "a write does not read back");
    }
    for (const std::string& line : lines) FUZZ_CHECK(line.find('\n') == std::string::npos, line);

    // Once the first opening used the file (moved aside or not), a second finds what it wrote.
    const std::size_t before = lines.size();
    qb::PrefsStore again(file, log);
    if (lines.size() == before) {
        FUZZ_CHECK(again.getInt("Gold") == 250, "the write was lost");
        FUZZ_CHECK(again.getString("Name") == "Blue Fox", "the write was lost");
    }
    return 0;
}
