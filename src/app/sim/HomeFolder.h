#pragma once
// The user's data folder of one driver run: a given folder (made when missing, kept), or a
// fresh temporary one that is removed, with all in it, when the run ends.
//
// Recipe: `std::string error; auto home = HomeFolder::open(options.home, error);`
// Limits: a temporary folder is not removed if the process is killed.
#include <filesystem>
#include <memory>
#include <string>

namespace qb::sim {

class HomeFolder {
public:
    // nullptr, with `error` naming the folder and the problem, when it cannot be had.
    static std::unique_ptr<HomeFolder> open(const std::string& given, std::string& error);
    ~HomeFolder();
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool isTemporary() const { return temporary_; }

private:
    HomeFolder(std::filesystem::path path, bool temporary) : path_(std::move(path)), temporary_(temporary) {}
    std::filesystem::path path_;
    bool temporary_;
};

}  // namespace qb::sim
