#include "app/sim/GameDump.h"

#include "app/sim/UiDump.h"

#include "audio/Sounds.h"
#include "camera/CameraController.h"
#include "characters/AgentContainerController.h"
#include "characters/BigEnemyController.h"
#include "characters/PlayerController.h"
#include "characters/Roles.h"
#include "economy/CashController.h"
#include "economy/GoldController.h"
#include "match/GameController.h"
#include "match/ObjectiveController.h"
#include "match/TimerController.h"
#include "platform/audio/SoundSource.h"
#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/NavAgent.h"
#include "platform/core/Engine.h"
#include "platform/services/Haptics.h"
#include "economy/SkinController.h"
#include "platform/services/Attribution.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/SimulatedAppOpenAds.h"
#include "platform/services/SimulatedRewardedAds.h"
#include "platform/services/WallClock.h"
#include "platform/ui/UI.h"
#include "screens/GamePlayUIController.h"
#include "screens/ProximityCue.h"
#include "screens/SeekerMarkers.h"
#include "screens/SceneController.h"
#include "services/AppOpenAdManager.h"
#include "services/BuildSettings.h"
#include "services/MaxMediationController.h"

namespace qb::sim {
namespace {

DumpJson vec3(glm::vec3 v) { return DumpJson::array({floatForJson(v.x), floatForJson(v.y), floatForJson(v.z)}); }

// An empty handle gives "", so a missing label and a blank one look the same in the dump.
std::string text(const Handle<UIText>& t) { return t ? t->text : std::string(); }
// Asks for the whole hierarchy: an object that is switched on under a parent that is off counts as
// not shown.
bool shown(const Handle<GameObject>& o) { return o && o->activeInHierarchy(); }
// The same test for a handle to a component, asked of the game object it sits on.
template <class C>
bool shownObject(const Handle<C>& c) {
    return c && c->gameObject().activeInHierarchy();
}

// A character as the dump shows it: where it is, whether it is caged or hidden, its flags.
DumpJson character(GameObject& o) {
    DumpJson ch;
    ch["active"] = o.activeInHierarchy();
    ch["position"] = vec3(o.transform().position());
    ch["yaw"] = floatForJson(o.transform().localEulerAngles().y);
    // A steered character's own Cage is the one its catch is shown in.
    GameObject* cage = parts::cage(o);
    // Only a set Cage replaces the one found among the parts; an empty handle leaves that one in
    // place.
    if (auto* pc = o.get<PlayerController>(); pc && pc->Cage) cage = pc->Cage.get();
    // Reads the cage's own switch, so the answer does not depend on whether the character above it
    // is active.
    ch["caged"] = cage && cage->activeSelf();
    MeshRenderer* body = parts::bodyMesh(o);
    // Falls back to whatever mesh is found below the character when no body part is known. With no
    // mesh at all "visible" reads true, so it is false only when a renderer was really switched
    // off.
    if (!body) body = o.getInChildren<MeshRenderer>(true);
    ch["visible"] = body ? body->visible : true;
    // Without an animator the three flags below read false rather than being left out.
    Animator* anim = o.getInChildren<Animator>(true);
    ch["walk"] = anim && anim->getBool("Walk");
    ch["swim"] = anim && anim->getBool("Swim");
    ch["win"] = anim && anim->getBool("Win");
    float speed = 0;
    // The player controller's speed wins when the object has a nav agent too; with neither the
    // speed is 0.
    if (auto* pc = o.get<PlayerController>())
        speed = pc->moveSpeed;
    else if (auto* nav = o.get<NavAgent>())
        speed = nav->speed();
    ch["speed"] = floatForJson(speed);
    return ch;
}

void dumpMatch(Engine&, DumpJson& state) {
    GameController* gc = GameController::Instance.get();
    if (!gc) return;
    state["game"] = {{"mode", gc->GameMode == Mode::Play ? "Play" : "Pause"},
                     {"function", functionName(gc->GameFunction)},
                     {"level", gc->StoredLevel()},
                     {"playedLevel", gc->CurrentlySelectedLevel()},
                     {"lastLevel", gc->LastLevel()},
                     {"awardedCash", gc->AwardedCash}};
    // From here on each field depends on its own controller, so one of them can be missing while
    // "game" is written.
    if (auto* oc = ObjectiveController::Instance.get())
        state["objective"] = {{"current", oc->CurrentCatches}, {"total", oc->TotalCatches}, {"toWin", oc->CatchesToWin}};
    if (auto* tc = TimerController::Instance.get()) state["timer"] = {{"total", tc->TotalTime}};
}

void dumpHud(Engine&, DumpJson& state) {
    GamePlayUIController* ui = GamePlayUIController::Instance.get();
    if (!ui) return;
    DumpJson hud;
    // The labels are dumped as the text they hold, not as numbers, so a script compares them with
    // the formatted string.
    hud["level"] = text(ui->LevelNumberText);
    hud["catches"] = text(ui->CaughtPersons);
    hud["time"] = text(ui->RemainingTime);
    hud["objective"] = text(ui->levelDetailsText);
    hud["objectiveShown"] = shown(ui->levelDetailsTextOParent);
    hud["pause"] = text(ui->pauseText);
    hud["gold"] = text(ui->GoldText);
    hud["failed"] = text(ui->gameFailedText);
    hud["hudShown"] = shown(ui->gameplayHUD);
    hud["completionShown"] = shown(ui->GameCompletionPanel);
    hud["failureShown"] = shown(ui->GameFailurePanel);
    hud["remainingPanelShown"] = shownObject(ui->RemainingPanel);
    // A missing panel reads 0, the same as a panel whose anchored x is 0.
    hud["timePanelX"] = floatForJson(ui->TimePanel ? ui->TimePanel->anchoredPosition.x : 0.0f);
    // Unlike the "Shown" fields above, this one and the two for the locked skin and insufficient
    // cash read the panel's own switch, so they can be true while a parent is off.
    hud["settingsShown"] = ui->SettingsPanel && ui->SettingsPanel->activeSelf();
    // The height needs both the panel and its UIRect; without either it reads 0.
    const UIRect* skinRect = ui->SkinPanel ? ui->SkinPanel->get<UIRect>() : nullptr;
    hud["skinPanelHeight"] = floatForJson(skinRect ? skinRect->size.y : 0.0f);
    hud["lockedSkinShown"] = ui->LockedSkinPanel && ui->LockedSkinPanel->activeSelf();
    hud["insufficientShown"] = ui->InsufficientCashPanel && ui->InsufficientCashPanel->activeSelf();
    state["hud"] = hud;
}

void dumpSkins(Engine&, DumpJson& state) {
    SkinController* skins = SkinController::Instance.get();
    GamePlayUIController* ui = GamePlayUIController::Instance.get();
    if (!skins) return;
    DumpJson entries = DumpJson::array();
    // The entries come from the gameplay UI and the worn skin from the controller, so without the
    // UI "current" is still written, next to an empty list.
    if (ui)
        for (const auto& e : ui->SkinEntries())
            entries.push_back({{"price", e.price},
                               {"priceShown", e.priceShown},
                               {"priceColor", e.affordable ? "green" : "red"},
                               {"selected", e.selected}});
    state["skins"] = {{"current", skins->WornSkinNumber()}, {"entries", entries}};
}

// The app has started once the boot scene's persistent services are there; before `boot` the
// dump shows the driver's own fields only.
bool appStarted() { return SceneController::Instance.isPresent(); }

void dumpServices(Engine& e, DumpJson& state) {
    // A service can be in the engine before `boot`; without this test its list would already show
    // up in those dumps.
    if (!appStarted()) return;
    if (auto* n = e.findService<LocalNotifications>()) {
        // Starts as an empty array, since a default DumpJson would be written as null when there
        // is nothing to list.
        DumpJson list = DumpJson::array();
        for (const auto& s : n->notifications())
            list.push_back({{"channel", s.channel},
                            {"title", s.notification.title},
                            {"text", s.notification.text},
                            {"fireTime", formatIso(s.notification.fireTime)}});
        state["notifications"] = list;
    }
    if (auto* a = e.findService<Attribution>()) {
        DumpJson list = DumpJson::array();
        for (const auto& r : a->adRevenues())
            list.push_back({{"source", r.source},
                            {"revenue", r.revenue},
                            {"currency", r.currency},
                            {"network", r.network},
                            {"unit", r.unit},
                            {"placement", r.placement}});
        state["attribution"] = list;
    }
}

void dumpAds(Engine& e, DumpJson& state) {
    // Needed because the app-open fields below are written without looking for a service first,
    // and would otherwise appear before `boot`.
    if (!appStarted()) return;
    // What is not there reads null.
    DumpJson ads = {{"rewardedRetryAttempt", nullptr}, {"rewardedLoadRequests", nullptr}, {"rewardedReady", nullptr}};
    if (auto* m = MaxMediationController::Instance.get()) ads["rewardedRetryAttempt"] = m->rewardedRetryAttempt;
    // Null here means there are no simulated rewarded ads in the engine, which is different from a
    // false "rewardedReady", where they exist but no ad is ready.
    if (auto* r = findSimulatedRewardedAds(e)) {
        ads["rewardedLoadRequests"] = r->loadRequests();
        ads["rewardedReady"] = r->isRewardedAdReady(BuildSettings::kRewardedAdUnit);
    }
    ads["resumeFromAds"] = AppOpenAdManager::ResumeFromAds;
    AppOpenAdManager& open = AppOpenAdManager::Instance();
    ads["appOpenTier"] = open.tierIndex;
    // Set to an empty list first, so the field stays a list when the simulated app-open ads are
    // not there.
    ads["appOpenLoadRequests"] = DumpJson::array();
    if (auto* o = findSimulatedAppOpenAds(e)) ads["appOpenLoadRequests"] = o->loadRequests();
    ads["appOpenShowing"] = open.isShowingAd;
    ads["appOpenAvailable"] = open.IsAdAvailable();
    state["ads"] = ads;
}

void dumpWallet(Engine&, DumpJson& state) {
    GoldController* gold = GoldController::Instance.get();
    CashController* cash = CashController::Instance.get();
    // One wallet is enough to write the section; the other then keeps its nulls and its empty
    // label list.
    if (!gold && !cash) return;
    // A wallet that is not there has no balance and no labels.
    DumpJson w = {{"gold", nullptr}, {"cash", nullptr}, {"levelGold", nullptr},
                  {"goldLabels", DumpJson::array()}, {"cashLabels", DumpJson::array()}};
    if (gold) {
        w["gold"] = gold->Gold();
        w["levelGold"] = gold->levelGold;
        // General labels come first and panel labels follow in the same list: with two general and
        // one panel label, the panel one is at index 2. An empty handle still adds "", so the
        // later positions do not shift.
        for (const auto& t : gold->GeneralGoldText) w["goldLabels"].push_back(text(t));
        for (const auto& t : gold->PanelGoldText) w["goldLabels"].push_back(text(t));
    }
    if (cash) {
        w["cash"] = cash->Cash();
        for (const auto& t : cash->GeneralCashText) w["cashLabels"].push_back(text(t));
        for (const auto& t : cash->PanelCashText) w["cashLabels"].push_back(text(t));
    }
    state["wallet"] = w;
}

void dumpSounds(Engine& e, DumpJson& state) {
    // Until the first vibration the list is the after-boot default (and absent before boot).
    if (auto* h = e.findService<Haptics>(); h && !h->vibrations().empty()) state["vibrations"] = h->vibrations();
    // The vibrations are written before this test, so they do not depend on the sounds being
    // there.
    Sounds* s = Sounds::Instance.get();
    if (!s) return;
    // Made an object explicitly, so that with no source set the field is {} and not null.
    DumpJson sounds = DumpJson::object();
    for (const auto& f : Sounds::SourceFields()) {
        // Each table entry pairs a name with a pointer to a member of Sounds, so a source added to
        // that table is dumped without a change here. Sources that are not set are left out.
        const Handle<SoundSource>& src = s->*(f.field);
        if (!src) continue;
        sounds[f.name] = {{"playing", src->isPlaying()}, {"volume", floatForJson(src->volume)}};
    }
    state["sounds"] = sounds;
}

void dumpCamera(Engine& e, DumpJson& state) {
    Camera* cam = nullptr;
    // The camera below the controller is preferred; the first one the engine finds serves only
    // when there is no controller or it has no camera.
    if (auto* cc = CameraController::Instance.get()) cam = cc->gameObject().getInChildren<Camera>();
    if (!cam) {
        auto all = e.findComponents<Camera>();
        if (!all.empty()) cam = all.front();
    }
    if (!cam) return;
    state["camera"] = {{"position", vec3(cam->transform().position())}, {"fov", floatForJson(cam->fieldOfView)}};
}

void dumpCharacters(Engine&, DumpJson& state) {
    GameController* gc = GameController::Instance.get();
    if (!gc) return;
    DumpJson chars;
    // An empty DumpJson is null, so a character that is not there keeps its key and reads null.
    chars["player"] = gc->_Player ? character(*gc->_Player) : DumpJson();
    chars["controlled"] = gc->_ControllableAgent ? character(*gc->_ControllableAgent) : DumpJson();
    chars["autoplayer"] = gc->_AutoPlayer ? character(*gc->_AutoPlayer) : DumpJson();
    BigEnemyController* big = BigEnemyController::Instance.get();
    chars["bigenemy"] = big ? character(big->gameObject()) : DumpJson();
    // Agents are listed in the order of the crowd's children, without the Targets object: children
    // A, Targets, B give A at index 0 and B at index 1. Inactive agents are not filtered out here;
    // their "active" field tells them apart. Without a crowd the list is empty.
    DumpJson agents = DumpJson::array();
    if (auto* crowd = AgentContainerController::Instance.get())
        for (GameObject* a : crowd->gameObject().children())
            if (a != crowd->Targets.get()) agents.push_back(character(*a));
    chars["agents"] = agents;
    state["characters"] = chars;
}

// The cues of our own: the seekers' edge markers drawn now and the Seek nearness hint.
DumpJson cuesStandIn() {
    return {{"markers", DumpJson::array()},
            {"proximity", {{"active", false}, {"distance", nullptr}, {"period", nullptr}}}};
}

void dumpCues(Engine& e, DumpJson& state) {
    const auto markers = e.findComponents<SeekerMarkers>();
    const auto near = e.findComponents<ProximityCue>();
    if (markers.empty() && near.empty()) return;
    DumpJson cues = cuesStandIn();
    // Only the first component's markers are read. Any seeker other than kBigEnemy is named
    // "autoplayer", so a further kind would need its own case.
    if (!markers.empty())
        for (const SeekerMarkers::Shown& m : markers.front()->shown())
            cues["markers"].push_back({{"target", m.seeker == SeekerMarkers::kBigEnemy ? "bigenemy" : "autoplayer"},
                                       {"screen", DumpJson::array({floatForJson(m.screen.x), floatForJson(m.screen.y)})},
                                       {"scale", floatForJson(m.scale)},
                                       {"pulse", floatForJson(m.pulse)}});
    if (!near.empty()) {
        const ProximityCue::Near& n = near.front()->near();
        // A reference, so the writes below land in `cues` itself; a copy would be lost.
        DumpJson& p = cues["proximity"];
        p["active"] = n.active;
        // Distance and period stay null while they have no value, so a script can tell "none" from
        // 0.
        if (n.distance) p["distance"] = floatForJson(*n.distance);
        if (n.period) p["period"] = floatForJson(*n.period);
    }
    state["cues"] = cues;
}

}  // namespace

void addGameDumpSections(DriverHooks& hooks) {
    // After `boot` every field is there, also in the frames before the gameplay scene exists.
    for (const char* thing : {"game", "objective", "timer", "hud", "skins", "wallet", "sounds", "camera",
                              "characters", "ads"})
        hooks.requireAfterBoot(thing, nullptr);
    // Lists get [] instead of null, so a script can count their entries before anything has filled
    // them.
    for (const char* list : {"vibrations", "notifications", "attribution", "ui"})
        hooks.requireAfterBoot(list, DumpJson::array());
    hooks.requireAfterBoot("cues", cuesStandIn());
    // The name given here identifies the section, not the field it writes: "match" writes game,
    // objective and timer, and "services" writes notifications and attribution. Registering twice
    // replaces sections of the same name, so nothing runs double. The order of these calls is the
    // order in which the fields are added to the dump.
    hooks.addDumpSection("match", dumpMatch);
    hooks.addDumpSection("hud", dumpHud);
    hooks.addDumpSection("wallet", dumpWallet);
    hooks.addDumpSection("sounds", dumpSounds);
    hooks.addDumpSection("ui", dumpUi);
    hooks.addDumpSection("camera", dumpCamera);
    hooks.addDumpSection("characters", dumpCharacters);
    hooks.addDumpSection("skins", dumpSkins);
    hooks.addDumpSection("services", dumpServices);
    hooks.addDumpSection("ads", dumpAds);
    hooks.addDumpSection("cues", dumpCues);
}

}  // namespace qb::sim
