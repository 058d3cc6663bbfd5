// The gameplay scene "GamePlay": the match controllers, the screens (HUD, results, the shop and
// the settings), the wallets, the skins, the camera and the characters of the match. Loaded
// afresh for every match.
#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "characters/InputController.h"
#include "characters/Roles.h"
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
#include "match/TimerController.h"
#include "platform/components/Camera.h"
#include "platform/components/ParticleEffect.h"
#include "screens/GamePlayUIController.h"
#include "screens/HideHint.h"
#include "screens/SafeAreaController.h"
#include "screens/SkipLevelController.h"

namespace {

// Calls `op` on the behaviour if it still exists: a control may outlive nothing, but a handle
// costs nothing and a press never reaches a destroyed behaviour.
template <class T, class Op>
std::function<void()> on(T& behaviour, Op op) {
    return [h = qb::Handle<T>(behaviour), op] {
        if (T* b = h.get()) op(*b);
    };
}

// A wallet label: the figure on a small pill with the currency's icon, the text with its
// UI_Type.
qb::GameObject& walletLabel(qb::Engine& e, qb::GameObject& parent, const std::string& name, UI_Mode mode,
                            const std::string& shown, const char* icon, ui::Anchor a, glm::vec2 pos, glm::vec2 size,
                            glm::vec4 colour) {
    qb::GameObject& plate = ui::pill(e, parent, name + "Pill", icon, a, pos, size);
    qb::UIText& t = ui::inset(e, ui::pillFigure(e, plate), name, shown, size.y * 0.62f, {14, 10}, colour);
    t.gameObject().add<UI_Type>().Mode = mode;
    return t.gameObject();
}

// The result cards stop short of the HUD's rows at the top (the objective line included) on
// the shortest screen, so nothing of the HUD is seen cut by a card's edge.
constexpr glm::vec2 kResultCard{900, 900};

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
    // A row under the level label; off-centre, so that a Hide match's centring of the time
    // panel shows.
    qb::GameObject& remaining = ui::panel(e, *h.hud, "RemainingPanel", ui::top(), {-200, -320}, {340, 110}, ui::kPanel);
    h.remainingPanel = remaining.get<qb::UIRect>();
    h.caughtPersons = &ui::inset(e, remaining, "CaughtPersons", "0 / 0", 60, {20, 10});
    qb::GameObject& time = ui::panel(e, *h.hud, "TimePanel", ui::top(), {200, -320}, {340, 110}, ui::kPanel);
    h.timePanel = time.get<qb::UIRect>();
    h.remainingTime = &ui::inset(e, time, "RemainingTime", "00 : 00", 60, {20, 10});
    h.pauseText = &ui::text(e, *h.hud, "PauseText", "", 260, ui::centre(), {0, 200}, {600, 320}, ui::kGold);
    h.objectiveHolder = &ui::panel(e, *h.hud, "ObjectiveHolder", ui::top(), {0, -455}, {920, 100}, ui::kPanel);
    h.objectiveText = &ui::inset(e, *h.objectiveHolder, "ObjectiveText", "", 52, {30, 10});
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

    // The top: the wallets on their pills, then the way back, the level and the settings.
    gold.Texts.push_back(&walletLabel(e, safeArea, "GoldLabel", UI_Mode::GeneralUI, "000", "coin", ui::at(0, 1),
                                      {175, -70}, {290, 86}, ui::kGold));
    qb::GameObject& cashLabel = walletLabel(e, safeArea, "CashLabel", UI_Mode::GeneralUI, "0000", "cash",
                                            ui::at(1, 1), {-175, -70}, {290, 86}, ui::kGreen);
    cashLabel.tag = "CashText";
    hud.LevelNumberText = &ui::text(e, safeArea, "LevelNumber", "LEVEL", 80, ui::top(), {0, -190}, {540, 110});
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

    // The completion panel: the match's gold, the balance, the way on. The result panels cover
    // the whole screen, HUD and all.
    const ui::Modal done = ui::modal(e, canvas, "GameCompletionPanel", kResultCard);
    qb::GameObject& card = *done.card;
    ui::text(e, card, "Title", "LEVEL COMPLETE!", 80, ui::top(), {0, -110}, {800, 130}, ui::kGold);
    ui::text(e, card, "GoldCaption", "GOLD", 56, ui::centre(), {-150, 150}, {260, 90});
    hud.GoldText = &ui::text(e, card, "GoldText", "0", 80, ui::centre(), {150, 150}, {260, 110}, ui::kGold);
    gold.Texts.push_back(&walletLabel(e, card, "TotalGold", UI_Mode::PanelUI, "000", "coin", ui::centre(), {0, 30},
                                      {300, 90}, ui::kGold));
    ui::button(e, card, "NextLevel", "NEXT LEVEL", ui::bottom(), {0, 310}, {600, 150}, ui::kGreen,
               on(hud, [](GamePlayUIController& u) { u.OnNextLevel(); }));
    ui::button(e, card, "WatchAdDoubleReward", "DOUBLE REWARD", ui::bottom(), {0, 140}, {600, 130}, ui::kPurple,
               on(hud, [](GamePlayUIController& u) { u.OnWatchAdForDoubleReward(); }));
    done.panel->setActive(false);
    hud.GameCompletionPanel = done.panel;

    // A hider's two lines of our own: what to do, at the start; why a match ended early.
    auto& hint = canvas.add<HideHint>();
    qb::GameObject& hintPanel = ui::panel(e, *h.hud, "HideHintPanel", ui::top(), {0, -455}, {920, 100}, ui::kPanel);
    hint.HintPanel = &hintPanel;
    hint.Hint = &ui::inset(e, hintPanel, "HideHint", "Stay hidden until the time runs out!", 50, {30, 10});
    hint.EarlyWinLine = &ui::text(e, card, "EarlyWinLine", "The seeker caught everyone else!", 44, ui::top(),
                                  {0, -215}, {800, 70}, ui::kWhite);

    // The failure panel: the message and the ways out.
    const ui::Modal lost = ui::modal(e, canvas, "GameFailurePanel", {kResultCard.x, 760});
    hud.gameFailedText = &ui::text(e, *lost.card, "GameFailedText", "", 72, ui::top(), {0, -165}, {800, 220}, ui::kRed);
    ui::button(e, *lost.card, "Restart", "RETRY", ui::bottom(), {0, 310}, {600, 150}, ui::kGreen,
               on(hud, [](GamePlayUIController& u) { u.OnRestart(); }));
    ui::button(e, *lost.card, "WatchAd", "SKIP LEVEL (AD)", ui::bottom(), {0, 140}, {600, 130}, ui::kPurple,
               on(hud, [](GamePlayUIController& u) { u.OnWatchAd(); }));
    lost.panel->setActive(false);
    hud.GameFailurePanel = lost.panel;

    // The shop (opened from the match choice, so never with a result) and the settings, which
    // opens over everything.
    buildSettingsButton(e, safeArea, hud);
    buildSkinShop(e, canvas, safeArea, choice, hud, gold);
    buildSettingsPanel(e, canvas, hud);
    buildSkins(e, {parts::bodyMesh(player), parts::bodyMesh(controlled)});

    // Over everything but the loading screen: the skip's fade, transparent until it runs.
    qb::GameObject& fade = ui::panel(e, canvas, "FadeOverlay", ui::stretch(), {0, 0}, {0, 0}, {0, 0, 0, 0}, 0.0f);
    skip.fadeImage = fade.get<qb::UIImage>();
    addLoadingScreen(e, canvas, {0.1f, 0.12f, 0.25f, 1.0f});
}
