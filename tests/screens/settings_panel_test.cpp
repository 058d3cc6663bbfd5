// The settings panel: game time frozen while it is open, the two switches and their pictures,
// and the store page.
#include "platform/core/Routine.h"
#include "services/BuildSettings.h"
#include "skinpanel_fixture.h"

using namespace panels_test;

namespace {

// Counts whole seconds of game time, as the match countdown does.
class SecondCounter : public qb::Component {
public:
    int seconds = 0;
    void onStart() override { startRoutine(Count()); }
    // The wait runs on scaled game time: a time scale of 0 holds it in the middle of a second, and
    // the rest of that second is still due when the scale returns. The loop has no end of its own.
    qb::Routine Count() {
        for (;;) {
            co_await qb::waitSeconds(1.0);
            ++seconds;
        }
    }
};

TEST_F(PanelsTest, OpeningFreezesGameTimeAndClosingResumesItWhereItStood) {
    load();
    auto& counter = engine.createObject("Countdown").add<SecondCounter>();
    // Stops halfway through the second count on purpose, so that closing the panel can show
    // whether the elapsed half is kept.
    frames(90);   // 1.5 s
    ASSERT_EQ(counter.seconds, 1);
    // Compared exactly later on: at scale 0 a frame adds nothing at all, so there is no rounding
    // to allow for.
    const double frozenAt = engine.time();
    ui().OnSettings();
    EXPECT_TRUE(shown(ui().SettingsPanel));
    EXPECT_EQ(engine.timeScale(), 0.0f);
    frames(600);
    EXPECT_EQ(counter.seconds, 1);
    EXPECT_EQ(engine.time(), frozenAt);
    ui().OnCancel();
    EXPECT_FALSE(shown(ui().SettingsPanel));
    EXPECT_EQ(engine.timeScale(), 1.0f);
    // The open half second is 30 frames. After 29 it is just short, and the 3 that follow leave
    // room for the rounding of 1/60 steps.
    frames(29);
    EXPECT_EQ(counter.seconds, 1) << "the half second still to go";
    frames(3);
    EXPECT_EQ(counter.seconds, 2);
    // One click for opening the panel and one for closing it.
    EXPECT_EQ(plays(&Sounds::ClickSound), 2);
}

TEST_F(PanelsTest, ThePicturesShowTheStoredSettingsAlsoRightAfterAFreshInstall) {
    struct Row {
        const char* muted;    // stored "isMuted", nullptr for none
        const char* silent;   // stored "isSilent"
        const char* sound;    // picture
        const char* vibration;
    };
    load();
    // The store is not cleared between rows, so the row with nothing stored has to come first. The
    // last row shows that only an exact "T" switches something off: "t" and "true" both read as
    // on.
    for (Row row : {Row{nullptr, nullptr, "speaker", "vibrate"}, Row{"T", "F", "speakerOff", "vibrate"},
                    Row{"F", "T", "speaker", "vibrateOff"}, Row{"t", "true", "speaker", "vibrate"}}) {
        if (row.muted) prefs->setString("isMuted", row.muted);
        if (row.silent) prefs->setString("isSilent", row.silent);
        ui().OnSettings();
        EXPECT_EQ(ui().SoundButtonImage->sprite, row.sound) << (row.muted ? row.muted : "none");
        EXPECT_EQ(ui().VibrationButtonImage->sprite, row.vibration) << (row.silent ? row.silent : "none");
        ui().OnCancel();
    }
}

TEST_F(PanelsTest, SwitchingSoundOffSilencesTheMusicAtOnceAndClicksSilently) {
    load();
    ui().OnSettings();
    // The music has to be audible first, or the 0 expected below would prove nothing.
    ASSERT_EQ(volume(&Sounds::GameplayTitleTrack), 1.0f);
    ui().SoundButtonClick();
    EXPECT_EQ(prefs->getString("isMuted", ""), "T");
    EXPECT_EQ(volume(&Sounds::GameplayTitleTrack), 0.0f) << "although game time is frozen";
    // The setting is stored and applied before the click plays, so the click already follows the
    // new state: silent when switching off, audible when switching on.
    EXPECT_EQ(volume(&Sounds::ClickSound), 0.0f) << "the click after the change is silent";
    EXPECT_EQ(ui().SoundButtonImage->sprite, "speakerOff");
    ui().SoundButtonClick();   // two quick toggles: back where it was
    EXPECT_EQ(prefs->getString("isMuted", ""), "F");
    EXPECT_EQ(volume(&Sounds::ClickSound), 1.0f);
    EXPECT_EQ(ui().SoundButtonImage->sprite, "speaker");
    EXPECT_EQ(engine.timeScale(), 0.0f);
}

TEST_F(PanelsTest, SwitchingVibrationOnIsConfirmedByTheClicksVibration) {
    load();
    ui().OnSettings();                 // one click: 20 ms
    ui().VibrationButtonClick();       // off: no vibration with its click
    EXPECT_EQ(prefs->getString("isSilent", ""), "T");
    EXPECT_EQ(ui().VibrationButtonImage->sprite, "vibrateOff");
    ui().VibrationButtonClick();       // on: the click vibrates
    EXPECT_EQ(prefs->getString("isSilent", ""), "F");
    // Three clicks but two vibrations: opening the panel and switching on give 20 ms each, while
    // the click that switches off comes after the change and gives none.
    EXPECT_EQ(vibrations(), (std::vector<int>{20, 20}));
    EXPECT_EQ(plays(&Sounds::ClickSound), 3);
}

TEST_F(PanelsTest, WithoutTheSoundBehavioursTheSwitchesStillStoreTheirSettings) {
    load();
    engine.destroy(Sounds::Instance->gameObject());   // the services object holds both
    frames(1);
    // Starts from "T" so that the switch has to turn it into "F"; with nothing stored it would go
    // the other way.
    prefs->setString("isSilent", "T");
    // A value the controller does not use, so any write to the picture would show.
    ui().VibrationButtonImage->sprite = "untouched";
    ui().SoundButtonClick();
    ui().VibrationButtonClick();
    EXPECT_EQ(prefs->getString("isMuted", ""), "T");
    EXPECT_EQ(prefs->getString("isSilent", ""), "F");
    // This picture follows the stored setting and needs no Sounds, unlike the vibration picture,
    // which is left alone when Vibrations is absent.
    EXPECT_EQ(ui().SoundButtonImage->sprite, "speakerOff");
    EXPECT_EQ(ui().VibrationButtonImage->sprite, "untouched") << "no Vibrations: the picture stays";
}

TEST_F(PanelsTest, RateUsOpensTheStorePageWithTheIdentifierEscapedAndLeavesTimeFrozen) {
    load();
    ui().OnSettings();
    ui().OnRateUs();
    ASSERT_EQ(app->openedUrls().size(), 1u);
    EXPECT_EQ(app->openedUrls().back(),
              std::string("https://") + BuildSettings::kStoreWebHost + "/store/apps/details?id=com.quorbel.game");
    // Opening the store page does not close the panel's freeze; OnCancel is what brings the scale
    // back to 1.
    EXPECT_EQ(engine.timeScale(), 0.0f);
    struct Row {
        const char* identifier;
        const char* address;
    };
    // Letters, digits and - . _ ~ stay as they are, and everything else is escaped byte by byte: a
    // space becomes %20, and the two UTF-8 bytes C3 A9 become %C3%A9. Unescaped, an & would begin
    // another query parameter and a # would cut the identifier off.
    for (Row row : {Row{"com.quorbel.game", "https://play.google.com/store/apps/details?id=com.quorbel.game"},
                    Row{"com.a_b-c~d", "https://play.google.com/store/apps/details?id=com.a_b-c~d"},
                    Row{"a&b=c#d e", "https://play.google.com/store/apps/details?id=a%26b%3Dc%23d%20e"},
                    Row{"x/y?z+\xC3\xA9", "https://play.google.com/store/apps/details?id=x%2Fy%3Fz%2B%C3%A9"}})
        EXPECT_EQ(GamePlayUIController::StorePageAddress("play.google.com", row.identifier), row.address);
}

}  // namespace
