// The shop's turning preview: it turns on real time, also while the game's time stands still
// (the shop is a menu), starts over facing the player each time it shows again, and wears the
// chosen skin in the next frame.
#include <gtest/gtest.h>

#include <cmath>

#include "content/DesignData.h"
#include "economy/SkinController.h"
#include "platform/components/MeshRenderer.h"
#include "screens/ScreenTuning.h"
#include "screens/SkinPreview.h"
#include "skinpanel_fixture.h"

namespace panels_test {
namespace {

class SkinPreviewTest : public PanelsTest {
protected:
    void build() {
        load();
        figure = &engine.createObject("Figure");
        body = &figure->add<qb::MeshRenderer>();
        holder = &engine.createObject("Preview");
        preview = &holder->add<SkinPreview>();
        preview->Figure = figure;
        preview->Body = body;
        frames(1);
    }
    // Degrees from `a` to `b` the short way round.
    static float apart(float a, float b) { return std::abs(std::remainder(b - a, 360.0f)); }

    qb::GameObject* figure = nullptr;
    qb::MeshRenderer* body = nullptr;
    qb::GameObject* holder = nullptr;
    SkinPreview* preview = nullptr;
};

TEST_F(SkinPreviewTest, TurnsOnRealTimeWhileTheGameStandsStillAndStartsOverWhenShownAgain) {
    build();
    const float first = preview->Facing();
    EXPECT_LT(apart(first, -30.0f), 0.01f) << "turned a little to its left";
    EXPECT_LT(apart(figure->transform().localEulerAngles().y, 180.0f + first), 0.01f) << "facing the player";
    engine.setTimeScale(0.0f);
    frames(90);   // a second and a half
    EXPECT_NEAR(apart(first, preview->Facing()), 1.5f * screenTuning().shopPreview.degreesPerSecond, 0.5f);
    EXPECT_LT(apart(figure->transform().localEulerAngles().y, 180.0f + preview->Facing()), 0.01f);
    engine.setTimeScale(1.0f);

    holder->setActive(false);
    frames(10);
    holder->setActive(true);
    frames(1);
    EXPECT_LT(apart(preview->Facing(), first), 0.01f);
}

TEST_F(SkinPreviewTest, WearsTheChosenSkinInTheNextFrame) {
    build();
    SkinController::Instance->matIndexing = {0};   // as the game paints its characters
    frames(1);
    const std::vector<std::string> skins = SkinTextureNames();
    EXPECT_EQ(body->material().texture("_MainTex"), skins[0]);
    SkinController::Instance->OnSkinSelect(3);
    frames(1);
    EXPECT_EQ(body->material().texture("_MainTex"), skins[3]);
}

}  // namespace
}  // namespace panels_test
