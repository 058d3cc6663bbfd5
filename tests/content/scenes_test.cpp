// The built scenes hold what the behaviours expect: tags, the characters' child layout, the
// components, the references and the controls.
#include <gtest/gtest.h>

#include <cmath>

#include <set>

#include "ContentFixture.h"
#include "audio/Sounds.h"
#include "audio/Vibrations.h"
#include "camera/CameraController.h"
#include "characters/AutoPlayerController.h"
#include "characters/AutoPlayerSeekDetection.h"
#include "characters/BigEnemyController.h"
#include "characters/BigEnemySeekDetection.h"
#include "characters/CatchRules.h"
#include "characters/ControlledAgentSeekDetection.h"
#include "characters/InputController.h"
#include "characters/PlayerController.h"
#include "characters/PlayerSeekDetection.h"
#include "characters/Roles.h"
#include "content/Prefabs.h"
#include "content/SeekerStarts.h"
#include "economy/CashController.h"
#include "economy/GoldController.h"
#include "economy/UI_Type.h"
#include "match/GameController.h"
#include "match/ObjectiveController.h"
#include "match/TimerController.h"
#include "platform/audio/SoundSource.h"
#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/components/CharacterMover.h"
#include "platform/components/NavAgent.h"
#include "platform/components/NavigationSystem.h"
#include "screens/GamePlayUIController.h"
#include "screens/LoadingController.h"
#include "screens/SafeAreaController.h"
#include "screens/SceneController.h"
#include "screens/SkipLevelController.h"

namespace {

using content_test::ContentTest;
using content_test::shippedLevels;

// Builds one scene or prefab at a time by handing its builder to built(), then inspects the
// objects that come out. Whole scenes are checked here, while the two parameterised fixtures
// further down repeat one set of checks for each character and each shipped level. Expected values
// come from the shipped level data where there is any, so editing a level does not call for
// editing these tests.
class Scenes : public ContentTest {};

// The loading screen and bar of the scene just built, as the scene controller wants them.
void expectLoadingScreen(qb::Engine& e) {
    // Finds both objects by tag. A failed assertion leaves only this helper, which is why the
    // tests call it as their last step.
    qb::GameObject* screen = e.findWithTag("LoadingScreen");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->get<qb::UIImage>(), nullptr);
    EXPECT_FALSE(screen->get<qb::UIImage>()->enabled()) << "hidden while the scene is in use";
    ASSERT_GE(screen->childCount(), 1u);
    EXPECT_FALSE(screen->child(0)->activeSelf()) << "the loading items wait inactive";
    qb::GameObject* bar = e.findWithTag("LoadingBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->get<qb::UIImage>(), nullptr);
    EXPECT_FALSE(bar->get<qb::UIImage>()->enabled());
    // A filled image shows the share given by fillAmount, so 0 means that the bar starts empty.
    EXPECT_TRUE(bar->get<qb::UIImage>()->filled);
    EXPECT_EQ(bar->get<qb::UIImage>()->fillAmount, 0.0f);
}

TEST_F(Scenes, LoadingHoldsThePersistentServicesAndItsLoadingScreen) {
    built(buildLoadingScene);
    for (const char* name : {"SceneController", "Sounds", "Vibrations"}) {
        qb::GameObject* o = one(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_EQ(o->parent(), nullptr) << name << " must be a root to survive scene loads";
    }
    EXPECT_NE(one("SceneController")->get<SceneController>(), nullptr);
    EXPECT_NE(one("Vibrations")->get<Vibrations>(), nullptr);
    EXPECT_EQ(engine.findComponents<LoadingController>().size(), 1u);

    // Every sound field has its own source, on a child named after it, playing its clip.
    Sounds* sounds = one("Sounds")->get<Sounds>();
    ASSERT_NE(sounds, nullptr);
    // Each table entry pairs a name with a pointer to the member of Sounds that holds the source.
    // The one name has to match the field's child object and its clip, so a source wired to the
    // wrong field shows up here.
    for (const Sounds::SourceField& f : Sounds::SourceFields()) {
        qb::SoundSource* source = (sounds->*(f.field)).get();
        ASSERT_NE(source, nullptr) << f.name;
        EXPECT_EQ(source->gameObject().name, f.name);
        EXPECT_EQ(source->gameObject().parent(), &sounds->gameObject());
        EXPECT_EQ(source->clip, f.name);
        // Only names containing "TitleTrack" count as music and must loop; every other sound must
        // play once, or an effect would repeat without end.
        const bool music = std::string(f.name).find("TitleTrack") != std::string::npos;
        EXPECT_EQ(source->loop, music) << f.name;
    }

    bool titled = false;
    // One text that equals the product name is enough; the others may say anything.
    for (qb::UIText* t : engine.findComponents<qb::UIText>(true)) titled = titled || t->text == QB_PRODUCT_NAME;
    EXPECT_TRUE(titled) << "the boot screen shows the product name";
    expectLoadingScreen(engine);
}

TEST_F(Scenes, GamePlayHoldsTheMatchControllersAndTheirCharacters) {
    built([](qb::Engine& e) { buildGamePlayScene(e, shippedLevels()); });
    GameController* game = GameController::Instance.get();
    ASSERT_NE(game, nullptr);
    // The controller's list is one longer than the shipped one, so that a level number can index
    // it directly: level 1 is Levels[1] here but levels[0] in the shipped data. Entry 0 is not
    // compared with any level.
    ASSERT_EQ(game->Levels.size(), shippedLevels().levels.size() + 1);
    for (size_t n = 1; n < game->Levels.size(); ++n) {
        EXPECT_EQ(game->Levels[n].TotalTime, shippedLevels().levels[n - 1].properties.TotalTime) << n;
        EXPECT_EQ(game->Levels[n].WinningCatches, shippedLevels().levels[n - 1].properties.WinningCatches) << n;
    }
    EXPECT_FALSE(game->testing);

    // All four references are checked together first, because the lines below dereference them.
    ASSERT_TRUE(game->_Player && game->_AutoPlayer && game->_ControllableAgent && game->_Confetti);
    EXPECT_EQ(game->_Player->tag, "Player");
    EXPECT_TRUE(game->_Player->activeSelf());
    EXPECT_EQ(game->_AutoPlayer->tag, "AutoPlayer");
    // Only the player's seeker starts active. The AI seeker and the controlled agent wait, and
    // choosing Hide is what brings the controlled agent in.
    EXPECT_FALSE(game->_AutoPlayer->activeSelf());
    EXPECT_EQ(game->_ControllableAgent->tag, "ControlledAgent");
    EXPECT_FALSE(game->_ControllableAgent->activeSelf());
    // The shared instance must be the controller on this very seeker, not one on another
    // character.
    EXPECT_EQ(PlayerController::instance.get(), game->_Player->get<PlayerController>());

    EXPECT_TRUE(ObjectiveController::Instance);
    EXPECT_TRUE(TimerController::Instance);
    EXPECT_TRUE(InputController::Instance);
    EXPECT_TRUE(GoldController::Instance);
    EXPECT_TRUE(CashController::Instance);
    ASSERT_TRUE(CameraController::Instance);
    EXPECT_NE(CameraController::Instance->gameObject().get<qb::Camera>(), nullptr);
    EXPECT_EQ(engine.findComponents<qb::Light>().size(), 1u);

    // The camera frames the player's seeker from behind and above, looking past it: the seeker
    // in the middle of the picture's width, in its lower half (below the view's axis, within
    // the upright screen's half field of view of 30 degrees), the ground ahead above it.
    const qb::Transform& lens = CameraController::Instance->transform();
    // A unit vector from the lens to the seeker. Its dot product with the camera's right axis is
    // the sideways offset, so 0 means centred across the picture.
    const glm::vec3 toPlayer = glm::normalize(game->_Player->transform().position() - lens.position());
    EXPECT_NEAR(glm::dot(toPlayer, lens.right()), 0.0f, 1e-4f);
    // The part of the vector along the camera's up axis is the sine of the angle above the view
    // axis; the minus sign turns it into the angle below. A dot product of -0.2, for example,
    // gives about 11.5 degrees, which lies within the limits of 5 and 20.
    const float below = glm::degrees(std::asin(-glm::dot(toPlayer, lens.up())));
    EXPECT_GT(below, 5.0f);
    EXPECT_LT(below, 20.0f);
}

TEST_F(Scenes, GamePlayHudHasEveryTextPanelAndControl) {
    built([](qb::Engine& e) { buildGamePlayScene(e, shippedLevels()); });
    GamePlayUIController* hud = GamePlayUIController::Instance.get();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->RemainingPanel && hud->TimePanel && hud->CaughtPersons && hud->RemainingTime &&
                hud->levelDetailsText && hud->levelDetailsTextOParent && hud->gameplayHUD && hud->LevelNumberText &&
                hud->pauseText && hud->GameCompletionPanel && hud->GoldText && hud->gameFailedText &&
                hud->GameFailurePanel);
    // These four start hidden, so that nothing of a running or finished match shows before there
    // is one.
    EXPECT_FALSE(hud->gameplayHUD->activeSelf());
    EXPECT_FALSE(hud->levelDetailsTextOParent->activeSelf());
    EXPECT_FALSE(hud->GameCompletionPanel->activeSelf());
    EXPECT_FALSE(hud->GameFailurePanel->activeSelf());
    EXPECT_NE(hud->TimePanel->anchoredPosition.x, 0.0f) << "off centre, so that Hide's centring shows";
    EXPECT_EQ(hud->pauseText->text, "");

    for (const char* name : {"Hide", "Seek", "NextLevel", "Restart", "Back", "SkipLevel", "WatchAd",
                             "WatchAdDoubleReward", "SetLevel"}) {
        qb::Button* b = control(name);
        ASSERT_NE(b, nullptr) << name;
        // A control may carry a plain action or one that takes a number; either counts as wired,
        // and a button with neither would do nothing when tapped.
        EXPECT_TRUE(b->action || b->intAction) << name;
    }

    // Wallet labels: text and UI_Type together, one of each group for gold, a general cash label.
    std::set<UI_Mode> goldModes;
    // The set drops repeats, so the number of labels is free: three labels in two modes still give
    // 2, while labels that all share one mode give 1 and fail.
    for (const auto& h : GoldController::Instance->Texts) {
        ASSERT_TRUE(h);
        ASSERT_NE(h->get<UI_Type>(), nullptr);
        EXPECT_NE(h->get<qb::UIText>(), nullptr);
        goldModes.insert(h->get<UI_Type>()->Mode);
    }
    EXPECT_EQ(goldModes.size(), 2u);
    // The cash label is found by its tag, unlike the gold labels, which the controller lists
    // itself.
    qb::GameObject* cash = engine.findWithTag("CashText");
    ASSERT_NE(cash, nullptr);
    EXPECT_NE(cash->get<UI_Type>(), nullptr);
    EXPECT_NE(cash->get<qb::UIText>(), nullptr);

    auto safe = engine.findComponents<SafeAreaController>();
    ASSERT_EQ(safe.size(), 1u);
    EXPECT_NE(safe[0]->gameObject().get<qb::UIRect>(), nullptr);
    EXPECT_TRUE(hud->gameplayHUD->parent() == &safe[0]->gameObject()) << "the HUD sits in the safe area";

    auto skips = engine.findComponents<SkipLevelController>();
    ASSERT_EQ(skips.size(), 1u);
    ASSERT_TRUE(skips[0]->fadeImage);
    EXPECT_TRUE(skips[0]->fadeImage->enabled());
    // The image is enabled but has alpha 0, so it is present without being seen.
    EXPECT_EQ(skips[0]->fadeImage->color.a, 0.0f);
    expectLoadingScreen(engine);
}

// --- the characters -----------------------------------------------------------------------------

struct CharacterRow {
    // One character prefab and what is expected of it. The same checks run for every row, and the
    // flags decide which parts must be there.
    const char* what;
    // Builds the character under the given parent and returns a reference to its root.
    std::function<qb::GameObject&(qb::Engine&, qb::GameObject&)> make;
    const char* tag;
    bool walksOnNav;       // NavAgent (else CharacterMover)
    bool catches;          // has a detection object
    bool detectionActive;  // as authored
    // Left empty for a character that catches no one; calling an empty std::function throws, so it
    // may be used only when `catches` is true.
    std::function<bool(qb::GameObject&)> ruleOn;   // the detection object carries its catch rule
};

// GoogleTest finds this overload by the argument's type and prints the row's name instead of its
// raw bytes.
void PrintTo(const CharacterRow& row, std::ostream* out) { *out << row.what; }

// Turns a component type into a plain predicate, so that rows with different rule types fit in one
// table. The lookup runs only when the predicate is called with a built detection object.
template <class Rule>
std::function<bool(qb::GameObject&)> carries() {
    return [](qb::GameObject& d) { return d.get<Rule>() != nullptr; };
}

// The flags stand in the order walksOnNav, catches, detectionActive. The crowd's agent is the only
// one that does not catch, and the controlled agent the only one whose detection is active from
// the start.
const CharacterRow kCharacters[] = {
    {"agent", [](qb::Engine& e, qb::GameObject& p) -> qb::GameObject& { return prefab::agent(e, p, 2, 2.5f); },
     "Agent", true, false, false, {}},
    {"controlled agent", [](qb::Engine& e, qb::GameObject& p) -> qb::GameObject& { return prefab::controlledAgent(e, &p); },
     "ControlledAgent", false, true, true, carries<ControlledAgentSeekDetection>()},
    {"player's seeker", [](qb::Engine& e, qb::GameObject& p) -> qb::GameObject& { return prefab::playerSeeker(e, &p); },
     "Player", false, true, false, carries<PlayerSeekDetection>()},
    {"AI seeker", [](qb::Engine& e, qb::GameObject& p) -> qb::GameObject& { return prefab::aiSeeker(e, &p); },
     "AutoPlayer", true, true, false, carries<AutoPlayerSeekDetection>()},
    {"big enemy", [](qb::Engine& e, qb::GameObject& p) -> qb::GameObject& { return prefab::bigEnemy(e, &p); },
     "BigEnemy", true, true, false, carries<BigEnemySeekDetection>()},
};

class CharacterLayout : public ContentTest, public ::testing::WithParamInterface<CharacterRow> {};

TEST_P(CharacterLayout, HasTheLayoutTheCrowdAndTheCatchRulesRead) {
    const CharacterRow& row = GetParam();
    qb::GameObject* c = nullptr;
    // The builder runs inside built(), so the address is kept in a variable outside it for the
    // checks below. The holder object stands in as the parent that the character would have in a
    // scene.
    built([&](qb::Engine& e) { c = &row.make(e, e.createObject("Holder")); });
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->tag, row.tag);
    EXPECT_EQ(c->transform().localScale(), glm::vec3(1.0f)) << "a catch pops the root in to 1";
    EXPECT_NE(c->get<qb::Animator>(), nullptr);

    // Child 1: the body with the visible body mesh; child 2: the cage, inactive; a free character.
    ASSERT_GE(c->childCount(), 4u);
    ASSERT_NE(parts::bodyMesh(*c), nullptr);
    // The mesh must sit on a direct child of the root, not deeper in the hierarchy.
    EXPECT_EQ(parts::bodyMesh(*c)->gameObject().parent(), c);
    EXPECT_TRUE(parts::bodyMesh(*c)->visible);
    ASSERT_NE(parts::cage(*c), nullptr);
    EXPECT_EQ(parts::cage(*c)->name, "Cage");
    EXPECT_FALSE(parts::isCaged(*c));
    EXPECT_TRUE(parts::isFree(*c));
    EXPECT_EQ(c->child(prefab::kFootPrintsChild)->name, "FootPrints");
    // Nothing but the body shows a character: a hidden agent leaves no marker behind.
    if (row.tag == std::string("Agent")) {
        // Only crowd agents are held to this; the other characters may draw something on their
        // marker child.
        EXPECT_EQ(c->child(prefab::kMarkerChild)->getInChildren<qb::MeshRenderer>(true), nullptr);
    }

    // Its own contact shape, which the catch rules switch off and the triggers see.
    ASSERT_NE(parts::contactShape(*c), nullptr);
    // The contact shape is solid while the detection collider below is a trigger: a catch needs
    // the one to enter the other.
    EXPECT_FALSE(parts::contactShape(*c)->trigger);
    // Together these two checks demand exactly one way of moving: a NavAgent or a CharacterMover,
    // never both and never neither.
    EXPECT_EQ(c->get<qb::NavAgent>() != nullptr, row.walksOnNav);
    EXPECT_EQ(c->get<qb::CharacterMover>() != nullptr, !row.walksOnNav);

    if (!row.catches) {
        // A character that does not catch has exactly the four common children. Returning here
        // also keeps its empty ruleOn from being called.
        EXPECT_EQ(c->childCount(), 4u);
        return;
    }
    qb::GameObject* d = c->child(prefab::kDetectionChild);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->get<qb::Collider>(), nullptr);
    EXPECT_TRUE(d->get<qb::Collider>()->trigger);
    // The rule has to sit on the same object as the trigger collider, not merely somewhere on the
    // character.
    EXPECT_TRUE(row.ruleOn(*d));
    // The seekers start with detection off, so they cannot catch before the counter releases them;
    // the controlled agent can free others from the start.
    EXPECT_EQ(d->activeSelf(), row.detectionActive);

    // The controllers point at the character's own parts.
    if (auto* pc = c->get<PlayerController>()) {
        // Pointers are compared, not contents: a reference to the same part of another character
        // would look right but move or show the wrong one.
        EXPECT_EQ(pc->DetectionObject.get(), d);
        EXPECT_EQ(pc->Cage.get(), parts::cage(*c));
        EXPECT_EQ(pc->_charController.get(), c->get<qb::CharacterMover>());
        EXPECT_EQ(pc->_animator.get(), c->get<qb::Animator>());
    } else if (auto* ai = c->get<AutoPlayerController>()) {
        EXPECT_EQ(ai->DetectionObject.get(), d);
        EXPECT_EQ(ai->agent.get(), c->get<qb::NavAgent>());
        EXPECT_EQ(ai->animator.get(), c->get<qb::Animator>());
    } else if (auto* big = c->get<BigEnemyController>()) {
        EXPECT_EQ(big->DetectionObject.get(), d);
        EXPECT_EQ(big->Cage.get(), parts::cage(*c));
        EXPECT_EQ(big->agent.get(), c->get<qb::NavAgent>());
        EXPECT_EQ(parts::cage(*c)->transform().localScale(), glm::vec3(1.4f)) << "the trap pops it in to 1.4";
    } else {
        // Every catching character must carry one of the three controllers, the controlled agent
        // included.
        ADD_FAILURE() << "no controller on " << row.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Prefabs, CharacterLayout, ::testing::ValuesIn(kCharacters));

TEST_F(Scenes, TheBigEnemysCatchPopsTheCageToItsAuthoredScale) {
    built([](qb::Engine& e) { prefab::controlledAgent(e, nullptr); });
    qb::GameObject& hider = *engine.findWithTag("ControlledAgent");
    qb::GameObject& cage = *parts::cage(hider);
    // Taken before any frame runs and before the catch, so that no animation can have changed the
    // scale that serves as the yardstick.
    const glm::vec3 authored = cage.transform().localScale();
    frames(1);
    ASSERT_FALSE(cage.activeSelf()) << "no cage before the catch";
    // The rule is called directly, so no big enemy, trigger or match is needed.
    ASSERT_TRUE(catching::bigEnemyCagesHider(hider));
    // Gives the pop time to finish; read earlier, the scale could still be on its way.
    frames(60);
    EXPECT_TRUE(cage.activeSelf());
    const glm::vec3 popped = cage.transform().localScale();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(popped[axis], authored[axis], 1e-4f) << "the catch pops the cage in to the prefab's own scale, axis " << axis;
}

// --- the level scenes ---------------------------------------------------------------------------

class LevelScenes : public ContentTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelScenes, HoldTheCrowdTargetsMapAndWalkableMesh) {
    // The parameter is a zero-based index, so the scene of level 1 is tested with parameter 0.
    const LevelData& level = shippedLevels().levels[static_cast<size_t>(GetParam())];
    built([&](qb::Engine& e) { buildLevelScene(e, level); });
    EXPECT_TRUE(engine.service<qb::NavigationSystem>().hasMesh());

    auto containers = engine.findComponents<AgentContainerController>();
    ASSERT_EQ(containers.size(), 1u);
    qb::GameObject& crowd = containers[0]->gameObject();
    // Every direct child of the container is an agent, in the file's order, where the file says.
    ASSERT_EQ(crowd.childCount(), level.agents.size());
    // Child i must be the file's agent i. The count was asserted first, so neither index can run
    // past its list.
    for (size_t i = 0; i < level.agents.size(); ++i) {
        qb::GameObject& a = *crowd.child(i);
        EXPECT_EQ(a.tag, "Agent") << i;
        EXPECT_TRUE(parts::isFree(a)) << i;
        EXPECT_EQ(a.transform().position(), glm::vec3(level.agents[i].place.position.x, 0, level.agents[i].place.position.y));
        // Brings the file's yaw into the range from 0 to 360 before comparing: -90 becomes 270,
        // and 90 becomes 450 and then 90 again.
        EXPECT_NEAR(a.transform().eulerAngles().y, std::fmod(level.agents[i].place.yaw + 360.0f, 360.0f), 1e-3f);
        EXPECT_EQ(a.get<qb::NavAgent>()->speed(), level.agents[i].speed);
    }
    // The target points, in order, outside the crowd.
    qb::GameObject* targets = containers[0]->Targets.get();
    ASSERT_NE(targets, nullptr);
    // A target holder inside the crowd would be one more direct child and would be taken for an
    // agent.
    EXPECT_NE(targets->parent(), &crowd);
    ASSERT_EQ(targets->childCount(), level.targets.size());
    for (size_t i = 0; i < level.targets.size(); ++i)
        EXPECT_EQ(targets->child(i)->transform().position(), glm::vec3(level.targets[i].x, 0, level.targets[i].y));

    // Ground, walls and obstacles: static shapes that block and static meshes (the level
    // objects' own shapes are looked at by their own tests).
    size_t statics = 0;
    for (qb::Collider* c : engine.findComponents<qb::Collider>()) {
        const qb::GameObject& o = c->gameObject();
        // Map shapes are picked out by name: the ground by its own, walls and obstacles by their
        // parent's. Colliders of agents and other level objects are passed over.
        const bool map = o.name == "Ground" || (o.parent() && (o.parent()->name == "Walls" || o.parent()->name == "Obstacles"));
        if (!map) continue;
        ++statics;
        EXPECT_TRUE(c->isStatic);
        EXPECT_FALSE(c->trigger);
        ASSERT_NE(o.get<qb::MeshRenderer>(), nullptr);
        EXPECT_TRUE(o.get<qb::MeshRenderer>()->isStatic);
    }
    // The loop alone would not notice a shape that is missing, so the total is checked as well: 4
    // walls and 6 obstacles need 11 colliders with the ground.
    EXPECT_EQ(statics, 1 + level.walls.size() + level.obstacles.size());

    // The big enemy must be there exactly when the file has one, and never twice.
    EXPECT_EQ(engine.findComponents<BigEnemyController>().size(), level.bigEnemy ? 1u : 0u);
    if (level.bigEnemy) {
        EXPECT_EQ(engine.findComponents<BigEnemyController>()[0]->transform().position(),
                  glm::vec3(level.bigEnemy->position.x, 0, level.bigEnemy->position.y));
    }
}

// The end of the range is excluded, so 30 levels give the parameters 0 to 29. A newly shipped
// level gets its test without a change here.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelScenes,
                         ::testing::Range(0, static_cast<int>(content_test::shippedLevels().levels.size())));

}  // namespace
