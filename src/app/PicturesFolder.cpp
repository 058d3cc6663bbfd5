/*
 * Tries the environment variable, the user-dirs.dirs entry and the home folder's Pictures in that
 * order, returning the first that is an existing absolute folder, or else a path under the data
 * folder that is neither checked nor created.
 */
#include "app/PicturesFolder.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs: $HOME expanded, quotes taken off.
std::string fromUserDirs(const std::string& home) {
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (config.empty()) return "";
    std::ifstream in(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // "$HOME" is five characters long, so with home "/home/u" the value "$HOME/Pictures"
        // becomes "/home/u/Pictures".
        if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
        return v;
    }
    return "";
}

bool isFolder(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code overload makes a failed lookup count as no folder instead of throwing.
    return p.is_absolute() && std::filesystem::is_directory(p, ec);
}

}  // namespace

std::filesystem::path picturesFolder(const std::filesystem::path& dataFolder) {
    const std::string home = env("HOME");
    for (const std::string& candidate : {env("XDG_PICTURES_DIR"), fromUserDirs(home), home.empty() ? "" : home + "/Pictures"})
        if (!candidate.empty() && isFolder(candidate)) return candidate;
    return dataFolder / "screenshots";
}
