#pragma once
// A fresh folder for one test's files (a preferences store, a home folder), removed with all in
// it when the object goes. Header only: every suite includes it by a relative path.
//
// Recipe (as a fixture member, declared after the engine so the folder goes first, as a test's
// own end would remove it):
//     qb::Engine engine;
//     test_support::ScratchFolder folder_{"quorbel-audio"};
//     ... std::make_unique<qb::PrefsStore>(folder_ / "prefs.sqlite") ...
//
// The name is the prefix, this process's id and a count, so parallel test programs and the
// tests of one program never share a folder. Limits: a folder left by a killed run with the
// same name is emptied first; removal errors are ignored.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace test_support {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        static int made = 0;
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace test_support
