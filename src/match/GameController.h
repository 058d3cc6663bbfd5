#pragma once
// The match controller of the gameplay scene: the level number, the level scene, the set-up of
// a Hide or Seek match, and the single end of every match.
//
// Recipe (the gameplay scene's builder):
//     auto& gc = root.add<GameController>();
//     gc._Player = seeker; gc._AutoPlayer = aiSeeker; gc._ControllableAgent = controlled;
//     gc._Confetti = confetti; gc.Levels = {...};   // entry N for level N, entry 0 unused
// When created it registers Instance and loads "Level"+N beside the gameplay scene (in the
// background); when started it publishes the level number for the HUD's label. The Hide/Seek
// controls call OnHide()/OnSeek(); the HUD's pre-match counter calls OnCounterBetween()/
// OnCounterComplete(); the catch counter, the timer and the spike trap end the match with
// GameCompleted() or GameFailed(seconds). Other behaviours read GameMode and GameFunction
// through Instance. What the match does to the characters, the camera and the screen it
// publishes as MatchNews (MatchNews.h), in the order written there.
//
// The end-once rule: the first end that may decide sets GameMode = Pause, shows the result and
// sends the match's one analytics end event (complete or fail); later ends still stop what they
// stop but report nothing, and neither does an end before the match could be decided. Once
// OnCounterBetween has begun, an end decides whenever the match has not ended yet, even while
// a camera move holds Pause; HasMatchEnded() tells the camera not to set Play again afterwards.
//
// Limits: the level number is read from the preferences store on every use (never cached); a
// stored number outside 1..L reads as 1 (nothing is written back). A level scene that never
// loads leaves the set-up waiting for good. Only the first OnHide/OnSeek sets a match up.
#include <string>
#include <vector>

#include "match/GameTypes.h"
#include "match/LevelProperties.h"
#include "platform/components/ParticleEffect.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/services/Analytics.h"

class GameController : public qb::Component {
public:
    // The match controller; set when created.
    static qb::Handle<GameController> Instance;

    int AwardedCash = 0;                          // cash: the level's AwardedCash, copied at set-up
    Mode GameMode = Mode::Pause;                  // Play while the match runs; Pause before and after
    Function GameFunction = Function::Hide;       // the function of the current match; set at set-up
    qb::Handle<qb::GameObject> _Player;           // the seeker the player steers in Seek
    qb::Handle<qb::GameObject> _AutoPlayer;       // the AI seeker
    qb::Handle<qb::GameObject> _Agent;            // set at set-up: the crowd member replaced
    qb::Handle<qb::GameObject> _ControllableAgent;  // the character the player steers in Hide
    qb::Handle<qb::ParticleEffect> _Confetti;     // played once on completion
    std::vector<LevelProperties> Levels;          // entry N for level N; L = size - 1
    bool testing = false;                         // test-level mode
    int testingLevel = 1;                         // level number stored in test-level mode
    std::string sceneName;                        // scene loaded instead of "Level"+N in test-level mode

    // The player's level number (preferences key "LevelNumber"): 1 when none is stored or the
    // stored number lies outside 1..L.
    int CurrentlySelectedLevel() const;
    // Stores `value`; a value above L is replaced by a random level from 1 to L - 1 (1 when L is 1).
    // Values up to L, 0 and negatives included, are stored as given.
    void CurrentlySelectedLevel(int value);
    // The number stored under "LevelNumber" as it stands (1 when none is stored), even one the
    // level list cannot play.
    int StoredLevel() const;
    // L, the last level number: size of Levels - 1.
    int LastLevel() const { return static_cast<int>(Levels.size()) - 1; }

    void SetLevel(int index);      // stores the level number, then refreshes the HUD's level label
    void LoadLevel();              // loads the level scene beside the gameplay scene
    void OnHide();                 // starts the Hide set-up (ignored once a set-up has begun)
    void OnSeek();                 // starts the Seek set-up (ignored once a set-up has begun)
    void OnCounterBetween();       // the match runs: camera glide (Hide), catch display, countdown, Play
    void OnCounterComplete();      // releases the hunting side (and the big enemy, where there is one)
    void GameCompleted();          // ends the match as completed
    // Ends the match as failed after `time` seconds (0: the next frame); runs on this controller
    // whoever calls it.
    void GameFailed(int time);

    // True once an end has decided this match (completed or failed).
    bool HasMatchEnded() const { return matchEnded_; }

    qb::Routine OnHideLoad();
    qb::Routine OnSeekLoad();
    qb::Routine GameFailedAfter(int time);

    void onCreate() override;
    void onStart() override;

private:
    qb::Routine MatchSetUp(Function function);
    // Levels[number], or all zeros (with one log line) when the list has no such entry.
    LevelProperties LevelAt(int number) const;
    // Whether an end arriving now decides the match (the end-once rule).
    bool MayDecide() const;
    void SendProgression(qb::Analytics::Status status) const;

    bool setUpBegun_ = false;       // OnHide/OnSeek has started a set-up
    bool counterBetweenBegun_ = false;
    bool matchEnded_ = false;
};
