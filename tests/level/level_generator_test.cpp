// The grid generator: its cells (every 2 units, centred), one draw per cell in x-outer order,
// walls above 0.7 under the generator, the character once in the first free cell at the root.
#include <vector>

#include "LevelFixture.h"
#include "level/LevelGenerator.h"
#include "content/LevelObjectPrefabs.h"

namespace level_test {
namespace {

// Records where its object stood when it came to life.
class Probe : public qb::Component {
public:
    // No expected position has a coordinate of -99, so a probe that never came to life cannot pass
    // the comparison.
    glm::vec3 bornAt{-99.0f};
    void onCreate() override { bornAt = transform().position(); }
};

// Builds a generator from two small templates, each carrying a Probe, so that a test can tell an
// object placed before it came to life from one moved afterwards.
class GeneratorTest : public LevelTest {
protected:
    LevelGenerator& makeGenerator(int width, int height) {
        ObjectTemplate wall = [](qb::Engine& e, qb::GameObject* parent) -> qb::GameObject& {
            qb::GameObject& w = e.createObject("Wall", parent);
            w.transform().setLocalEulerAngles({0, 40, 0});   // the copy is placed without rotation
            w.add<Probe>();
            return w;
        };
        ObjectTemplate player = [](qb::Engine& e, qb::GameObject* parent) -> qb::GameObject& {
            qb::GameObject& p = e.createObject("Player", parent);
            p.add<Probe>();
            return p;
        };
        // The generator stands away from the origin, yet the tests expect cells centred on the
        // origin: its own position must not shift them.
        generatorObject = &levelprefab::gridGenerator(engine, nullptr, {3, 0, 7}, width, height, wall, player);
        return *generatorObject->get<LevelGenerator>();
    }
    std::vector<qb::GameObject*> players() const {
        std::vector<qb::GameObject*> out;
        // The character stands at the root, not under the generator, so it is looked up by name
        // among all the engine's objects. Destroyed ones are skipped, as they may still be listed.
        for (const auto& o : engine.objects())
            if (!o->isDestroyed() && o->name == "Player") out.push_back(o.get());
        return out;
    }
    qb::GameObject* generatorObject = nullptr;
};

TEST_F(GeneratorTest, CellsLieEveryTwoUnitsCentredOnTheGridWithOneDrawEachInXOuterOrder) {
    struct Row {
        int width, height;
        std::vector<glm::vec2> cells;   // x, z in loop order
    };
    // Cells run from minus half the size to plus half, both ends included. Width 4 gives x = -2, 0
    // and 2; width 1 gives only -0.5, as 1.5 is past the end; size 0 gives one cell at 0. A
    // negative size starts beyond its end and gives none.
    const Row rows[] = {
        {1, 1, {{-0.5f, -0.5f}}},
        {0, 0, {{0, 0}}},
        {4, 2, {{-2, -1}, {-2, 1}, {0, -1}, {0, 1}, {2, -1}, {2, 1}}},
        {-1, 10, {}},
        {10, -2, {}},
    };
    for (const Row& row : rows) {
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(testing::Message() << row.width << " x " << row.height << " seed " << seed);
            engine.random().setSeed(seed);
            // The same seed gives the twin the same sequence as the engine's source, so it can
            // foretell the layout.
            qb::Random twin(seed);
            LevelGenerator& g = makeGenerator(row.width, row.height);
            frames(1);
            // The twin draws what the generator should have drawn, one value per cell.
            std::vector<glm::vec2> walls;
            const glm::vec2* playerCell = nullptr;
            for (const glm::vec2& c : row.cells) {
                // A draw of exactly 0.7 leaves the cell free. Only the first free cell is noted;
                // later ones stay empty but still use up their draw.
                if (twin.value() > 0.7f) walls.push_back(c);
                else if (!playerCell) playerCell = &c;
            }
            // Comparing one further draw from each source shows that both have drawn equally
            // often, even for a grid without cells, where a stray draw would leave no other trace.
            EXPECT_EQ(engine.random().next(), twin.next());
            // The count also shows that the character is not a child of the generator, since only
            // walls are expected there.
            ASSERT_EQ(generatorObject->childCount(), walls.size());
            for (size_t i = 0; i < walls.size(); ++i) {
                qb::GameObject& w = *generatorObject->child(i);
                EXPECT_EQ(w.transform().position(), glm::vec3(walls[i].x, 1, walls[i].y));
                EXPECT_EQ(w.transform().eulerAngles(), glm::vec3(0.0f));
                EXPECT_EQ(w.get<Probe>()->bornAt, w.transform().position());   // placed before it came to life
            }
            std::vector<qb::GameObject*> placed = players();
            ASSERT_EQ(placed.size(), playerCell ? 1u : 0u);
            EXPECT_EQ(g.playerSpawned, playerCell != nullptr);
            if (playerCell) {
                qb::GameObject& p = *placed[0];
                EXPECT_EQ(p.parent(), nullptr);
                EXPECT_EQ(p.scene(), generatorObject->scene());
                EXPECT_EQ(p.transform().position(), glm::vec3(playerCell->x, 1.25f, playerCell->y));
                EXPECT_EQ(p.get<Probe>()->bornAt, p.transform().position());
                // Destroying the generator does not take the character along, as it has no parent;
                // left alive, it would be counted again with the next seed.
                engine.destroy(p);
            }
            engine.destroy(*generatorObject);
        }
    }
}

TEST_F(GeneratorTest, TheDefaultGridHasThirtySixCellsAndTheCharacterTakesTheFirstFreeOne) {
    engine.random().setSeed(7);
    LevelGenerator& g = makeGenerator(10, 10);
    EXPECT_EQ(g.width, 10);
    EXPECT_EQ(g.height, 10);
    frames(1);
    // Size 10 runs from -5 to 5 in steps of 2: six values per axis, hence 36 cells.
    const float axis[] = {-5, -3, -1, 1, 3, 5};
    std::vector<glm::vec3> cells;
    for (float x : axis)
        for (float z : axis) cells.push_back({x, 0, z});
    std::vector<qb::GameObject*> placed = players();
    ASSERT_EQ(placed.size(), 1u);
    const glm::vec3 at = placed[0]->transform().position();
    // Every cell before the character's, in loop order, holds a wall.
    size_t walls = 0;
    // Walls are children in the order they were made, so the index grows with the cells. If the
    // character stood in the third cell, children 0 and 1 would have to be the walls of the first
    // two.
    for (const glm::vec3& c : cells) {
        // Only x and z are compared, because the character stands at a height of its own.
        if (c.x == at.x && c.z == at.z) break;
        ASSERT_LT(walls, generatorObject->childCount());
        EXPECT_EQ(generatorObject->child(walls)->transform().position(), glm::vec3(c.x, 1, c.z));
        ++walls;
    }
    // The character's cell holds no wall, which leaves at most 35 of the 36.
    EXPECT_LE(generatorObject->childCount(), 35u);
}

}  // namespace
}  // namespace level_test
