// The frame's draw lists: what is culled, which detail and features each mesh gets, and the
// order batches are drawn in.
#include <gtest/gtest.h>

#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/core/Engine.h"
#include "platform/render/DrawLists.h"
#include "platform/render/Figure.h"

namespace {

struct Scene {
    qb::Engine e;
    Scene() {
        auto& cam = e.createObject("Camera");
        cam.transform().setPosition({0, 10, -10});
        cam.transform().setLocalEulerAngles({45, 0, 0});
        cam.add<qb::Camera>().farClip = 400;
    }
    qb::MeshRenderer& mesh(const char* name, qb::MeshShape shape, glm::vec3 at, glm::vec3 size) {
        auto& o = e.createObject(name);
        o.transform().setPosition(at);
        auto& m = o.add<qb::MeshRenderer>();
        m.shape = shape;
        m.size = size;
        return m;
    }
    // A character standing at `at`, its body `size` (width, height, depth), drawn as a figure.
    qb::Figure& figure(const char* name, glm::vec3 at, glm::vec3 size) {
        auto& root = e.createObject(name);
        root.transform().setPosition(at);
        root.add<qb::Animator>();
        auto& body = e.createObject("Body", &root);
        auto& m = body.add<qb::MeshRenderer>();
        m.shape = qb::MeshShape::Capsule;
        m.size = size;
        m.offset = {0, size.y * 0.5f, 0};
        return body.add<qb::Figure>();
    }
    qb::DrawLists lists(bool shadows = true, bool floorShadows = false) {
        view = qb::collectScene(e, 0.5625f);
        qb::DrawListInput in;
        in.screenHeight = 960;
        in.shadows = in.castShadows = shadows;
        in.floorShadows = floorShadows;
        in.lightViewProj = glm::mat4(0.02f);   // a light box of +-50 m around the origin
        in.lightViewProj[3][3] = 1.0f;
        in.tileMetres.assign(view.textures.size(), 2.0f);
        return qb::buildDrawLists(view, in);
    }
    qb::SceneView view;
};

TEST(DrawLists, FloorsCastNoShadowAndCastersAreCoarser) {
    Scene s;
    s.mesh("Ground", qb::MeshShape::Plane, {0, 0, 0}, {40, 1, 40});
    s.mesh("Agent", qb::MeshShape::Capsule, {0, 1, 0}, {1, 2, 1});
    auto& glass = s.mesh("Glass", qb::MeshShape::Box, {2, 1, 0}, {1, 1, 1});
    glass.material().transparent = true;
    glass.material().setColor("_Color", {1, 1, 1, 0.5f});
    s.mesh("FarAgent", qb::MeshShape::Capsule, {0, 1, 25}, {0.5f, 1, 0.5f});   // about 14 pixels of radius
    const qb::DrawLists l = s.lists();
    ASSERT_EQ(l.casters.size(), 2u);
    std::vector<qb::Detail> casters, drawn;
    for (const qb::Batch& b : l.casters) {
        EXPECT_EQ(b.mesh.shape, qb::MeshShape::Capsule);
        casters.push_back(b.mesh.detail);
    }
    for (const qb::Batch& b : l.opaque)
        if (b.mesh.shape == qb::MeshShape::Capsule) drawn.push_back(b.mesh.detail);
    std::sort(casters.begin(), casters.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<qb::Detail>{qb::Detail::Full, qb::Detail::Low}));
    EXPECT_EQ(casters, (std::vector<qb::Detail>{qb::Detail::Low, qb::Detail::Tiny}));
    EXPECT_EQ(l.castersCount, 2);
    EXPECT_EQ(l.transparent.size(), 1u);
    EXPECT_EQ(l.seen, 4);
    // Without a redrawn map nothing is listed to cast.
    EXPECT_TRUE(s.lists(false).casters.empty());
}

TEST(DrawLists, SmallOrFarRoundThingsUseTheLowDetailAndFloorsDrawLast) {
    Scene s;
    s.mesh("Ground", qb::MeshShape::Plane, {0, 0, 0}, {40, 1, 40});
    s.mesh("Near", qb::MeshShape::Sphere, {0, 1, 0}, glm::vec3(2));
    s.mesh("Ball", qb::MeshShape::Sphere, {3, 1, 0}, glm::vec3(0.5f));   // about 20 pixels across
    s.mesh("Eye", qb::MeshShape::Sphere, {-3, 1, 0}, glm::vec3(0.1f));   // a few pixels
    s.mesh("Crate", qb::MeshShape::Box, {-3, 1, 3}, glm::vec3(1));
    const qb::DrawLists l = s.lists();
    ASSERT_EQ(l.opaque.size(), 5u);
    EXPECT_EQ(l.opaque.back().mesh.shape, qb::MeshShape::Plane);
    std::vector<qb::Detail> spheres;
    for (const qb::Batch& b : l.opaque)
        if (b.mesh.shape == qb::MeshShape::Sphere) spheres.push_back(b.mesh.detail);
    std::sort(spheres.begin(), spheres.end());
    EXPECT_EQ(spheres, (std::vector<qb::Detail>{qb::Detail::Full, qb::Detail::Low, qb::Detail::Tiny}));
}

TEST(DrawLists, FeaturesFollowTheMeshAndFogOnlyWhatReachesIt) {
    Scene s;
    auto& tiles = s.mesh("Tiles", qb::MeshShape::Box, {0, 1, 0}, glm::vec3(1));
    tiles.material().setTexture("_MainTex", "checker");
    s.mesh("Coin", qb::MeshShape::Cylinder, {1, 1, 0}, glm::vec3(0.5f)).material().glint = 0.8f;
    s.mesh("Plain", qb::MeshShape::Box, {-1, 1, 0}, glm::vec3(1));
    qb::DrawLists l = s.lists();
    ASSERT_EQ(l.opaque.size(), 3u);
    EXPECT_FALSE(l.fog);
    std::vector<int> features;
    for (const qb::Batch& b : l.opaque) features.push_back(b.features);
    std::sort(features.begin(), features.end());
    EXPECT_EQ(features, (std::vector<int>{qb::kShadows, qb::kShadows | qb::kTextured, qb::kShadows | qb::kGlint}));
    for (const qb::Batch& b : l.opaque) {
        if (b.features & qb::kTextured) {
            EXPECT_FLOAT_EQ(l.instances[b.first].sizeTile.w, 2.0f);   // tiled in metres
        }
    }

    s.mesh("Far", qb::MeshShape::Box, {0, -40, 40}, glm::vec3(4));   // 70 m down the view
    l = s.lists();
    EXPECT_TRUE(l.fog);
    // Only the far box reaches into the haze: the near ones are drawn without it.
    for (const qb::Batch& b : l.opaque)
        EXPECT_EQ((b.features & qb::kFog) != 0, l.instances[b.first].model[3].z > 20.0f) << b.features;
}

TEST(DrawLists, TheGroundAndTheLandLevelWithItAreFloorsWhileTheCastersAreFew) {
    Scene s;
    s.mesh("Ground", qb::MeshShape::Box, {0, -0.1f, 0}, {30, 0.2f, 30});
    s.mesh("Land", qb::MeshShape::Box, {0, -0.05f, 0}, {300, 0.05f, 300});
    s.mesh("WallCap", qb::MeshShape::Box, {0, 2.1f, 12}, {20, 0.2f, 0.6f});   // flat and long, but up on a wall
    auto& ramp = s.mesh("Ramp", qb::MeshShape::Box, {-8, 0.5f, 6}, {12, 0.2f, 12});
    ramp.transform().setLocalEulerAngles({10, 0, 0});
    s.mesh("Agent", qb::MeshShape::Capsule, {0, 1, 0}, {1, 2, 1});

    qb::DrawLists l = s.lists(true, true);
    size_t floors = 0;
    for (const qb::Batch& b : l.floors) {
        floors += b.count;
        EXPECT_EQ(b.features & qb::kShadows, 0);   // without the map
    }
    EXPECT_EQ(floors, 2u);   // the ground and the land
    EXPECT_NEAR(l.floorHeight, 0.0f, 1e-4f);   // the ground's top, the higher of the two
    int flatOthers = 0;
    for (const qb::Batch& b : l.opaque)
        if (b.mesh.shape == qb::MeshShape::Box) {
            EXPECT_NE(b.features & qb::kShadows, 0);   // the cap and the ramp still read the map
            flatOthers += static_cast<int>(b.count);
        }
    EXPECT_EQ(flatOthers, 2);
    EXPECT_EQ(l.seen, 5);

    // Without a way to mark them, or with more casters than laying them is worth, the floors
    // are drawn with the rest and read the map.
    l = s.lists(true, false);
    EXPECT_TRUE(l.floors.empty());
    for (int i = 0; i < qb::kMostLaidCasters; ++i)
        s.mesh("Crowd", qb::MeshShape::Capsule, {static_cast<float>(i % 20) - 10.0f, 1, static_cast<float>(i / 20) - 5.0f}, {1, 2, 1});
    l = s.lists(true, true);
    EXPECT_TRUE(l.floors.empty());
}

TEST(DrawLists, OutOfViewIsCulledAndTransparentGoesFarToNear) {
    Scene s;
    s.mesh("Behind", qb::MeshShape::Box, {0, 1, -40}, glm::vec3(1));
    for (float z : {2.0f, 12.0f, 6.0f}) {
        auto& m = s.mesh("Mark", qb::MeshShape::Quad, {0, 0.05f, z}, glm::vec3(1));
        m.material().transparent = true;
        m.material().setColor("_Color", {1, 1, 1, 0.5f});
    }
    const qb::DrawLists l = s.lists();
    EXPECT_TRUE(l.opaque.empty());
    ASSERT_EQ(l.transparent.size(), 1u);   // one run: same mesh, same texture
    ASSERT_EQ(l.transparent[0].count, 3u);
    std::vector<float> zs;
    for (size_t i = 0; i < 3; ++i) zs.push_back(l.instances[l.transparent[0].first + i].model[3].z);
    EXPECT_EQ(zs, (std::vector<float>{12.0f, 6.0f, 2.0f}));
}

}  // namespace

namespace {

size_t instances(const std::vector<qb::Batch>& list, qb::MeshShape shape) {
    size_t n = 0;
    for (const qb::Batch& b : list)
        if (b.mesh.shape == shape) n += b.count;
    return n;
}

}  // namespace

TEST(DrawLists, AFigureSendsItsOutlineBadgeEyesAndShadowCapsuleToTheirOwnLists) {
    Scene s;
    s.figure("Player", {0, 0, 2}, {0.8f, 1.8f, 0.8f}).own = true;
    const qb::DrawLists l = s.lists();
    // Outlines: the hulls of body and head; over everything: the badge's arrow and stem.
    EXPECT_EQ(instances(l.outlines, qb::MeshShape::Capsule) + instances(l.outlines, qb::MeshShape::Sphere), 2u);
    EXPECT_EQ(instances(l.overlay, qb::MeshShape::Cone) + instances(l.overlay, qb::MeshShape::Cylinder), 2u);
    // One plain capsule casts the shadow; it is never drawn itself (the body is the only
    // drawn capsule).
    EXPECT_EQ(instances(l.casters, qb::MeshShape::Capsule), 1u);
    EXPECT_EQ(instances(l.casters, qb::MeshShape::Sphere), 0u);
    EXPECT_EQ(instances(l.opaque, qb::MeshShape::Capsule), 1u);
    // Eyes are unlit: no shadow or light features.
    bool unlit = false;
    for (const qb::Batch& b : l.opaque)
        if (b.features & qb::kUnlit) {
            unlit = true;
            EXPECT_EQ(b.features & (qb::kShadows | qb::kGlint), 0);
        }
    EXPECT_TRUE(unlit);
    // The contact shadow lies on the ground, blended.
    EXPECT_GE(instances(l.transparent, qb::MeshShape::Plane), 1u);
}

// Only a mesh that opens, with something to keep in sight, pays for the dither; it still casts
// its shadow, and its instance carries how far it opens.
TEST(DrawListsSeeThrough, OnlyOpeningMeshesWithSightPointsGetTheDither) {
    struct Row {
        const char* what;
        float amount;
        bool sightPoint;
        bool dithered;
    };
    const Row rows[] = {
        {"solid", 0.0f, true, false},
        {"half open, a character to keep in sight", 0.5f, true, true},
        {"open, nothing to keep in sight", 1.0f, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Scene s;
        s.mesh("Wall", qb::MeshShape::Box, {0, 1, 0}, {6, 2, 0.5f}).seeThrough = row.amount;
        s.mesh("Post", qb::MeshShape::Box, {4, 1, 3}, {0.5f, 2, 0.5f});
        if (row.sightPoint) s.e.findComponents<qb::Camera>().front()->sightPoints = {{0, 0.8f, 2}};
        const qb::DrawLists l = s.lists();
        int dithered = 0;
        for (const qb::Batch& b : l.opaque)
            if (b.features & qb::kSeeThrough) {
                ++dithered;
                ASSERT_EQ(b.count, 1u);
                EXPECT_EQ(l.instances[b.first].misc.z, row.amount);
            }
        EXPECT_EQ(dithered, row.dithered ? 1 : 0);
        EXPECT_EQ(l.castersCount, 2) << "an opening wall still casts its shadow";
    }
}

// A crowd hides much of itself: its figures' pieces are drawn near to far within each batch,
// so what is behind fails the depth test before it is shaded. Other meshes keep their order
// wherever the camera is (two faces in one plane must not swap which one shows as it moves).
TEST(DrawLists, FiguresGoNearToFarWhileOtherMeshesKeepTheirOrder) {
    Scene s;
    for (float z : {8.0f, 3.0f, 14.0f, 5.0f}) s.figure("Walker", {0, 0, z}, {0.8f, 1.8f, 0.8f});
    for (float z : {9.0f, 2.0f, 6.0f}) s.mesh("Crate", qb::MeshShape::Box, {4, 1.5f, z}, glm::vec3(3));
    // From the usual camera, then from the far side looking back: the figures' order turns round.
    std::vector<std::vector<float>> crateOrders, headOrders;
    for (bool farSide : {false, true}) {
        SCOPED_TRACE(farSide ? "from the far side" : "from the near side");
        if (farSide) {
            auto& cam = *s.e.findComponents<qb::Camera>().front();
            cam.transform().setPosition({0, 10, 26});
            cam.transform().setLocalEulerAngles({45, 180, 0});
        }
        const qb::DrawLists l = s.lists();
        crateOrders.emplace_back();
        int figureBatches = 0;
        for (const qb::Batch& b : l.opaque) {
            std::vector<float> dist, zs;
            for (size_t i = 0; i < b.count; ++i) {
                const glm::vec3 at(l.instances[b.first + i].model[3]);
                dist.push_back(glm::distance(at, s.view.cameraPosition));
                zs.push_back(at.z);
            }
            if (b.mesh.shape == qb::MeshShape::Box) crateOrders.back().insert(crateOrders.back().end(), zs.begin(), zs.end());
            if (b.mesh.shape == qb::MeshShape::Sphere && b.count == 4) headOrders.push_back(zs);
            if (b.mesh.shape == qb::MeshShape::Box || b.count < 4) continue;   // one piece of each figure: bodies, heads, eyes
            ++figureBatches;
            EXPECT_TRUE(std::is_sorted(dist.begin(), dist.end())) << "a batch of shape " << static_cast<int>(b.mesh.shape);
        }
        EXPECT_GE(figureBatches, 2);   // at least the bodies and the heads
    }
    EXPECT_EQ(crateOrders[0].size(), 3u);
    EXPECT_EQ(crateOrders[0], crateOrders[1]);
    ASSERT_FALSE(headOrders.empty());
    EXPECT_NE(headOrders.front(), headOrders.back());
}

// A figure casts its capsule's shadow while it is big enough on screen for the shadow to show;
// farther off the soft blob at its feet is all its shadow, and that blob is still drawn.
TEST(DrawLists, AFarFigureKeepsItsBlobInsteadOfACastShadow) {
    struct Row {
        const char* what;
        float z, height;
        bool casts;
    };
    const Row rows[] = {
        {"near, 1.8 m tall", 2.0f, 1.8f, true},
        {"far, 0.4 m tall (about 5 pixels of radius)", 20.0f, 0.4f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Scene s;
        s.mesh("Ground", qb::MeshShape::Plane, {0, 0, 0}, {40, 1, 40});
        s.figure("Walker", {0, 0, row.z}, {row.height * 0.45f, row.height, row.height * 0.45f});
        for (bool laid : {false, true}) {   // into the map, or laid on the floor
            const qb::DrawLists l = s.lists(!laid, laid);
            EXPECT_EQ(instances(l.casters, qb::MeshShape::Capsule), row.casts ? 1u : 0u) << (laid ? "laid" : "map");
            EXPECT_EQ(instances(l.transparent, qb::MeshShape::Plane), 1u) << "the blob";
            EXPECT_EQ(instances(l.opaque, qb::MeshShape::Capsule), 1u) << "the body";
        }
    }
}
