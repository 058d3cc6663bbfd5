// Writes the preferences fuzzer's reference seed: a store whose last commits are only in its
// write-ahead log, as a game killed in play leaves it, with the count of commits beside it.
//
//   build/fuzz/make_prefs_seed fuzz/seeds/prefs/reference_with_log.bin
#include <fstream>
#include <iostream>
#include <iterator>

#include "PrefsReference.h"
#include "platform/prefs/PrefsStore.h"

namespace fs = std::filesystem;

static std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_prefs_seed OUT\n";
        return 2;
    }
    const fs::path folder = fs::temp_directory_path() / "quorbel-prefs-seed";
    fs::remove_all(folder);
    const fs::path file = folder / "prefs.sqlite";
    std::string out;
    {
        qb::PrefsStore store(file);
        store.setInt("Gold", 777);
        {
            qb::PrefsStore::Batch first(store);
            for (const auto& [key, value] : prefs_reference::values()) {
                if (key == "Gold") continue;
                if (const int* i = std::get_if<int>(&value)) store.setInt(key, *i);
                else store.setString(key, std::get<std::string>(value));
            }
        }
    }
    {
        qb::PrefsStore store(file);  // reopened: the commits above are in the file now
        store.setInt("Gold", 4985);  // and this one only in the log
        const std::string main = bytesOf(file), wal = bytesOf(file.string() + "-wal");
        const std::string count = bytesOf(file.string() + "-commits");
        out.append(prefs_reference::kMagic, prefs_reference::kMagicSize);
        prefs_reference::appendLe(out, static_cast<std::uint32_t>(std::stoul(count)));
        prefs_reference::appendLe(out, static_cast<std::uint32_t>(main.size()));
        out += main;
        out += wal;
        if (wal.empty()) {
            std::cerr << "make_prefs_seed: the store's log is empty\n";
            return 1;
        }
    }
    std::ofstream(argv[1], std::ios::binary) << out;
    fs::remove_all(folder);
    return 0;
}
