// The levels that ship: every file reads, and every level can be won and lost in both functions
// as far as its numbers and its map go.
#include <gtest/gtest.h>

#include <DetourNavMeshQuery.h>

#include <map>
#include <set>

#include "content/GamePlayLayout.h"
#include "content/LevelFile.h"
#include "content/LevelGeometry.h"
#include "content/LevelShapes.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/TextRaster.h"

namespace {

const LevelSet& shipped() {
    static const LevelSet set = loadLevelSet(std::filesystem::path(QB_DATA_DIR) / "levels");
    return set;
}

TEST(ShippedLevels, AllReadWithoutError) {
    EXPECT_EQ(shipped().error, "");
    EXPECT_GE(shipped().levels.size(), 5u);
    int withBigEnemy = 0;
    for (const LevelData& l : shipped().levels) withBigEnemy += l.bigEnemy.has_value();
    EXPECT_GE(withBigEnemy, 1) << "at least one level brings the big enemy";
}

// A walking character can get from `from` to `to` (the path reaches the polygon of `to`).
bool reachable(const qb::NavMesh& mesh, glm::vec2 from, glm::vec2 to, float* snapped) {
    dtPolyRef a = 0, b = 0;
    glm::vec3 pa, pb;
    if (!mesh.findNearest({from.x, 0, from.y}, a, pa) || !mesh.findNearest({to.x, 0, to.y}, b, pb)) return false;
    *snapped = glm::length(glm::vec2(pb.x, pb.z) - to);
    dtPolyRef path[512];
    int count = 0;
    const dtStatus status =
        mesh.query().findPath(a, b, &pa.x, &pb.x, &mesh.filter(), path, &count, 512);
    return dtStatusSucceed(status) && !(status & DT_PARTIAL_RESULT) && count > 0 && path[count - 1] == b;
}

TEST(ShippedLevels, NumbersMakeEveryMatchWinnableAndLosable) {
    for (std::size_t i = 0; i < shipped().levels.size(); ++i) {
        const LevelData& l = shipped().levels[i];
        const LevelProperties& p = l.properties;
        SCOPED_TRACE("Level" + std::to_string(i + 1));
        const int crowd = static_cast<int>(l.agents.size());
        EXPECT_GE(crowd, 8);
        EXPECT_LE(crowd, 20);
        EXPECT_GE(l.targets.size(), 6u);
        EXPECT_LE(l.targets.size(), 10u);
        // Arenas of many sizes and shapes, none so small that a hider has nowhere to go nor so
        // big that a seeker cannot cross it in a countdown.
        for (const float side : {l.groundSize.x, l.groundSize.y}) {
            EXPECT_GE(side, 26.0f);
            EXPECT_LE(side, 46.0f);
        }
        // A countdown long enough to find someone and short enough to run out on a slow seeker.
        EXPECT_GE(p.TotalTime, 30);
        EXPECT_LE(p.TotalTime, 60);
        // In Hide one crowd member gives way to the controlled agent: the seekers can still cage
        // the whole total from the rest; in Seek the full crowd can be found.
        EXPECT_LE(p.TotalCatches, crowd - 1);
        // A Seek match can be won at time-out short of the total, and lost with too few finds.
        EXPECT_GE(p.WinningCatches, 1);
        EXPECT_LT(p.WinningCatches, p.TotalCatches);
    }
}

TEST(ShippedLevels, ThirtyOfThem) { EXPECT_GE(shipped().levels.size(), 30u); }

// A seeker that stands still at its start finds no one: the crowd's target points keep away.
TEST(ShippedLevels, NoTargetPointNearTheSeekersStarts) {
    for (std::size_t i = 0; i < shipped().levels.size(); ++i) {
        const LevelData& l = shipped().levels[i];
        SCOPED_TRACE("Level" + std::to_string(i + 1));
        for (glm::vec2 t : l.targets) {
            EXPECT_GE(glm::distance(t, l.player.position), 5.0f) << "target (" << t.x << ", " << t.y << ")";
            EXPECT_GE(glm::distance(t, l.autoPlayer.position), 5.0f) << "target (" << t.x << ", " << t.y << ")";
        }
    }
}

// Crowd members caught at the mouth of the seekers' niche would shut the AI seeker in for the
// whole match: the crowd starts well clear of both seekers.
TEST(ShippedLevels, CrowdStartsClearOfTheSeekers) {
    for (std::size_t i = 0; i < shipped().levels.size(); ++i) {
        const LevelData& l = shipped().levels[i];
        SCOPED_TRACE("Level" + std::to_string(i + 1));
        for (std::size_t a = 0; a < l.agents.size(); ++a) {
            const glm::vec2 p = l.agents[a].place.position;
            EXPECT_GE(glm::distance(p, l.autoPlayer.position), 4.5f) << "agents[" << a << "]";
            EXPECT_GE(glm::distance(p, l.player.position), 4.5f) << "agents[" << a << "]";
        }
    }
}

TEST(ShippedLevels, EveryTargetAgentAndStartIsReachableFromTheSeekersStart) {
    for (std::size_t i = 0; i < shipped().levels.size(); ++i) {
        const LevelData& l = shipped().levels[i];
        SCOPED_TRACE("Level" + std::to_string(i + 1));
        std::string error;
        const auto mesh = qb::NavMesh::build(navGeometry(l), {}, &error);
        ASSERT_NE(mesh, nullptr) << error;
        std::vector<std::pair<std::string, glm::vec2>> points;
        for (std::size_t t = 0; t < l.targets.size(); ++t) points.push_back({"targets[" + std::to_string(t) + "]", l.targets[t]});
        for (std::size_t a = 0; a < l.agents.size(); ++a)
            points.push_back({"agents[" + std::to_string(a) + "]", l.agents[a].place.position});
        points.push_back({"player", l.player.position});
        if (l.bigEnemy) points.push_back({"bigEnemy", l.bigEnemy->position});
        // What the player is to walk to, in every shape of arena: no pickup, pad or switch in a
        // pocket cut off by blocks and fences.
        for (std::size_t p = 0; p < l.pickups.size(); ++p)
            points.push_back({"pickups[" + std::to_string(p) + "]", l.pickups[p].position});
        for (std::size_t p = 0; p < l.teleports.size(); ++p) {
            points.push_back({"teleports[" + std::to_string(p) + "].pads[0]", l.teleports[p].first});
            points.push_back({"teleports[" + std::to_string(p) + "].pads[1]", l.teleports[p].second});
        }
        if (l.confiner) points.push_back({"confiner", *l.confiner});
        for (const auto& [name, point] : points) {
            float snapped = 0;
            EXPECT_TRUE(reachable(*mesh, l.autoPlayer.position, point, &snapped)) << name;
            // A target point must be reached exactly, or a patrol waits there for good.
            EXPECT_LT(snapped, 0.01f) << name << " lies off the walkable ground";
        }
    }
}

// The blocks that give an arena its shape (an L, a ring, a crossroads) stand on the ground like
// every wall: nothing hangs over the edge of the ground, where there is no floor under it.
TEST(ShippedLevels, EveryWallAndObstacleStandsOnTheGround) {
    for (std::size_t i = 0; i < shipped().levels.size(); ++i) {
        const LevelData& l = shipped().levels[i];
        SCOPED_TRACE("Level" + std::to_string(i + 1));
        for (const auto& [kind, list] : {std::pair{"walls", &l.walls}, std::pair{"obstacles", &l.obstacles}})
            for (std::size_t b = 0; b < list->size(); ++b)
                EXPECT_TRUE(boxRect((*list)[b]).within(l.groundMin(), l.groundMax()))
                    << kind << "[" << b << "] " << boxRect((*list)[b]).extent();
    }
}

// Each level says its way to play on the line under its number, a line of its own that fits
// the line's pill on a phone without being drawn smaller; the three looks take turns, none on
// more than twelve levels.
TEST(ShippedLevels, EachSaysItsIdeaOnOneLineAndTheThemesTakeTurns) {
    const JsonRead<GamePlayLayout> layout = loadGamePlayLayout(std::filesystem::path(QB_DATA_DIR) / "ui" / "gameplay.json");
    ASSERT_TRUE(layout.value) << layout.error;
    const ui::Box& plate = (*layout.value)["title"]["IdeaPlate"];
    const ui::Box& line = (*layout.value)["title"]["Idea"];
    const glm::vec2 room = plate.size - 2.0f * line.inset;   // reference units, 1 pixel each on a 1080-wide screen
    qb::TextRaster raster;
    std::set<std::string> ideas;
    std::map<LevelTheme, int> themes;
    for (std::size_t i = 0; i < shipped().levels.size(); ++i) {
        const LevelData& l = shipped().levels[i];
        SCOPED_TRACE("Level" + std::to_string(i + 1) + ": \"" + l.idea + "\"");
        EXPECT_FALSE(l.idea.empty());
        EXPECT_TRUE(ideas.insert(l.idea).second) << "said by an earlier level too";
        const qb::TextMetrics* m = raster.measure(l.idea, static_cast<int>(line.font), false, 0, qb::TextAlign::Center);
        ASSERT_NE(m, nullptr) << raster.problem();
        EXPECT_LE(m->fullWidth, room.x);
        EXPECT_LE(m->fullHeight, room.y);
        ++themes[l.theme];
        if (i > 0) {
            EXPECT_NE(l.theme, shipped().levels[i - 1].theme) << "the same look as the level before";
        }
    }
    for (const auto& [theme, count] : themes) EXPECT_LE(count, 12) << "theme " << static_cast<int>(theme);
}

}  // namespace
