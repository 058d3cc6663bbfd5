/*
 * Turns a window place into one line of JSON and back. Reading works as a chain of checks: the
 * first one that fails fills the problem text and hands back a fresh default place, so a
 * half-filled one never gets out. Writing uses the same keys and leaves out x and y when there is
 * no position, which the reader takes as no position too.
 */
#include "platform/window/WindowPlace.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/PlainFile.h"

namespace qb {

WindowPlace readWindowPlace(const std::filesystem::path& file, std::string& problem) {
    problem.clear();
    const std::string name = "window place '" + file.string() + "': ";
    // Read only as a plain file, without waiting: a FIFO in its place would hang the start.
    const PlainFileRead read = readPlainFile(file, 64 << 10);
    // An absent file is no problem, so the text stays empty and the caller has nothing to log.
    if (read.missing) return {};
    if (!read.text) {
        problem = name + read.problem + "; the window opens at its default place";
        return {};
    }
    // The last argument turns exceptions off: broken text gives a discarded value, tested below.
    const nlohmann::json j = nlohmann::json::parse(*read.text, nullptr, false);
    auto bad = [&](const std::string& why) {
        problem = name + why + "; the window opens at its default place";
        return WindowPlace{};
    };
    if (j.is_discarded()) return bad("not JSON");
    if (!j.is_object()) return bad("not a JSON object");
    WindowPlace p;
    for (const char* key : {"width", "height"}) {
        if (!j.contains(key) || !j[key].is_number_integer()) return bad(std::string("'") + key + "' is not a whole number");
        // Taken as 64 bits so the range test comes before the narrowing: 4294967836 would wrap to
        // 540 in a 32-bit int and pass.
        const long long v = j[key].get<long long>();
        if (v < kWindowPlaceMin || v > kWindowPlaceMax)
            return bad(std::string("'") + key + "' " + std::to_string(v) + " is outside " + std::to_string(kWindowPlaceMin) +
                       ".." + std::to_string(kWindowPlaceMax));
    }
    p.width = j["width"].get<int>();
    p.height = j["height"].get<int>();
    if (j.contains("x") || j.contains("y")) {
        if (!j.contains("x") || !j.contains("y") || !j["x"].is_number_integer() || !j["y"].is_number_integer())
            return bad("'x' and 'y' must both be whole numbers");
        const long long x = j["x"].get<long long>(), y = j["y"].get<long long>();
        // Runs from -16384 to 65536, since a screen left of or above the main one has negative
        // coordinates.
        if (x < -kWindowPlaceMax || x > 4 * kWindowPlaceMax || y < -kWindowPlaceMax || y > 4 * kWindowPlaceMax)
            return bad("the position is far off every screen");
        p.position = glm::ivec2(int(x), int(y));
    }
    if (j.contains("fullscreen")) {
        if (!j["fullscreen"].is_boolean()) return bad("'fullscreen' is not true or false");
        p.fullscreen = j["fullscreen"].get<bool>();
    }
    return p;
}

std::string writeWindowPlace(const std::filesystem::path& file, const WindowPlace& place) {
    nlohmann::ordered_json j;
    j["width"] = place.width;
    j["height"] = place.height;
    if (place.position) {
        j["x"] = place.position->x;
        j["y"] = place.position->y;
    }
    j["fullscreen"] = place.fullscreen;
    std::error_code ec;
    // A failure here is not reported by itself; it shows when the part file cannot be opened.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside and moved over, so a stop halfway never leaves half a file.
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << j.dump() << '\n';
        if (!out) return "window place '" + file.string() + "': cannot be written";
    }
    std::filesystem::rename(part, file, ec);
    if (ec) return "window place '" + file.string() + "': cannot be written (" + ec.message() + ")";
    return {};
}

}  // namespace qb
