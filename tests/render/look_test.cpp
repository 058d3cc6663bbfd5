// The game's look drawn by the real renderer: a crowd member, the AI seeker, a gold pickup and
// the sky each show where they stand, in their colours (colour regions, never exact pixels);
// the player's badge shows through a wall; a figure is drawn as pieces that hide with its body
// and lose their small parts far away.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "SceneFixture.h"
#include "content/Prefabs.h"
#include "content/LevelObjectPrefabs.h"
#include "characters/CharacterPoses.h"
#include "platform/components/Animator.h"
#include "platform/render/DrawLists.h"
#include "platform/render/Figure.h"
#include "platform/render/LookPieces.h"
#include "platform/render/FloatingTexts.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneView.h"
#include "platform/render/Sky.h"
#include "platform/render/VisualClock.h"
#include "../support/SetUpEngine.h"

namespace rendertest {

void keep(const qb::Image& shot, const char* name);

namespace {

constexpr int kW = 270, kH = 480;

// A character as the prefabs build it, facing the camera: root with an Animator, child 0 the
// marker, child 1 the body with its figure.
qb::GameObject& figure(qb::Engine& e, glm::vec3 at, glm::vec2 size, glm::vec4 colour, qb::Figure::Accessory accessory) {
    qb::GameObject& root = e.createObject("Character");
    root.transform().setPosition(at);
    root.transform().setLocalEulerAngles({0, 180, 0});
    game::nameCharacterPoses(root.add<qb::Animator>());
    e.createObject("Marker", &root);
    qb::GameObject& body = e.createObject("Body", &root);
    auto& mesh = addMesh(body, qb::MeshShape::Capsule, {size.x, size.y, size.x}, colour);
    mesh.offset = {0, size.y * 0.5f, 0};
    body.add<qb::Figure>().accessory = accessory;
    return root;
}

struct LookScene {
    qb::GameObject* crowd = nullptr;
    qb::GameObject* seeker = nullptr;
    qb::GameObject* gold = nullptr;
};

// A camera looking level across a green ground under a sky: a pink crowd member on the left,
// the AI seeker on the right, a gold coin between them, further back.
LookScene buildLookScene(qb::Engine& e) {
    LookScene s;
    auto& cam = e.createObject("Camera");
    cam.transform().setPosition({0, 2.5f, -9});
    cam.transform().setLocalEulerAngles({8, 0, 0});
    cam.add<qb::Camera>().fieldOfView = 50;
    auto& sky = e.createObject("Sky").add<qb::Sky>();
    sky.top = {0.2f, 0.4f, 0.95f, 1};
    sky.horizon = {0.75f, 0.88f, 1.0f, 1};
    sky.clouds = 0;
    auto& sun = e.createObject("Sun");
    sun.transform().setLocalEulerAngles({55, 30, 0});
    sun.add<qb::Light>();
    addMesh(e.createObject("Ground"), qb::MeshShape::Plane, {60, 1, 60}, {0.3f, 0.75f, 0.35f, 1});
    s.crowd = &figure(e, {-1.3f, 0, 0}, {0.8f, 1.8f}, prefab::crowdColour(2), qb::Figure::Accessory::None);
    s.seeker = &figure(e, {1.3f, 0, 0}, {1.0f, 2.2f}, {1.0f, 0.32f, 0.08f, 1}, qb::Figure::Accessory::Headband);
    s.seeker->child(prefab::kBodyChild)->get<qb::Figure>()->cone = 5.0f;
    s.gold = &levelprefab::goldPickup(e, nullptr, {0, 0, 2});
    return s;
}

bool pinkish(glm::vec4 c) { return c.r > 0.55f && c.r > c.g + 0.12f && c.b > c.g - 0.02f; }
bool orangeRed(glm::vec4 c) { return c.r > 0.5f && c.r > c.g + 0.25f && c.r > c.b + 0.3f; }
bool golden(glm::vec4 c) { return c.r > 0.55f && c.g > 0.4f && c.b < c.g - 0.2f; }
bool white(glm::vec4 c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

// Rows (top, bottom) over which a column band round `x` has pixels passing `test`.
template <class Test>
glm::ivec2 extent(const qb::Image& shot, int x, Test test) {
    glm::ivec2 rows(kH, -1);
    for (int y = 0; y < kH; ++y)
        for (int dx = -6; dx <= 6; ++dx)
            if (x + dx >= 0 && x + dx < kW && test(shot.get(x + dx, y))) {
                rows.x = std::min(rows.x, y);
                rows.y = std::max(rows.y, y);
            }
    return rows;
}

class Look : public GlTest {};

TEST_F(Look, ACrowdMemberTheSeekerAPickupAndTheSkyEachShowWhereTheyStand) {
    QB_REQUIRE_GL();
    test_support::SetUpEngine engine;
    buildLookScene(engine);
    auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
    ASSERT_TRUE(renderer.ready()) << renderer.problem();
    for (int i = 0; i < 10; ++i) engine.frame(1.0 / 60);
    const qb::Image shot = renderer.capture(kW, kH);
    ASSERT_FALSE(shot.empty());
    keep(shot, "look_scene");

    // The sky: blue at the top, paler towards the horizon.
    const glm::vec4 top = shot.get(kW / 2, 4);
    const glm::ivec2 horizon = pixelOf(engine, {0, 2.5f, 200}, kW, kH);
    const glm::vec4 low = shot.get(kW / 2, std::max(0, horizon.y - 6));
    EXPECT_TRUE(bluish(top)) << top.r << " " << top.g << " " << top.b;
    EXPECT_GT(low.r, top.r + 0.15f);

    // The crowd member: its body in its colour, with white eyes on its head.
    const glm::ivec2 body = pixelOf(engine, {-1.3f, 0.7f, 0}, kW, kH);
    EXPECT_TRUE(pinkish(shot.get(body.x, body.y)));
    const glm::ivec2 head = pixelOf(engine, {-1.3f, 1.4f, 0}, kW, kH);
    int whites = 0;
    for (int y = head.y - 12; y <= head.y + 12; ++y)
        for (int x = head.x - 12; x <= head.x + 12; ++x) whites += white(shot.get(x, y));
    EXPECT_GT(whites, 6) << "eyes";

    // The seeker: red-orange, and taller on screen than the crowd member.
    const glm::ivec2 seeker = pixelOf(engine, {1.3f, 0.9f, 0}, kW, kH);
    EXPECT_TRUE(orangeRed(shot.get(seeker.x, seeker.y)));
    const glm::ivec2 tall = extent(shot, seeker.x, orangeRed), small = extent(shot, head.x, pinkish);
    ASSERT_GE(tall.y, 0);
    ASSERT_GE(small.y, 0);
    EXPECT_GT(tall.y - tall.x, (small.y - small.x) * 1.1f);
    // Its cone of view lies yellow on the ground in front of it, not elsewhere.
    const glm::vec4 cone = shot.get(pixelOf(engine, {1.3f, 0, -3.0f}, kW, kH).x, pixelOf(engine, {1.3f, 0, -3.0f}, kW, kH).y);
    const glm::ivec2 plainAt = pixelOf(engine, {-1.3f, 0, -3.0f}, kW, kH);
    const glm::vec4 plain = shot.get(plainAt.x, plainAt.y);
    EXPECT_GT(cone.r, plain.r + 0.1f);

    // The coin: gold where it floats.
    const glm::ivec2 coin = pixelOf(engine, {0, levelprefab::kPickupHeight, 2}, kW, kH);
    int gold = 0;
    for (int y = coin.y - 4; y <= coin.y + 4; ++y)
        for (int x = coin.x - 4; x <= coin.x + 4; ++x) gold += golden(shot.get(x, y));
    EXPECT_GT(gold, 10);
}

TEST_F(Look, ThePlayersBadgeShowsThroughAWall) {
    QB_REQUIRE_GL();
    test_support::SetUpEngine engine;
    buildLookScene(engine);
    qb::GameObject& mine = figure(engine, {0, 0, 6}, {0.8f, 1.8f}, {0.3f, 0.5f, 0.9f, 1}, qb::Figure::Accessory::None);
    auto* fig = mine.child(prefab::kBodyChild)->get<qb::Figure>();
    fig->own = true;
    fig->badgeColour = {0.2f, 1.0f, 0.3f, 1};
    auto& wall = engine.createObject("Wall");
    wall.transform().setPosition({0, 2.5f, 3});
    addMesh(wall, qb::MeshShape::Box, {6, 5, 0.5f}, {0.9f, 0.9f, 0.85f, 1});
    auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
    engine.frame(1.0 / 60);
    const qb::Image shot = renderer.capture(kW, kH);
    keep(shot, "look_badge");
    int green = 0;
    const glm::ivec2 badge = pixelOf(engine, {0, 1.8f + 0.8f, 6}, kW, kH);
    for (int y = badge.y - 10; y <= badge.y + 10; ++y)
        for (int x = badge.x - 8; x <= badge.x + 8; ++x) green += greenish(shot.get(x, y));
    EXPECT_GT(green, 12);
}

TEST(FigureLook, IsDrawnAsPiecesThatHideWithTheBodyAndThinOutFarAway) {
    test_support::SetUpEngine engine;
    auto& cam = engine.createObject("Camera");
    cam.transform().setPosition({0, 2, -6});
    cam.add<qb::Camera>();
    qb::GameObject& ch = figure(engine, {0, 0, 0}, {0.8f, 1.8f}, {1, 0.6f, 0.8f, 1}, qb::Figure::Accessory::None);
    engine.frame(1.0 / 60);
    const auto drawn = [&] {
        const qb::SceneView v = qb::collectScene(engine, 0.5625f);
        qb::DrawListInput in;
        in.screenHeight = 960;
        const qb::DrawLists l = qb::buildDrawLists(v, in);
        return l.seen;
    };
    const int near = drawn();
    EXPECT_GE(near, 9);   // body, head, two eyes, two arms, two feet, its shadow on the ground
    ch.transform().setPosition({0, 0, 150});
    EXPECT_LE(drawn(), 5);   // body, head, its shadow (and the eyes while they still show)
    EXPECT_GE(drawn(), 2);
    ch.child(prefab::kBodyChild)->get<qb::MeshRenderer>()->visible = false;
    EXPECT_EQ(drawn(), 0);
}

TEST(FigureLook, ACageTurningOnThrowsAPuffAndStarsAndTurningOffSparkles) {
    test_support::SetUpEngine engine;
    engine.installServiceOnce<qb::VisualClock>();
    auto& cam = engine.createObject("Camera");
    cam.transform().setPosition({0, 2, -6});
    cam.add<qb::Camera>();
    qb::GameObject& ch = figure(engine, {0, 0, 0}, {0.8f, 1.8f}, {1, 0.6f, 0.8f, 1}, qb::Figure::Accessory::None);
    qb::GameObject& cage = engine.createObject("Cage", &ch);
    cage.setActive(false);
    ch.child(prefab::kBodyChild)->get<qb::Figure>()->slumpWhileActive = &cage;
    const auto kinds = [&] {
        std::vector<qb::LookEffect::Kind> out;
        for (const qb::LookEffect& fx : qb::collectScene(engine, 0.5625f).lookEffects) out.push_back(fx.kind);
        return out;
    };
    using K = qb::LookEffect::Kind;
    for (int i = 0; i < 5; ++i) engine.frame(1.0 / 60);
    EXPECT_TRUE(kinds().empty());
    cage.setActive(true);
    engine.frame(1.0 / 60);
    EXPECT_EQ(kinds(), (std::vector<K>{K::Puff, K::Stars}));
    for (int i = 0; i < 120; ++i) engine.frame(1.0 / 60);
    EXPECT_TRUE(kinds().empty());
    cage.setActive(false);
    engine.frame(1.0 / 60);
    EXPECT_EQ(kinds(), (std::vector<K>{K::Sparkles}));
}

TEST(FigureLook, StartingAndStoppingSquashItALittleAndItSpringsBack) {
    test_support::SetUpEngine engine;
    engine.installServiceOnce<qb::VisualClock>();
    qb::GameObject& ch = figure(engine, {0, 0, 0}, {0.8f, 1.8f}, {1, 0.6f, 0.8f, 1}, qb::Figure::Accessory::None);
    qb::GameObject& body = *ch.child(prefab::kBodyChild);
    qb::Animator& animator = *ch.get<qb::Animator>();
    // The body piece's height as drawn now.
    const auto height = [&] {
        std::vector<qb::LookPiece> pieces;
        std::vector<qb::LookEffect> effects;
        qb::figurePieces(*body.get<qb::Figure>(), *body.get<qb::MeshRenderer>(), body.transform().worldMatrix(), &animator, pieces,
                         effects);
        return glm::length(glm::vec3(pieces.front().model[1]));
    };
    // Over `frames` frames, walking at `speed` along z: the least and the last height.
    float z = 0.0f;
    const auto run = [&](int frames, float speed, bool walk) {
        animator.setBool("Walk", walk);
        float least = 1e9f, last = 0.0f;
        for (int i = 0; i < frames; ++i) {
            z += speed / 60.0f;
            ch.transform().setPosition({0, 0, z});
            engine.frame(1.0 / 60);
            last = height();
            least = std::min(least, last);
        }
        return std::pair{least, last};
    };
    run(120, 0.0f, false);
    const float walking = run(1, 0.0f, true).second;   // the walk pose without a step taken: no squash
    const auto [startLeast, steady] = run(90, 2.0f, true);
    EXPECT_LT(startLeast, walking * 0.96f);
    EXPECT_GT(startLeast, walking * 0.9f);       // a little, not a flattening
    EXPECT_NEAR(steady, walking, walking * 0.002f);
    const auto [stopLeast, still] = run(90, 0.0f, false);
    EXPECT_LT(stopLeast, walking * 0.96f);
    EXPECT_NEAR(still, walking, walking * 0.02f);   // breathing again
}

TEST(FigureLook, PaidCashFloatsUpOverThePlayersOwnCharacterAndFades) {
    test_support::SetUpEngine engine;
    auto& cam = engine.createObject("Camera");
    cam.transform().setPosition({0, 2, -6});
    cam.add<qb::Camera>();
    figure(engine, {-3, 0, 0}, {0.8f, 1.8f}, {1, 0.6f, 0.8f, 1}, qb::Figure::Accessory::None);   // not ours
    qb::GameObject& mine = figure(engine, {2, 0, 1}, {0.8f, 1.8f}, {0.3f, 0.5f, 0.9f, 1}, qb::Figure::Accessory::None);
    mine.child(prefab::kBodyChild)->get<qb::Figure>()->own = true;
    engine.service<qb::FloatingTexts>().show("+50");
    engine.frame(1.0 / 60);
    std::vector<qb::SceneView::Floating> f = qb::collectScene(engine, 0.5625f).floating;
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].text, "+50");
    EXPECT_FLOAT_EQ(f[0].at.x, 2.0f);
    EXPECT_GT(f[0].at.y, 1.8f);
    const float first = f[0].at.y;
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    f = qb::collectScene(engine, 0.5625f).floating;
    ASSERT_EQ(f.size(), 1u);
    EXPECT_GT(f[0].at.y, first);
    for (int i = 0; i < 60; ++i) engine.frame(1.0 / 60);
    EXPECT_TRUE(qb::collectScene(engine, 0.5625f).floating.empty());
}

}  // namespace
}  // namespace rendertest

TEST(FloatingStack, TextsThatWouldCoverEachOtherAreKeptALineApart) {
    struct Case {
        const char* what;
        std::vector<float> heights;   // youngest first
        std::vector<float> stacked;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"one alone keeps its height", {7.0f}, {7.0f}},
        {"three shown at once", {0.0f, 0.0f, 0.0f}, {0.0f, 10.0f, 20.0f}},
        {"far enough apart already", {0.0f, 12.0f, 30.0f}, {0.0f, 12.0f, 30.0f}},
        {"the older two close together", {0.0f, 30.0f, 31.0f}, {0.0f, 30.0f, 40.0f}},
        {"a push carries up the ones above", {0.0f, 4.0f, 12.0f, 40.0f}, {0.0f, 10.0f, 20.0f, 40.0f}},
    };
    for (const Case& c : cases) EXPECT_EQ(qb::FloatingTexts::stacked(c.heights, 10.0f), c.stacked) << c.what;
}
