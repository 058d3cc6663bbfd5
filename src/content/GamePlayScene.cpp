// The gameplay scene "GamePlay": the match controllers, the screens (HUD, results, the shop and
// the settings), the wallets, the skins, the camera and the characters of the match. Loaded
// afresh for every match. Where every widget sits is the designer's layout (DesignData.h).
#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "camera/CameraTuning.h"
#include "camera/SightLines.h"
#include "characters/CharacterTuning.h"
#include "characters/InputController.h"
#include "characters/Roles.h"
#include "content/AroundTheMatch.h"
#include "content/CueBuild.h"
#include "content/DesignData.h"
#include "content/GamePlayPanels.h"
#include "content/LoadingScreen.h"
#include "content/Prefabs.h"
#include "content/GameScenes.h"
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
// UI_Type. The figure's size follows the pill's height.
qb::GameObject& walletLabel(qb::Engine& e, qb::GameObject& parent, const std::string& name, UI_Mode mode,
                            const std::string& shown, const char* icon, const ui::Box& box, glm::vec4 colour) {
    qb::GameObject& plate = ui::pill(e, parent, name + "Pill", icon, box);
    qb::UIText& t = ui::inset(e, ui::pillFigure(e, plate), name, shown, box.size.y * 0.62f, box.inset, colour);
    t.gameObject().add<UI_Type>().Mode = mode;
    return t.gameObject();
}

// The in-match HUD, hidden until the pre-match counter starts; its root.
qb::GameObject& buildHud(qb::Engine& e, const GamePlayLayout::Screen& layout, qb::GameObject& safeArea,
                         SkipLevelController& skip, GamePlayUIController& screen) {
    qb::GameObject& hud = ui::rect(e, safeArea, "GameplayHUD", ui::stretch(), {0, 0}, {0, 0});
    // A row under the level label; off-centre, so that a Hide match's centring of the time
    // panel shows.
    qb::GameObject& remaining = ui::panel(e, hud, "RemainingPanel", layout["RemainingPanel"], ui::kPanel);
    screen.RemainingPanel = remaining.get<qb::UIRect>();
    screen.CaughtPersons = &ui::inset(e, remaining, "CaughtPersons", "0 / 0", layout["CaughtPersons"]);
    qb::GameObject& time = ui::panel(e, hud, "TimePanel", layout["TimePanel"], ui::kPanel);
    screen.TimePanel = time.get<qb::UIRect>();
    screen.RemainingTime = &ui::inset(e, time, "RemainingTime", "00 : 00", layout["RemainingTime"]);
    screen.pauseText = &ui::text(e, hud, "PauseText", "", layout["PauseText"], ui::kGold);
    qb::GameObject& objective = ui::panel(e, hud, "ObjectiveHolder", layout["ObjectiveHolder"], ui::kPanel);
    screen.levelDetailsTextOParent = &objective;
    screen.levelDetailsText = &ui::inset(e, objective, "ObjectiveText", "", layout["ObjectiveText"]);
    objective.setActive(false);
    ui::button(e, hud, "SkipLevel", "SKIP", layout["SkipLevel"], ui::kPurple,
               on(skip, [](SkipLevelController& s) { s.OnSkipLevel(); }));
    hud.setActive(false);
    screen.gameplayHUD = &hud;
    return hud;
}

// The match controllers and the three characters of the match (the AI seeker and the
// controlled agent inactive), the seekers on the first level's starts.
GameController& buildMatch(qb::Engine& e, const LevelSet& levels, const SeekerStarts& starts) {
    qb::GameObject& match = e.createObject("Match");
    auto& game = match.add<GameController>();
    game.Levels.push_back(LevelProperties{});   // entry 0: no level 0 is ever played
    for (const LevelData& l : levels.levels) game.Levels.push_back(l.properties);
    match.add<ObjectiveController>();
    match.add<TimerController>();
    e.createObject("Input").add<InputController>();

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
    return game;
}

// The camera with the confetti in front of its lens, and the sun.
void buildCameraAndLight(qb::Engine& e, GameController& game, const SeekerStarts& starts) {
    qb::GameObject& camera = e.createObject("MainCamera");
    camera.add<qb::Camera>().fieldOfView = cameraTuning().fieldOfView;
    camera.add<CameraController>();
    camera.add<SightLines>();   // after the follow: it looks from where the camera has moved
    camera.transform().setPosition(starts.camera);
    camera.transform().setLocalEulerAngles({cameraTuning().pitch, 0, 0});
    qb::GameObject& confetti = e.createObject("Confetti", &camera);
    confetti.transform().setLocalPosition({0, 0, 8});   // in front of the lens, wherever it goes
    auto& burst = confetti.add<qb::ParticleEffect>();
    burst.style = qb::ParticleEffect::Style::Confetti;
    burst.duration = 3.0f;
    game._Confetti = &burst;
    qb::GameObject& sun = e.createObject("Sun");
    sun.transform().setLocalEulerAngles({50, -30, 0});
    sun.add<qb::Light>();
}

// The top: the wallets on their pills, then the way back and the level.
void buildTop(qb::Engine& e, const GamePlayLayout::Screen& layout, qb::GameObject& safeArea, GoldController& gold,
              GamePlayUIController& hud) {
    gold.Texts.push_back(
        &walletLabel(e, safeArea, "GoldLabel", UI_Mode::GeneralUI, "000", "coin", layout["GoldLabel"], ui::kGold));
    qb::GameObject& cashLabel =
        walletLabel(e, safeArea, "CashLabel", UI_Mode::GeneralUI, "0000", "cash", layout["CashLabel"], ui::kGreen);
    cashLabel.tag = "CashText";
    hud.LevelNumberText = &ui::text(e, safeArea, "LevelNumber", "LEVEL", layout["LevelNumber"]);
    ui::button(e, safeArea, "Back", "BACK", layout["Back"], ui::kBlue, on(hud, [](GamePlayUIController& h) { h.OnBack(); }));
}

// The choice of the match, which goes away with the tap, and the testers' level picker.
qb::GameObject& buildChoice(qb::Engine& e, const GamePlayLayout::Screen& layout, qb::GameObject& safeArea,
                            GameController& game) {
    qb::GameObject& choice = ui::rect(e, safeArea, "ChoicePanel", layout["ChoicePanel"]);
    auto choose = [&](const char* control, const char* label, glm::vec4 colour, bool hide) {
        ui::button(e, choice, control, label, layout[control], colour,
                   [g = qb::Handle<GameController>(game), c = qb::Handle<qb::GameObject>(choice), hide] {
                       if (auto* panel = c.get()) panel->setActive(false);
                       if (auto* gc = g.get()) hide ? gc->OnHide() : gc->OnSeek();
                   });
    };
    choose("Hide", "HIDE", ui::kGreen, true);
    choose("Seek", "SEEK", ui::kRed, false);
    // A level picker for testers: off screen, reached by a press of "SetLevel N".
    qb::Button& picker = ui::button(e, safeArea, "SetLevel", "LEVEL", layout["SetLevel"], ui::kBlue, {});
    picker.intAction = [g = qb::Handle<GameController>(game)](int n) {
        if (auto* gc = g.get()) gc->SetLevel(n);
    };
    picker.gameObject().setActive(false);
    return choice;
}

// The completion panel: the match's gold, the balance, the way on. The result panels cover the
// whole screen, HUD and all.
qb::GameObject& buildCompletionPanel(qb::Engine& e, const GamePlayLayout::Screen& layout, qb::GameObject& canvas,
                                     GamePlayUIController& hud, GoldController& gold) {
    const ui::Modal done = ui::modal(e, canvas, "GameCompletionPanel", layout["Card"].size);
    qb::GameObject& card = *done.card;
    ui::text(e, card, "Title", "LEVEL COMPLETE!", layout["Title"], ui::kGold);
    ui::text(e, card, "GoldCaption", "GOLD", layout["GoldCaption"]);
    hud.GoldText = &ui::text(e, card, "GoldText", "0", layout["GoldText"], ui::kGold);
    gold.Texts.push_back(
        &walletLabel(e, card, "TotalGold", UI_Mode::PanelUI, "000", "coin", layout["TotalGold"], ui::kGold));
    ui::button(e, card, "NextLevel", "NEXT LEVEL", layout["NextLevel"], ui::kGreen,
               on(hud, [](GamePlayUIController& u) { u.OnNextLevel(); }));
    ui::button(e, card, "WatchAdDoubleReward", "DOUBLE REWARD", layout["WatchAdDoubleReward"], ui::kPurple,
               on(hud, [](GamePlayUIController& u) { u.OnWatchAdForDoubleReward(); }));
    done.panel->setActive(false);
    hud.GameCompletionPanel = done.panel;
    return card;
}

// A hider's two lines of our own: what to do, at the start (on the HUD); why a match ended
// early (on the completion card).
void buildHideHint(qb::Engine& e, const GamePlayLayout& layout, qb::GameObject& canvas, qb::GameObject& hudRoot,
                   qb::GameObject& card) {
    auto& hint = canvas.add<HideHint>();
    qb::GameObject& hintPanel = ui::panel(e, hudRoot, "HideHintPanel", layout["hud"]["HideHintPanel"], ui::kPanel);
    hint.HintPanel = &hintPanel;
    hint.Hint = &ui::inset(e, hintPanel, "HideHint", "Stay hidden until the time runs out!", layout["hud"]["HideHint"]);
    hint.EarlyWinLine = &ui::text(e, card, "EarlyWinLine", "The seeker caught everyone else!",
                                  layout["completion"]["EarlyWinLine"], ui::kWhite);
}

// The failure panel: the message and the ways out.
void buildFailurePanel(qb::Engine& e, const GamePlayLayout::Screen& layout, qb::GameObject& canvas,
                       GamePlayUIController& hud) {
    const ui::Modal lost = ui::modal(e, canvas, "GameFailurePanel", layout["Card"].size);
    hud.gameFailedText = &ui::text(e, *lost.card, "GameFailedText", "", layout["GameFailedText"], ui::kRed);
    ui::button(e, *lost.card, "Restart", "RETRY", layout["Restart"], ui::kGreen,
               on(hud, [](GamePlayUIController& u) { u.OnRestart(); }));
    ui::button(e, *lost.card, "WatchAd", "SKIP LEVEL (AD)", layout["WatchAd"], ui::kPurple,
               on(hud, [](GamePlayUIController& u) { u.OnWatchAd(); }));
    lost.panel->setActive(false);
    hud.GameFailurePanel = lost.panel;
}

}  // namespace

void buildGamePlayScene(qb::Engine& e, const LevelSet& levels) { buildGamePlayScene(e, levels, builtInDesignData()); }

void buildGamePlayScene(qb::Engine& e, const LevelSet& levels, const DesignData& design) {
    // A scene built on its own brings its numbers; registered scenes have them already.
    if (!e.findService<CharacterTuning>()) useTunables(e, design.tunables);
    const SeekerStarts starts = seekerStarts(levels.levels.empty() ? LevelData{} : levels.levels.front());
    const GamePlayLayout& layout = design.layout;
    GameController& game = buildMatch(e, levels, starts);
    buildCameraAndLight(e, game, starts);

    auto& gold = e.createObject("GoldWallet").add<GoldController>();
    e.createObject("CashWallet").add<CashController>();

    qb::GameObject& canvas = ui::canvas(e, "Canvas");
    qb::GameObject& safeArea = ui::rect(e, canvas, "SafeArea", ui::stretch(), {0, 0}, {0, 0});
    safeArea.add<SafeAreaController>();
    auto& hud = canvas.add<GamePlayUIController>();
    qb::GameObject& skipObject = e.createObject("LevelSkip");
    auto& skip = skipObject.add<SkipLevelController>();

    buildTop(e, layout["top"], safeArea, gold, hud);
    qb::GameObject& choice = buildChoice(e, layout["choice"], safeArea, game);

    qb::GameObject& hudRoot = buildHud(e, layout["hud"], safeArea, skip, hud);
    buildCues(e, design.cues, canvas, game);
    qb::GameObject& card = buildCompletionPanel(e, layout["completion"], canvas, hud, gold);
    buildHideHint(e, layout, canvas, hudRoot, card);
    buildFailurePanel(e, layout["failure"], canvas, hud);
    buildChoiceIntro(e, layout, safeArea, choice);
    buildFirstMatchHints(e, layout, canvas, hudRoot);
    buildMatchSummary(e, layout, canvas, card, hud);
    buildPauseSheet(e, layout, canvas, hudRoot);

    // The shop (opened from the match choice, so never with a result) and the settings, which
    // opens over everything.
    buildSettingsButton(e, layout, safeArea, hud);
    buildSkinShop(e, design, canvas, safeArea, choice, hud, gold);
    buildSettingsPanel(e, layout, canvas, hud);
    buildSkins(e, design.skins, {parts::bodyMesh(*game._Player.get()), parts::bodyMesh(*game._ControllableAgent.get())});

    // Over everything but the loading screen: the skip's fade, transparent until it runs.
    qb::GameObject& fade = ui::panel(e, canvas, "FadeOverlay", ui::stretch(), {0, 0}, {0, 0}, {0, 0, 0, 0}, 0.0f);
    skip.fadeImage = fade.get<qb::UIImage>();
    addLoadingScreen(e, canvas, {0.1f, 0.12f, 0.25f, 1.0f});
}
