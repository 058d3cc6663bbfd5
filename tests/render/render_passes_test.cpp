// The renderer's passes on a real GL (Mesa under Xvfb): a frame draws into the framebuffer it is
// given and hands the GL state back as it found it, even the first frame, which makes the
// shadow map; a pass's state lasts for its scope only. And on the CPU: a batch knows how far
// its farthest instance reaches, which decides whether the haze is worth drawing.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "SceneFixture.h"
#include "platform/components/Camera.h"
#include "platform/render/DrawLists.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/PassState.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneView.h"

namespace rendertest {
namespace {

constexpr int kW = 270, kH = 480;

class RenderPasses : public GlTest {};

// The target's pixel at x, y counted from the top.
glm::vec4 pixel(const qb::OffscreenTarget& target, int x, int y) {
    const qb::Image shot = target.read();
    return shot.get(x, y);
}

GLint integer(GLenum what) {
    GLint v = 0;
    glGetIntegerv(what, &v);
    return v;
}

// The state a caller might have left: none of it what the scene's passes want.
void setOddState() {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ZERO);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(3.0f, 5.0f);
}

void expectOddState(GLuint fbo) {
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(fbo));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean mask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    EXPECT_FALSE(mask);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(integer(GL_CULL_FACE_MODE), GL_FRONT);
    EXPECT_EQ(integer(GL_FRONT_FACE), GL_CCW);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_SRC_RGB), GL_ONE);
    EXPECT_EQ(integer(GL_BLEND_DST_RGB), GL_ONE);
    EXPECT_EQ(integer(GL_BLEND_SRC_ALPHA), GL_ZERO);
    EXPECT_EQ(integer(GL_BLEND_DST_ALPHA), GL_ZERO);
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    GLfloat factor = 0.0f;
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
    EXPECT_FLOAT_EQ(factor, 3.0f);
}

TEST_F(RenderPasses, TheFirstFrameDrawsIntoTheGivenFramebufferAndHandsTheStateBack) {
    QB_REQUIRE_GL();
    qb::Engine engine;
    buildTinyScene(engine);   // with a sun that casts shadows: the first frame makes the map
    auto& renderer = engine.installService(std::make_unique<qb::Renderer>(engine));
    ASSERT_TRUE(renderer.ready()) << renderer.problem();
    engine.frame(1.0 / 60);
    qb::OffscreenTarget target;
    ASSERT_TRUE(target.resize(kW, kH));
    for (int frame = 0; frame < 2; ++frame) {
        target.bind();
        setOddState();
        renderer.drawFrame(kW, kH, true);
        expectOddState(target.framebuffer());
        EXPECT_GT(renderer.lastStats().shadowCasters + frame, 0) << "the map is drawn the first frame";
        const glm::ivec2 red = pixelOf(engine, {-2.5f, 2.0f, 0.0f}, kW, kH);
        const glm::ivec2 ground = pixelOf(engine, {0.0f, 0.0f, -4.0f}, kW, kH);
        EXPECT_TRUE(reddish(pixel(target, red.x, red.y))) << "frame " << frame;
        EXPECT_TRUE(greenish(pixel(target, ground.x, ground.y))) << "frame " << frame;
    }
}

TEST_F(RenderPasses, APassStateLastsForItsScope) {
    QB_REQUIRE_GL();
    qb::OffscreenTarget target;
    ASSERT_TRUE(target.resize(kW, kH));
    glViewport(0, 0, kW, kH);
    setOddState();
    {
        qb::PassState::Want want;
        want.depthWrite = false;
        want.blend = qb::PassState::Blend::Add;
        const qb::PassState outer(want);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_LEQUAL);
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
        EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
        EXPECT_EQ(integer(GL_FRONT_FACE), GL_CW);
        EXPECT_EQ(integer(GL_BLEND_DST_RGB), GL_ONE);
        {
            qb::PassState::Want inner;
            inner.cull = GL_BACK;
            inner.offsetFactor = 2.0f;
            inner.nearest = true;
            const qb::PassState state(inner);
            GLfloat range[2] = {};
            glGetFloatv(GL_DEPTH_RANGE, range);
            EXPECT_FLOAT_EQ(range[0], 0.0f);
            EXPECT_LT(range[1], 0.001f) << "squeezed in front of everything drawn before";
            glBindFramebuffer(GL_FRAMEBUFFER, 0);   // drawing elsewhere, as the shadow pass does
            glViewport(0, 0, 16, 16);
            EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
            EXPECT_EQ(integer(GL_CULL_FACE_MODE), GL_BACK);
            EXPECT_FALSE(glIsEnabled(GL_BLEND));
        }
        // The outer pass's state is back, and where it drew.
        EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(integer(GL_BLEND_DST_RGB), GL_ONE);
        EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING), static_cast<GLint>(target.framebuffer()));
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], kW);
        EXPECT_EQ(viewport[3], kH);
        GLfloat range[2] = {};
        glGetFloatv(GL_DEPTH_RANGE, range);
        EXPECT_FLOAT_EQ(range[1], 1.0f) << "the whole depth range back";
    }
    expectOddState(target.framebuffer());
}

}  // namespace

TEST(DrawBatches, ABatchReachesAsFarAsItsFarthestInstance) {
    qb::Engine e;
    auto& cam = e.createObject("Camera");
    cam.transform().setPosition({0, 1, 0});
    cam.add<qb::Camera>().farClip = 400;
    for (float z : {5.0f, 30.0f, 12.0f}) {
        auto& o = e.createObject("Crate");
        o.transform().setPosition({0, 1, z});
        addMesh(o, qb::MeshShape::Box, glm::vec3(1), {1, 1, 1, 1});
    }
    const qb::SceneView view = qb::collectScene(e, 0.5625f);
    qb::DrawListInput in;
    in.screenHeight = 960;
    const qb::DrawLists lists = qb::buildDrawLists(view, in);
    float farthest = 0.0f;
    size_t crates = 0;
    for (const qb::Batch& b : lists.opaque) {
        farthest = std::max(farthest, b.reach);
        crates += b.count;
    }
    ASSERT_EQ(crates, 3u);
    // The far crate's centre and at least half its box, at most its half diagonal.
    EXPECT_GE(farthest, 30.5f);
    EXPECT_LE(farthest, 30.0f + 0.5f * std::sqrt(3.0f) + 0.01f);
    EXPECT_LT(farthest, qb::kFogStart);   // so all of it is drawn without the haze
}

}  // namespace rendertest
