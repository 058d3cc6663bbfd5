// The gameplay scene's shop and settings panel as built: every control bound, the entries laid
// out as the screen reads them, the pictures in the texture library; and the boot scene's ad and
// reminder services. Then a few presses through the real controls.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "characters/Roles.h"
#include "content/DesignData.h"
#include "economy/GoldController.h"
#include "economy/SkinController.h"
#include "match/GameController.h"
#include "platform/render/TextureLibrary.h"
#include "platform/services/App.h"
#include "screens/GamePlayUIController.h"
#include "services/AppOpenAdLauncher.h"
#include "services/MaxMediationController.h"
#include "services/MobileNotificationManager.h"

namespace {

using content_test::ContentTest;
using content_test::shippedLevels;

// Checks the loading and gameplay scenes in two states. Tests that call built() look at the
// objects straight after their creation calls, before any frame, and so see the starting state of
// panels, buttons and images. Tests that call boot() run the game from the loading scene into a
// level, press the bound controls and read the result from the screen, the preferences and the
// engine. Controls are found by name, or by name and skin number, with inactive ones included.
class GamePlayPanels : public ContentTest {
protected:
    // Needs buildGamePlay() or boot() first, since it dereferences the instance without a check.
    GamePlayUIController& screen() { return *GamePlayUIController::Instance.get(); }
    void buildGamePlay() {
        // The lambda adapts the builder, which also wants the levels, to the engine-only signature
        // that built() takes.
        built([](qb::Engine& e) { buildGamePlayScene(e, shippedLevels()); });
    }
    // The control bound to number n, as the driver's "press SkinSelect n" finds it.
    qb::Button* numbered(const std::string& name, int n) {
        // Inactive buttons must be searched too: a skin's purchase button is switched off while
        // there is no gold for it.
        for (qb::Button* b : engine.findComponents<qb::Button>(true))
            if (b->control == name && b->arg == n) return b;
        return nullptr;
    }
    void press(const std::string& name) {
        qb::Button* b = control(name);
        // Leaves only press() when the control is missing, so the test itself carries on and its
        // later checks may fail as well.
        ASSERT_NE(b, nullptr) << name;
        b->press();
    }
};

TEST_F(GamePlayPanels, LoadingHoldsTheAdAndReminderServicesAsRootsThatOutliveIt) {
    built(buildLoadingScene);
    for (const char* name : {"MaxMediationController", "AppOpenAdLauncher", "MobileNotificationManager"}) {
        // one() gives null for duplicates as well as for a missing object, so this also proves
        // that each service was made once.
        qb::GameObject* o = one(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->parent(), nullptr) << name;
    }
    EXPECT_NE(one("MaxMediationController")->get<MaxMediationController>(), nullptr);
    EXPECT_NE(one("AppOpenAdLauncher")->get<AppOpenAdLauncher>(), nullptr);
    EXPECT_NE(one("MobileNotificationManager")->get<MobileNotificationManager>(), nullptr);
}

TEST_F(GamePlayPanels, TheServicesSurviveTheMoveToTheGameplayScene) {
    boot();
    EXPECT_TRUE(MaxMediationController::Instance);
    EXPECT_TRUE(AppOpenAdLauncher::Instance);
    EXPECT_TRUE(MobileNotificationManager::Instance);
    // By now the level scene has come, so the services must be in the survivor scene and not in
    // the one that created them.
    for (const char* name : {"MaxMediationController", "AppOpenAdLauncher", "MobileNotificationManager"})
        EXPECT_EQ(one(name)->scene(), qb::Engine::kSurvivorScene) << name;
}

TEST_F(GamePlayPanels, EveryControlIsBoundAndEveryEntryHasBoth) {
    buildGamePlay();
    for (const char* name : {"Settings", "Cancel", "Sound", "Vibration", "RateUs", "SkinPanelOpen", "SkinPanelClose"}) {
        qb::Button* b = control(name);
        ASSERT_NE(b, nullptr) << name;
        // Controls without a number use `action`, while those made per skin use `intAction` with
        // the skin number in `arg`.
        EXPECT_TRUE(b->action) << name;
    }
    for (int n = 0; n < kSkinCount; ++n)
        for (const char* name : {"SkinSelect", "SkinPurchase"}) {
            qb::Button* b = numbered(name, n);
            ASSERT_NE(b, nullptr) << name << " " << n;
            EXPECT_TRUE(b->intAction) << name << " " << n;
        }
    // The preferences start in a fresh folder, so there is no gold. Selecting stays possible,
    // because that button is the entry itself.
    EXPECT_FALSE(numbered("SkinPurchase", 3)->gameObject().activeSelf()) << "an unlock without gold stays off screen";
    EXPECT_TRUE(numbered("SkinSelect", 3)->gameObject().activeSelf());
}

TEST_F(GamePlayPanels, TheShopIsShutWithItsEntriesInSkinOrderAndItsPricesFromTheCatalogue) {
    buildGamePlay();
    GamePlayUIController& s = screen();
    ASSERT_TRUE(s.SkinPanel && s.LockedSkinPanel && s.InsufficientCashPanel && s.SkinUIContentHolder);
    ASSERT_NE(s.SkinPanel->get<qb::UIRect>(), nullptr);
    // The shop is shut by giving its panel no size, not by switching the panel off, so activeSelf
    // would not tell here.
    EXPECT_EQ(s.SkinPanel->get<qb::UIRect>()->size, glm::vec2(0, 0)) << "shut as built";
    EXPECT_FALSE(s.LockedSkinPanel->activeSelf());
    EXPECT_FALSE(s.InsufficientCashPanel->activeSelf());

    qb::GameObject& holder = *s.SkinUIContentHolder;
    ASSERT_EQ(holder.childCount(), static_cast<size_t>(kSkinCount));
    for (int i = 0; i < kSkinCount; ++i) {
        qb::GameObject& entry = *holder.child(static_cast<size_t>(i));
        // The screen reads entries by position, so child i has to be skin i.
        EXPECT_EQ(&numbered("SkinSelect", i)->gameObject(), &entry) << "entry " << i << " is its own skin's control";
        ASSERT_GE(entry.childCount(), 3u);
        // The order of an entry's children is fixed: child 1 is the price tag with its text as
        // first child, child 2 the selection mark. Inserting a child before them breaks this.
        qb::GameObject& tag = *entry.child(1);
        ASSERT_NE(tag.get<qb::UIImage>(), nullptr) << i;
        ASSERT_NE(tag.child(0), nullptr);
        ASSERT_NE(tag.child(0)->get<qb::UIText>(), nullptr) << i;
        EXPECT_EQ(tag.child(0)->get<qb::UIText>()->text, std::to_string(SkinCatalog()[static_cast<size_t>(i)].price));
        EXPECT_FALSE(entry.child(2)->activeSelf()) << "the selection mark waits for the first refresh";
        // Anchored to the panel: a shut panel leaves every entry without height.
        const qb::UIRect& r = *entry.get<qb::UIRect>();
        EXPECT_LT(r.anchorMin.y, r.anchorMax.y);
        EXPECT_EQ(r.size.y, 0.0f);
    }
}

TEST_F(GamePlayPanels, TheSettingsPanelIsClosedAndItsPicturesExist) {
    buildGamePlay();
    GamePlayUIController& s = screen();
    ASSERT_TRUE(s.SettingsPanel && s.SoundButtonImage && s.VibrationButtonImage);
    EXPECT_FALSE(s.SettingsPanel->activeSelf());
    // With equal pictures a press on the switch would show no change.
    EXPECT_NE(s.soundOn, s.soundOff);
    EXPECT_NE(s.vibrateOn, s.vibrateOff);
    auto& textures = engine.service<qb::TextureLibrary>();
    for (const std::string& sprite : {s.soundOn, s.soundOff, s.vibrateOn, s.vibrateOff})
        EXPECT_TRUE(textures.has(sprite)) << sprite << " would draw as a plain square";
    for (const SkinEntry& skin : SkinCatalog()) EXPECT_TRUE(textures.has(skin.texture)) << skin.texture;

    ASSERT_TRUE(SkinController::Instance);
    EXPECT_EQ(SkinController::Instance->PlayerSkinList.size(), static_cast<size_t>(kSkinCount));
    GameController& game = *GameController::Instance.get();
    // The order counts: first the body of the seeker, then that of the controllable agent.
    ASSERT_EQ(SkinController::Instance->PlayerSkinHolderList.size(), 2u);
    EXPECT_EQ(SkinController::Instance->PlayerSkinHolderList[0].get(), parts::bodyMesh(*game._Player));
    EXPECT_EQ(SkinController::Instance->PlayerSkinHolderList[1].get(), parts::bodyMesh(*game._ControllableAgent));
}

TEST_F(GamePlayPanels, ChoosingASkinWithExactlyEnoughGoldBuysAndPaintsIt) {
    const int price = SkinCatalog()[4].price;
    // Stored before boot() so that the game starts with it. Having exactly the price, 18, tests
    // the limit: the purchase must go through and leave 0.
    prefs->setInt("Gold", price);
    boot();
    qb::GameObject& content = *screen().SkinUIContentHolder->parent();
    EXPECT_FALSE(content.activeSelf()) << "a shut shop shows none of its labels";
    press("SkinPanelOpen");
    // 0.6 s are 36 frames, enough for the panel to grow to its full height of 1700. Closing gets
    // the same time below.
    seconds(0.6);
    EXPECT_FLOAT_EQ(screen().SkinPanel->get<qb::UIRect>()->size.y, 1700.0f);
    EXPECT_TRUE(content.activeSelf());
    ASSERT_NE(numbered("SkinSelect", 4), nullptr);
    // Selecting a skin that is still locked buys it, paints it and saves it in one press.
    numbered("SkinSelect", 4)->press();
    frames(1);
    EXPECT_EQ(GoldController::Instance->Gold(), 0);
    // The default of -1 tells a number that was never saved from skin 0.
    EXPECT_EQ(prefs->getInt("PlayerSkinNumber", -1), 4);
    EXPECT_TRUE(screen().LockedSkinPanel->activeSelf());
    EXPECT_EQ(parts::bodyMesh(*GameController::Instance->_Player)->material().texture("_MainTex"), "skin4");
    EXPECT_TRUE(screen().SkinUIContentHolder->child(4)->child(2)->activeSelf()) << "the mark moved to the new skin";
    // The message panel has its own button and must close without shutting the shop.
    press("LockedSkinOk");
    EXPECT_FALSE(screen().LockedSkinPanel->activeSelf());
    press("SkinPanelClose");
    seconds(0.6);
    EXPECT_FLOAT_EQ(screen().SkinPanel->get<qb::UIRect>()->size.y, 0.0f);
    EXPECT_FALSE(content.activeSelf());
}

TEST_F(GamePlayPanels, SettingsFreezeTheGameSwitchTheirPicturesAndRateUsOpensTheStore) {
    boot();
    press("Settings");
    EXPECT_TRUE(screen().SettingsPanel->activeSelf());
    // Time stands still from here on, so the presses below are checked without running a frame:
    // the pictures have to change within the press itself.
    EXPECT_EQ(engine.timeScale(), 0.0f);
    EXPECT_EQ(screen().SoundButtonImage->sprite, "speaker");
    press("Sound");
    EXPECT_EQ(screen().SoundButtonImage->sprite, "speakerOff");
    press("Vibration");
    EXPECT_EQ(screen().VibrationButtonImage->sprite, "cross");
    press("RateUs");
    const auto& urls = engine.service<qb::App>().openedUrls();
    // Stops the test unless exactly one address was opened, which also guards the access to the
    // first one.
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("/store/apps/details?id="), std::string::npos) << urls[0];
    press("Cancel");
    EXPECT_FALSE(screen().SettingsPanel->activeSelf());
    // Closing the panel must start time again, or the match would stay frozen.
    EXPECT_EQ(engine.timeScale(), 1.0f);
}

}  // namespace
