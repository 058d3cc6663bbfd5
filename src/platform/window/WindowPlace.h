#pragma once
// Where the window was: its size, its position and whether it was fullscreen, kept in a small
// JSON file in the user's data folder between runs.
//
// Recipe:
//   std::string problem;
//   qb::WindowPlace place = qb::readWindowPlace(file, problem);   // defaults when absent
//   if (!problem.empty()) log(problem);                           // a broken file: one line
//   ... qb::writeWindowPlace(file, window.place());               // at exit
//
// File: {"width": 540, "height": 960, "x": 100, "y": 80, "fullscreen": false}; x and y may be
// left out (the window is centred). A file that cannot be read, is not that shape, or holds a
// size outside 200..16384 points is ignored as a whole, with one line naming it and the problem.
//
// Limits: whether the position is still on a screen is the window's business (see GameWindow).
#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace qb {

struct WindowPlace {
    int width = 540, height = 960;         // screen points, windowed
    std::optional<glm::ivec2> position;    // top-left corner, screen points; none: centred
    bool fullscreen = false;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

inline constexpr int kWindowPlaceMin = 200, kWindowPlaceMax = 16384;

// The default place when the file is absent; `problem` set (and the default given) when broken.
WindowPlace readWindowPlace(const std::filesystem::path& file, std::string& problem);
// "" or why the file could not be written.
std::string writeWindowPlace(const std::filesystem::path& file, const WindowPlace& place);

}  // namespace qb
