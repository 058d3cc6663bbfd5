// The level reader: any text gives a level or one short line naming the file; an accepted level
// stays within what navigation can build, and small ones are built.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "content/LevelFile.h"
#include "content/LevelGeometry.h"
#include "content/LevelReading.h"
#include "platform/nav/NavMeshBuild.h"

namespace {

// Larger grids are left unbuilt: a build costs about a second per million cells here, and
// their size alone is what the reader answers for.
constexpr long long kBuiltCells = 250'000;

bool withinReach(glm::vec2 p) {
    return std::fabs(p.x) <= level_reading::kWorldReach && std::fabs(p.y) <= level_reading::kWorldReach;
}

void checkAccepted(const LevelData& level) {
    FUZZ_CHECK(withinReach(level.groundCenter), "ground centre");
    FUZZ_CHECK(navigationCells(level) <= qb::navbuild::kMaxGridCells, "ground cells");
    for (const auto* list : {&level.walls, &level.obstacles})
        for (const LevelBox& box : *list) FUZZ_CHECK(withinReach(box.center), "box centre");
    if (navigationCells(level) > kBuiltCells) return;
    qb::navbuild::TileData tile;
    std::string error;
    qb::navbuild::buildTile(navGeometry(level), qb::NavBuildSettings{}, tile, error);
    FUZZ_CHECK(error.find('\n') == std::string::npos, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelLoad load = parseLevel(text, "Level1.json");
    if (load.level) {
        FUZZ_CHECK(load.error.empty(), load.error);
        checkAccepted(*load.level);
        return 0;
    }
    FUZZ_CHECK(load.error.rfind("Level1.json", 0) == 0, load.error);
    FUZZ_CHECK(load.error.find('\n') == std::string::npos, load.error);
    FUZZ_CHECK(load.error.size() < 1000, load.error);   // quoted input is cut short
    return 0;
}
