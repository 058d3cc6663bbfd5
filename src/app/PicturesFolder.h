#pragma once
// Where the desktop program puts its screenshots: the user's pictures folder (XDG_PICTURES_DIR,
// from the environment or from the user-dirs.dirs file, else ~/Pictures) when it exists, else
// "screenshots" in the user's data folder. Never the working folder.
//
// Recipe: options.screenshotFolder = picturesFolder(userDataFolder);
//
// Limits: reads the environment and one small file; creates nothing.
#include <filesystem>

std::filesystem::path picturesFolder(const std::filesystem::path& dataFolder);
