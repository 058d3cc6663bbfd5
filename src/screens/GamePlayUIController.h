#pragma once
// GamePlayUIController: the screen of the gameplay scene. The level label, the pre-match
// counter that paces the start of every match, the catch and time displays, the completion and
// failure panels, and the buttons that leave a match (next level, retry, back, the two rewarded
// ad offers). Every way out loads "GamePlay" afresh through the SceneController.
//
// Recipe (the gameplay scene builder): add it to the HUD's root, set every reference below,
// bind the buttons to the operations (OnNextLevel, OnRestart, OnBack, OnWatchAdForDoubleReward,
// OnWatchAd, the shop's OnSkinPanelOpen/Close, OnSkinSelect(n), OnSkinPurchase(n), the settings
// panel's OnSettings, OnCancel, SoundButtonClick, VibrationButtonClick, OnRateUs). When created
// it hears the match's news (MatchNews.h) as the screen: the level number (UpdateMainValues), the
// set-up (StartCounter), the result (OnGameCompletion, OnGameFailure), the countdown and the
// catch counter (the Update* displays); and the gold the player's seeker takes (PickupNews.h).
//
// Pre-match counter (game time after StartCounter; N is ScreenTuning::counterStart, 4 as
// shipped, and the view angles are CameraTuning's, 20 and 60 as shipped):
//   Hide: 0 s the match runs (OnCounterBetween), catch panel hidden, time panel centred;
//         N + 1 s the seekers are released (OnCounterComplete). No digits shown.
//   Seek: 0 s camera view angle seekCountViewAngle; 1, 2 ... N - 1 s "N - 1" down to "1"; N s
//         the objective line shows, the digits clear, view angle seekPlayViewAngle,
//         OnCounterBetween then OnCounterComplete.
// Results: completion sound at once, the completion panel completionPanelDelay later with the
// match's gold; failure sound and panel at once.
//
// Reward offers (RewardOffers.h): one watched ad pays one reward, once, for the offer tapped
// last; disabling the screen takes out every entry of both.
//
// The skin panel (the shop, SkinPanel.cpp) and the settings panel (SettingsPanel.cpp) live on
// this behaviour too; their recipes are with their operations below.
//
// Limits: every call to another behaviour tests its Instance first and skips when absent.
// The game time scale freezes the counter and the delayed completion panel (settings panel).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/UI.h"
#include "screens/ShopEntries.h"

class GamePlayUIController : public qb::Component {
public:
    // The single instance; set when the behaviour is created.
    static qb::Handle<GamePlayUIController> Instance;

    // --- match HUD and result screens (authored references) ---
    qb::Handle<qb::UIRect> RemainingPanel;               // catch display panel; hidden for Hide
    qb::Handle<qb::UIRect> TimePanel;                    // time display panel; centred for Hide
    qb::Handle<qb::UIText> CaughtPersons;                // "count / total"
    qb::Handle<qb::UIText> RemainingTime;                // "mm : ss"
    qb::Handle<qb::UIText> levelDetailsText;             // the objective line
    qb::Handle<qb::GameObject> levelDetailsTextOParent;  // holder of the objective line
    qb::Handle<qb::GameObject> gameplayHUD;              // in-match HUD; shown by StartCounter
    qb::Handle<qb::UIText> LevelNumberText;              // "LEVEL N"
    qb::Handle<qb::UIText> pauseText;                    // the Seek count digits
    qb::Handle<qb::GameObject> GameCompletionPanel;
    qb::Handle<qb::UIText> GoldText;                     // gold figure
    qb::Handle<qb::UIText> gameFailedText;               // failure message
    qb::Handle<qb::GameObject> GameFailurePanel;

    // --- skin panel (authored references) ---
    // Entry i of SkinUIContentHolder is skin i, laid out as ShopEntries.h describes.
    qb::Handle<qb::GameObject> SkinPanel;               // the sliding panel; carries a qb::UIRect
    qb::Handle<qb::GameObject> LockedSkinPanel;         // message: a locked skin has been bought
    qb::Handle<qb::GameObject> InsufficientCashPanel;   // message: the gold is below the price
    qb::Handle<qb::GameObject> SkinUIContentHolder;     // parent of the skin entries

    // --- settings panel (authored references) ---
    qb::Handle<qb::GameObject> SettingsPanel;           // active while open
    qb::Handle<qb::UIImage> SoundButtonImage;           // picture of the sound switch
    qb::Handle<qb::UIImage> VibrationButtonImage;       // picture of the vibration switch
    std::string soundOn;                                // sprite names of the switch pictures
    std::string soundOff;
    std::string vibrateOn;
    std::string vibrateOff;

    static constexpr const char* kGamePlayScene = "GamePlay";
    static constexpr const char* kStoreDetailsPath = "/store/apps/details";

    // "LEVEL " + the current level number.
    void UpdateMainValues();
    // Shows the HUD and starts the pre-match counter.
    void StartCounter();
    // CurrentCatches + " / " + TotalCatches.
    void UpdateCatches(int CurrentCatches, int TotalCatches);
    void UpdateRemainingTime(const std::string& TotalRemainingTime);
    // Completion: sounds now, the completion panel after completionPanelDelay. `Cash` is not used.
    void OnGameCompletion(int Cash);
    // Failure: sounds, message and failure panel at once.
    void OnGameFailure();
    // The value cut to a whole number; "0" in front when that is a single character.
    void UpdateGoldValue(float goldVal);

    // Buttons.
    void OnNextLevel();
    void OnRestart();
    void OnBack();
    void OnWatchAdForDoubleReward();
    void OnWatchAd();

    // Skin panel buttons. Open: refresh the entries, slide the panel to skinPanelOpenHeight, swipe
    // sound. Close: swipe sound, slide it to height 0. Select: wear the skin, buying it first
    // when it is locked (enough gold: the price is taken, the lock cleared, LockedSkinPanel shown;
    // too little: InsufficientCashPanel shown). Purchase: unlock it without taking gold when the
    // balance reaches the price. A number without an entry is refused with a log line.
    void OnSkinPanelOpen();
    void OnSkinPanelClose();
    void OnSkinSelect(int skinNumber);
    void OnSkinPurchase(int skinNumber);

    // What each shop entry shows, in skin-number order (for the driver's dump and tools).
    using SkinEntryView = ShopEntryView;
    std::vector<SkinEntryView> SkinEntries() const;

    // Settings panel buttons. Open: panel shown, pictures refreshed, click, game time frozen
    // (time scale 0). Close: panel hidden, click, time scale 1. The switches toggle the stored
    // setting, refresh the pictures and click (after the change, so switching sound off clicks
    // silently). Rate us: opens the store's app-details page; game time is not touched.
    void OnSettings();
    void OnCancel();
    void SoundButtonClick();
    void VibrationButtonClick();
    void OnRateUs();
    // The switch pictures from the stored settings (the vibration one only with a Vibrations).
    void UpdateSettingsPanelValues();
    // "https://" + host + "/store/apps/details?id=" + the identifier, percent-encoded.
    static std::string StorePageAddress(const std::string& host, const std::string& identifier);

    // Rewarded-ad handlers, run by the ad controller's reward event.
    void OnWatchAdSuccessForDoubleReward();
    void OnWatchAdSuccess();

    // The pre-match counter.
    qb::Routine Counter();
    // The completion panel (a delayed call, completionPanelDelay after OnGameCompletion).
    void ShowScreen();

    GamePlayUIController();
    void onCreate() override;
    void onDisable() override;

private:
    void hearTheNews();
    void loadGamePlay();
    void clickSound();
    void raiseLevel();

    // Skin panel (SkinPanel.cpp).
    void UpdateSkinValues();
    qb::GameObject* skinEntry(int skinNumber) const;
    // The entry's price; nullopt (with a log line) when its text is not a whole number.
    std::optional<int> skinPrice(int skinNumber) const;
    int goldBalance() const;

    int givenTime = 0;   // the count still to go (ScreenTuning::counterStart at the counter's start)
    mutable ShopEntries shopEntries_;   // the shop's entries, read and shown
};
