// The gameplay scene "GamePlay": the match controllers, the screens (HUD, results, the shop and
// the settings), the wallets, the skins, the camera and the characters of the match. Loaded
// afresh for every match.
#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "characters/InputController.h"
#include "characters/CharacterParts.h"
#include "content/GamePlayPanels.h"
#include "content/LoadingScreen.h"
#include "content/Prefabs.h"
#include "content/Scenes.h"
#include "content/SeekerStarts.h"
#include "content/UiBuild.h"
#include "economy/CashController.h"
#include "economy/GoldController.h"
#include "economy/UI_Type.h"
#include "match/GameController.h"
#include "match/ObjectiveController.h"
#include "match/SkipLevelController.h"
#include "match/TimerController.h"
#include "platform/components/Camera.h"
#include "platform/components/ParticleEffect.h"
#include "screens/GamePlayUIController.h"
#include "screens/SafeAreaController.h"

namespace {

// Calls `op` on the behaviour if it still exists: a control may outlive nothing, but a handle
// costs nothing and a press never reaches a destroyed behaviour.
template <class T, class Op>
std::function<void()> on(T& behaviour, Op op) {
    return [h = qb::Handle<T>(behaviour), op] {
        if (T* b = h.get()) op(*b);
    };
}

// A wallet label: a text with its UI_Type.
qb::GameObject& walletLabel(qb::Engine& e, qb::GameObject& parent, const std::string& name, UI_Mode mode,
                            const std::string& shown, ui::Anchor a, glm::vec2 pos, glm::vec4 colour) {
    qb::UIText& t = ui::text(e, parent, name, shown, 64, a, pos, {300, 90}, colour);
    t.gameObject().add<UI_Type>().Mode = mode;
    return t.gameObject();
}

struct Hud {
    qb::GameObject* hud = nullptr;
    qb::UIRect* remainingPanel = nullptr;
    qb::UIRect* timePanel = nullptr;
    qb::UIText* caughtPersons = nullptr;
    qb::UIText* remainingTime = nullptr;
    qb::UIText* pauseText = nullptr;
    qb::GameObject* objectiveHolder = nullptr;
    qb::UIText* objectiveText = nullptr;
};

// The in-match HUD, hidden until the pre-match counter starts.
Hud buildHud(qb::Engine& e, qb::GameObject& safeArea, SkipLevelController& skip) {
    Hud h;
    h.hud = &ui::rect(e, safeArea, "GameplayHUD", ui::stretch(), {0, 0}, {0, 0});
    // Off-centre, so that a Hide match's centring of the time panel shows.
    qb::GameObject& remaining = ui::panel(e, *h.hud, "RemainingPanel", ui::top(), {-220, -300}, {360, 120}, ui::kPanel);
    h.remainingPanel = remaining.get<qb::UIRect>();
    h.caughtPersons = &ui::text(e, remaining, "CaughtPersons", "0 / 0", 64);
    qb::GameObject& time = ui::panel(e, *h.hud, "TimePanel", ui::top(), {220, -300}, {360, 120}, ui::kPanel);
    h.timePanel = time.get<qb::UIRect>();
    h.remainingTime = &ui::text(e, time, "RemainingTime", "00 : 00", 64);
    h.pauseText = &ui::text(e, *h.hud, "PauseText", "", 260, ui::centre(), {0, 200}, {600, 320}, ui::kGold);
    h.objectiveHolder = &ui::panel(e, *h.hud, "ObjectiveHolder", ui::top(), {0, -450}, {900, 110}, ui::kPanel);
    h.objectiveText = &ui::text(e, *h.objectiveHolder, "ObjectiveText", "", 56);
    h.objectiveHolder->setActive(false);
    ui::button(e, *h.hud, "SkipLevel", "SKIP", ui::at(1, 0), {-130, 140}, {200, 90}, ui::kPurple,
               on(skip, [](SkipLevelController& s) { s.OnSkipLevel(); }));
    h.hud->setActive(false);
    return h;
}

}  // namespace

void buildGamePlayScene(qb::Engine& e, const LevelSet& levels) {
    const SeekerStarts starts = levels.levels.empty() ? SeekerStarts{} : seekerStarts(levels.levels.front());

    // --- match ---------------------------------------------------------------------------
    qb::GameObject& match = e.createObject("Match");
    auto& game = match.add<GameController>();
    game.Levels.push_back(LevelProperties{});   // entry 0: no level 0 is ever played
    for (const LevelData& l : levels.levels) game.Levels.push_back(l.properties);
    match.add<ObjectiveController>();
    match.add<TimerController>();
    e.createObject("Input").add<InputController>();

    // --- characters ----------------------------------------------------------------------
    qb::GameObject& player = prefab::playerSeeker(e, nullptr);
    placeAt(player, starts.player);
    qb::GameObject& controlled = prefab::controlledAgent(e, nullptr);
    controlled.setActive(false);
    qb::GameObject& ai = prefab::aiSeeker(e, nullptr);
    placeAt(ai, starts.autoPlayer);
    ai.setActive(false);
    game._Player = &player;
    game._AutoPlayer = &ai;
    game._ControllableAgent = &controlled;

    // --- camera, light, confetti -----------------------------------------------------------
    qb::GameObject& camera = e.createObject("MainCamera");
    camera.add<qb::Camera>().fieldOfView = 60.0f;
    camera.add<CameraController>();
    camera.transform().setPosition(starts.camera);
    camera.transform().setLocalEulerAngles({kCameraPitch, 0, 0});
    qb::GameObject& confetti = e.createObject("Confetti", &camera);
    confetti.transform().setLocalPosition({0, 0, 8});   // in front of the lens, wherever it goes
    auto& burst = confetti.add<qb::ParticleEffect>();
    burst.style = qb::ParticleEffect::Style::Confetti;
    burst.duration = 3.0f;
    game._Confetti = &burst;
    qb::GameObject& sun = e.createObject("Sun");
    sun.transform().setLocalEulerAngles({50, -30, 0});
    sun.add<qb::Light>();

    // --- wallets -------------------------------------------------------------------------------
    auto& gold = e.createObject("GoldWallet").add<GoldController>();
    e.createObject("CashWallet").add<CashController>();

    // --- screens ---------------------------------------------------------------------------------
    qb::GameObject& canvas = ui::canvas(e, "Canvas");
    qb::GameObject& safeArea = ui::rect(e, canvas, "SafeArea", ui::stretch(), {0, 0}, {0, 0});
    safeArea.add<SafeAreaController>();
    auto& hud = canvas.add<GamePlayUIController>();
    qb::GameObject& skipObject = e.createObject("LevelSkip");
    auto& skip = skipObject.add<SkipLevelController>();

    hud.LevelNumberText = &ui::text(e, safeArea, "LevelNumber", "LEVEL", 80, ui::top(), {0, -190}, {700, 110});
    gold.Texts.push_back(&walletLabel(e, safeArea, "GoldLabel", UI_Mode::GeneralUI, "000", ui::at(0, 1), {200, -70}, ui::kGold));
    qb::GameObject& cashLabel =
        walletLabel(e, safeArea, "CashLabel", UI_Mode::GeneralUI, "0000", ui::at(1, 1), {-200, -70}, ui::kGreen);
    cashLabel.tag = "CashText";
    ui::button(e, safeArea, "Back", "BACK", ui::at(0, 1), {130, -190}, {200, 90}, ui::kBlue,
               on(hud, [](GamePlayUIController& h) { h.OnBack(); }));

    // The choice of the match; it goes away with the tap.
    qb::GameObject& choice = ui::rect(e, safeArea, "ChoicePanel", ui::bottom(), {0, 330}, {1000, 300});
    auto choose = [&](const char* control, const char* label, float x, glm::vec4 colour, bool hide) {
        ui::button(e, choice, control, label, ui::centre(), {x, 0}, {420, 170}, colour,
                   [g = qb::Handle<GameController>(game), c = qb::Handle<qb::GameObject>(choice), hide] {
                       if (auto* panel = c.get()) panel->setActive(false);
                       if (auto* gc = g.get()) hide ? gc->OnHide() : gc->OnSeek();
                   });
    };
    choose("Hide", "HIDE", -240, ui::kGreen, true);
    choose("Seek", "SEEK", 240, ui::kRed, false);
    // A level picker for testers: off screen, reached by a press of "SetLevel N".
    qb::Button& picker = ui::button(e, safeArea, "SetLevel", "LEVEL", ui::centre(), {0, 0}, {200, 90}, ui::kBlue, {});
    picker.intAction = [g = qb::Handle<GameController>(game)](int n) {
        if (auto* gc = g.get()) gc->SetLevel(n);
    };
    picker.gameObject().setActive(false);

    const Hud h = buildHud(e, safeArea, skip);
    hud.gameplayHUD = h.hud;
    hud.RemainingPanel = h.remainingPanel;
    hud.TimePanel = h.timePanel;
    hud.CaughtPersons = h.caughtPersons;
    hud.RemainingTime = h.remainingTime;
    hud.pauseText = h.pauseText;
    hud.levelDetailsTextOParent = h.objectiveHolder;
    hud.levelDetailsText = h.objectiveText;

    // The completion panel: the match's gold, the balance, the way on.
    qb::GameObject& done = ui::panel(e, safeArea, "GameCompletionPanel", ui::centre(), {0, 0}, {900, 1000}, ui::kPanel);
    done.add<qb::UIPanel>();
    ui::text(e, done, "Title", "LEVEL COMPLETE!", 90, ui::top(), {0, -120}, {860, 140}, ui::kGold);
    ui::text(e, done, "GoldCaption", "GOLD", 56, ui::centre(), {-160, 170}, {300, 90});
    hud.GoldText = &ui::text(e, done, "GoldText", "0", 80, ui::centre(), {160, 170}, {300, 110}, ui::kGold);
    gold.Texts.push_back(&walletLabel(e, done, "TotalGold", UI_Mode::PanelUI, "000", ui::centre(), {0, 40}, ui::kGold));
    ui::button(e, done, "NextLevel", "NEXT LEVEL", ui::bottom(), {0, 330}, {600, 150}, ui::kGreen,
               on(hud, [](GamePlayUIController& u) { u.OnNextLevel(); }));
    ui::button(e, done, "WatchAdDoubleReward", "DOUBLE REWARD", ui::bottom(), {0, 140}, {600, 130}, ui::kPurple,
               on(hud, [](GamePlayUIController& u) { u.OnWatchAdForDoubleReward(); }));
    done.setActive(false);
    hud.GameCompletionPanel = &done;

    // The failure panel: the message and the ways out.
    qb::GameObject& lost = ui::panel(e, safeArea, "GameFailurePanel", ui::centre(), {0, 0}, {900, 1000}, ui::kPanel);
    lost.add<qb::UIPanel>();
    hud.gameFailedText = &ui::text(e, lost, "GameFailedText", "", 72, ui::top(), {0, -200}, {860, 240}, ui::kRed);
    ui::button(e, lost, "Restart", "RETRY", ui::bottom(), {0, 330}, {600, 150}, ui::kGreen,
               on(hud, [](GamePlayUIController& u) { u.OnRestart(); }));
    ui::button(e, lost, "WatchAd", "SKIP LEVEL (AD)", ui::bottom(), {0, 140}, {600, 130}, ui::kPurple,
               on(hud, [](GamePlayUIController& u) { u.OnWatchAd(); }));
    lost.setActive(false);
    hud.GameFailurePanel = &lost;

    // The shop (opened from the match choice) and the settings, over the HUD and the results.
    buildSettingsButton(e, safeArea, hud);
    buildSkinShop(e, safeArea, choice, hud);
    buildSettingsPanel(e, safeArea, hud);
    buildSkins(e, {parts::bodyMesh(player), parts::bodyMesh(controlled)});

    // Over everything but the loading screen: the skip's fade, transparent until it runs.
    qb::GameObject& fade = ui::panel(e, canvas, "FadeOverlay", ui::stretch(), {0, 0}, {0, 0}, {0, 0, 0, 0}, 0.0f);
    skip.fadeImage = fade.get<qb::UIImage>();
    addLoadingScreen(e, canvas, {0.1f, 0.12f, 0.25f, 1.0f});
}
