// The scene loader: the loading screen's timings with and without a bar, the references it
// finds after every load, and its single instance.
#include "SceneFixture.h"
#include "screens/LoadController.h"
#include "screens/LoadingController.h"

using namespace screens_test;

namespace {

TEST_F(SceneTest, TheBootSceneFindsItsLoadingScreenItemsAndBar) {
    boot();
    SceneController* sc = SceneController::Instance.get();
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->LoadingScreen.get(), taggedImage("LoadingScreen"));
    EXPECT_EQ(sc->LoadingBar.get(), taggedImage("LoadingBar"));
    ASSERT_TRUE(sc->LoadingItems);
    EXPECT_EQ(sc->LoadingItems->name, "LoadingItems") << "the first child, not any child";
    EXPECT_FALSE(sc->LoadingScreen->enabled()) << "nothing is shown before a change is asked for";
    EXPECT_EQ(engine.service<qb::Analytics>().initialisations(), 1);
}

TEST_F(SceneTest, WithABarTheSceneIsRequestedAtTheEndOfTheFrameTheBarIsFull) {
    boot();
    // Frames of 1/8 s: the bar gains exactly 0.25 per step.
    const double frameTime = 0.125;
    requestInNextFrame("GamePlay", frameTime);
    SceneController* sc = SceneController::Instance.get();
    EXPECT_TRUE(sc->LoadingScreen->enabled());
    EXPECT_TRUE(sc->LoadingItems->activeSelf());
    EXPECT_TRUE(sc->LoadingBar->enabled());
    // The request frame's step, then one after the end of each frame.
    std::vector<float> fills{sc->LoadingBar->fillAmount};
    for (int i = 0; i < 3; ++i) {
        frame(frameTime);
        fills.push_back(sc->LoadingBar->fillAmount);
    }
    EXPECT_EQ(fills, (std::vector<float>{0.5f, 0.75f, 1.0f, 1.0f}))
        << "each end of frame adds a step before waiting again";
    EXPECT_EQ(scenes(), std::vector<std::string>{"Loading"}) << "the full bar is only checked at the end of its frame";
    frame(frameTime);
    EXPECT_EQ(scenes(), std::vector<std::string>{"GamePlay"});
    EXPECT_EQ(built["GamePlay"], 1);
}

TEST_F(SceneTest, AtSixtyFramesASecondTheBarTakesAboutHalfASecond) {
    boot();
    requestInNextFrame("GamePlay");
    int frames = 1;
    while (scenes() != std::vector<std::string>{"GamePlay"} && frames < 200) {
        frame();
        ++frames;
    }
    // 2 x 1/60 per step: 30 steps fill the bar, and the load comes a frame later.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);
}

TEST_F(SceneTest, ALongFrameFillsTheBarInFewerStepsButStillWaitsForTheEndOfFrame) {
    boot();
    requestInNextFrame("GamePlay", 0.3);   // fill 0.6 after the request frame's step
    EXPECT_FLOAT_EQ(SceneController::Instance->LoadingBar->fillAmount, 1.2f);
    EXPECT_EQ(scenes(), std::vector<std::string>{"Loading"});
    frame(0.3);   // the full bar is seen at this frame's end, which asks for the scene
    EXPECT_EQ(scenes(), std::vector<std::string>{"Loading"});
    frame(0.3);
    EXPECT_EQ(scenes(), std::vector<std::string>{"GamePlay"});
}

TEST_F(SceneTest, WithoutABarTheSceneIsRequestedAfterPointThreeSecondsOfGameTime) {
    bootHasBar = false;
    boot();
    ASSERT_FALSE(SceneController::Instance->LoadingBar);
    requestInNextFrame("GamePlay");
    EXPECT_TRUE(SceneController::Instance->LoadingScreen->enabled());
    EXPECT_TRUE(SceneController::Instance->LoadingItems->activeSelf());
    frames(17);   // 0.2833 s after the request
    EXPECT_EQ(scenes(), std::vector<std::string>{"Loading"});
    frame();      // 0.3 s: the wait ends and asks for the scene
    EXPECT_EQ(scenes(), std::vector<std::string>{"Loading"});
    frame();      // loaded in the scene phase of the frame after
    EXPECT_EQ(scenes(), std::vector<std::string>{"GamePlay"});
}

TEST_F(SceneTest, FrozenGameTimeHoldsBothWaysUntilTheScaleIsBack) {
    for (bool bar : {true, false}) {
        bootHasBar = bar;
        boot();
        engine.setTimeScale(0.0f);
        requestInNextFrame("Bare");
        frames(120);
        EXPECT_EQ(scenes(), std::vector<std::string>{"Loading"}) << (bar ? "bar" : "no bar");
        if (bar) {
            EXPECT_EQ(SceneController::Instance->LoadingBar->fillAmount, 0.0f);
        }
        engine.setTimeScale(1.0f);
        frames(40);
        EXPECT_EQ(scenes(), std::vector<std::string>{"Bare"}) << (bar ? "bar" : "no bar");
    }
}

TEST_F(SceneTest, ALaterSceneUsesItsOwnLoadingScreenAndAStaleBarCountsAsAbsent) {
    boot();
    requestInNextFrame("GamePlay");
    frames(40);
    ASSERT_EQ(scenes(), std::vector<std::string>{"GamePlay"});
    SceneController* sc = SceneController::Instance.get();
    ASSERT_NE(sc, nullptr) << "the scene loader survives the replacing load";
    EXPECT_EQ(sc->LoadingScreen.get(), taggedImage("LoadingScreen"));
    EXPECT_EQ(sc->LoadingBar.get(), taggedImage("LoadingBar"));

    // A level beside it: the references are refreshed and find the gameplay scene's again.
    qb::UIImage* gameplayScreen = sc->LoadingScreen.get();
    engine.scenes().load("Level1", qb::LoadMode::Additive);
    frame();
    EXPECT_EQ(sc->LoadingScreen.get(), gameplayScreen);
    EXPECT_TRUE(sc->LoadingBar);

    // "NoBar" has a loading screen only: the gameplay bar, destroyed with its scene, is absent,
    // so the next change takes the 0.3 s way.
    requestInNextFrame("NoBar");
    frames(40);
    ASSERT_EQ(scenes(), std::vector<std::string>{"NoBar"});
    EXPECT_FALSE(sc->LoadingBar);
    EXPECT_TRUE(sc->LoadingScreen);
    requestInNextFrame("Bare");
    frames(18);
    EXPECT_EQ(scenes(), std::vector<std::string>{"NoBar"});
    frame();
    EXPECT_EQ(scenes(), std::vector<std::string>{"Bare"});

    // A scene without any loading objects: all three absent, and the change still happens.
    EXPECT_FALSE(sc->LoadingScreen);
    EXPECT_FALSE(sc->LoadingItems);
    requestInNextFrame("GamePlay");
    frames(19);
    EXPECT_EQ(scenes(), std::vector<std::string>{"GamePlay"});
}

TEST_F(SceneTest, RequestsAreNotMergedEachOneLoadsItsScene) {
    boot();
    trigger().action = [] {
        SceneController::Instance->LoadScene("GamePlay");
        SceneController::Instance->LoadScene("GamePlay");
    };
    frames(60);
    EXPECT_EQ(built["GamePlay"], 2) << "both routines run to their end";
    EXPECT_EQ(scenes(), std::vector<std::string>{"GamePlay"});
}

TEST_F(SceneTest, ASecondSceneControllerRemovesItselfAndAnalyticsStartsOnce) {
    boot();
    SceneController* first = SceneController::Instance.get();
    requestInNextFrame("Other");
    frames(40);
    ASSERT_EQ(scenes(), std::vector<std::string>{"Other"});
    EXPECT_EQ(SceneController::Instance.get(), first);
    qb::GameObject* second = nullptr;
    for (const auto& o : engine.objects())
        if (!o->isDestroyed() && o->name == "SecondServices") second = o.get();
    ASSERT_NE(second, nullptr) << "only the behaviour goes, its object stays";
    EXPECT_EQ(second->get<SceneController>(), nullptr);
    EXPECT_EQ(engine.service<qb::Analytics>().initialisations(), 1);
    // The first keeps serving, with the new scene's loading screen.
    EXPECT_EQ(first->LoadingScreen.get(), taggedImage("LoadingScreen"));
    requestInNextFrame("GamePlay");
    frames(19);
    EXPECT_EQ(scenes(), std::vector<std::string>{"GamePlay"});
    EXPECT_EQ(built["GamePlay"], 1);
}

TEST_F(SceneTest, TheBootTriggerMovesOnToTheGameplayScene) {
    bootExtra = [](qb::Engine& e) { e.createObject("Trigger").add<LoadingController>(); };
    boot();
    // Started in the boot scene's first frame: the boot loading screen shows at once.
    EXPECT_TRUE(SceneController::Instance->LoadingScreen->enabled());
    EXPECT_TRUE(SceneController::Instance->LoadingBar->enabled());
    frames(35);
    EXPECT_EQ(scenes(), std::vector<std::string>{"GamePlay"});
    EXPECT_EQ(built["GamePlay"], 1);
}

TEST_F(SceneTest, TheDemoLoaderWaitsThreeSecondsThenLoadsInTheBackground) {
    engine.scenes().registerScene("DemoGlobalMap", [](qb::Engine& e) {
        e.createObject("MapRoot").add<BuiltCounter>().scene = "DemoGlobalMap";
    });
    bootExtra = [](qb::Engine& e) { e.createObject("Boot").add<LoadController>(); };
    boot();
    frames(179);   // just under 3 s after the start
    EXPECT_EQ(built["DemoGlobalMap"], 0);
    frames(30);    // activation held at 0.9, then allowed: the scene comes within a few frames
    EXPECT_EQ(built["DemoGlobalMap"], 1);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"Loading", "DemoGlobalMap"}));
}

}  // namespace
