/*
 * Finds or makes the folder and records in `temporary_` whether the destructor must delete it.
 * Failures come back as a null pointer and a message, not as filesystem exceptions.
 */
#include "app/sim/HomeFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace qb::sim {

namespace fs = std::filesystem;

std::unique_ptr<HomeFolder> HomeFolder::open(const std::string& given, std::string& error) {
    std::error_code ec;
    if (!given.empty()) {
        const fs::path path(given);
        if (fs::exists(path, ec) && !fs::is_directory(path, ec)) {
            error = "--home '" + given + "': is not a folder";
            return nullptr;
        }
        // A folder that already exists is no error here, and missing parents are made too.
        fs::create_directories(path, ec);
        if (ec) {
            error = "--home '" + given + "': cannot be made: " + ec.message();
            return nullptr;
        }
        // The constructor is private, so std::make_unique could not call it.
        return std::unique_ptr<HomeFolder>(new HomeFolder(path, false));
    }
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder for the home folder: " + ec.message();
        return nullptr;
    }
    std::string pattern = (base / "quorbel-sim-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so `pattern` holds the real folder name from here
    // on.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a temporary home folder in '" + base.string() + "': " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<HomeFolder>(new HomeFolder(fs::path(pattern), true));
}

HomeFolder::~HomeFolder() {
    if (!temporary_) return;
    std::error_code ec;
    fs::remove_all(path_, ec);  // at exit nothing useful can be done about a failure
}

}  // namespace qb::sim
