// Where the desktop program's screenshots go: the user's pictures folder (from the environment,
// then from user-dirs.dirs, then ~/Pictures) when it exists, else "screenshots" in the user's
// data folder; never the working folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "../support/ScratchFolder.h"
#include "app/PicturesFolder.h"

namespace {

// Sets (or clears, with nullopt) an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PicturesFolder, TheUsersPicturesWhenThereElseTheDataFolder) {
    test_support::ScratchFolder home("quorbel-pictures");
    const auto data = home.path() / "data";
    std::filesystem::create_directories(home.path() / "Bilder");
    std::filesystem::create_directories(home.path() / ".config");
    const struct {
        const char* what;
        std::optional<std::string> envPictures;
        std::string userDirsLine;   // "" for no user-dirs.dirs
        bool picturesFolder;        // ~/Pictures exists
        std::filesystem::path expected;
    } rows[] = {
        {"nothing known", std::nullopt, "", false, data / "screenshots"},
        {"~/Pictures", std::nullopt, "", true, home.path() / "Pictures"},
        {"user-dirs.dirs, $HOME expanded", std::nullopt, "XDG_PICTURES_DIR=\"$HOME/Bilder\"", true, home.path() / "Bilder"},
        {"the environment first", (home.path() / "Bilder").string(), "", true, home.path() / "Bilder"},
        {"a named folder that is not there", (home.path() / "gone").string(), "XDG_PICTURES_DIR=\"$HOME/gone\"", false,
         data / "screenshots"},
        {"a relative name is no folder", std::string("Bilder"), "", false, data / "screenshots"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        std::filesystem::remove_all(home.path() / "Pictures");
        if (r.picturesFolder) std::filesystem::create_directories(home.path() / "Pictures");
        std::filesystem::remove(home.path() / ".config" / "user-dirs.dirs");
        if (!r.userDirsLine.empty()) std::ofstream(home.path() / ".config" / "user-dirs.dirs") << "# dirs\n" << r.userDirsLine << "\n";
        const EnvVar homeVar("HOME", home.path().string());
        const EnvVar config("XDG_CONFIG_HOME", std::nullopt);
        const EnvVar pictures("XDG_PICTURES_DIR", r.envPictures);
        EXPECT_EQ(picturesFolder(data), r.expected);
    }
}

}  // namespace
