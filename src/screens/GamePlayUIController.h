#pragma once
// GamePlayUIController: the screen of the gameplay scene. The level label, the pre-match
// counter that paces the start of every match, the catch and time displays, the completion and
// failure panels, and the buttons that leave a match (next level, retry, back, the two rewarded
// ad offers). Every way out loads "GamePlay" afresh through the SceneController.
//
// Recipe (the gameplay scene builder): add it to the HUD's root, set every reference below,
// bind the buttons to the operations (OnNextLevel, OnRestart, OnBack, OnWatchAdForDoubleReward,
// OnWatchAd). The match controller calls UpdateMainValues, StartCounter, OnGameCompletion and
// OnGameFailure; the objectives, the timer and the gold pickup call the Update* displays.
//
// Pre-match counter (game time after StartCounter):
//   Hide: 0 s the match runs (OnCounterBetween), catch panel hidden, time panel centred;
//         5 s the seekers are released (OnCounterComplete). No digits shown.
//   Seek: 0 s camera view angle 20; 1, 2, 3 s "3", "2", "1"; 4 s the objective line shows,
//         the digits clear, view angle 60, OnCounterBetween then OnCounterComplete.
// Results: completion sound at once, the completion panel 3 s later with the match's gold;
// failure sound and panel at once.
//
// Limits: every call to another behaviour tests its Instance first and skips when absent.
// The game time scale freezes the counter and the delayed completion panel (settings panel).
// The skin panel and the settings panel live on this behaviour too; they are added with them.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/UI.h"

class GamePlayUIController : public qb::Behaviour {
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

    // --- skin panel fields: added with the skin panel ---
    // --- settings panel fields (SettingsPanel, switch images and sprites): added with it ---

    static constexpr const char* kGamePlayScene = "GamePlay";
    static constexpr int kCounterStart = 4;              // givenTime at the counter's start
    static constexpr double kCompletionPanelDelay = 3.0; // game seconds
    static constexpr int kDoubleRewardGold = 10;
    static constexpr float kSeekCountViewAngle = 20.0f;  // degrees, during the 3-2-1
    static constexpr float kSeekPlayViewAngle = 60.0f;   // degrees, once the match runs

    // "LEVEL " + the current level number.
    void UpdateMainValues();
    // Shows the HUD and starts the pre-match counter.
    void StartCounter();
    // CurrentCatches + " / " + TotalCatches.
    void UpdateCatches(int CurrentCatches, int TotalCatches);
    void UpdateRemainingTime(const std::string& TotalRemainingTime);
    // Completion: sounds now, the completion panel after 3 s. `Cash` is not used.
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
    // --- settings panel buttons (OnSettings, OnCancel, ...): added with the settings panel ---

    // Rewarded-ad handlers, run by the ad controller's reward event.
    void OnWatchAdSuccessForDoubleReward();
    void OnWatchAdSuccess();

    // The pre-match counter.
    qb::Routine Counter();
    // The completion panel (a delayed call, 3 s after OnGameCompletion).
    void ShowScreen();

    GamePlayUIController();
    void onCreate() override;
    void onDisable() override;

private:
    void loadGamePlay();
    void clickSound();
    void raiseLevel();

    int givenTime = kCounterStart;   // the count still to go
};
