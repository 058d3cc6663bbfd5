// Teleport pads: the player's seeker in Seek, held by the camera glide; the AI seeker in Hide,
// ignored inside the partner pad until it walks out; everything else passes.
#include "LevelFixture.h"
#include "camera/CameraController.h"
#include "characters/AutoPlayerController.h"
#include "characters/InputController.h"
#include "content/LevelObjectPrefabs.h"
#include "level/TeleportController.h"
#include "platform/components/NavAgent.h"

namespace level_test {
namespace {

class TeleportTest : public LevelTest {
protected:
    // Must run first in each test, since it sets the match, camera and pads that the checks use.
    void build(Function f) {
        gc = &makeMatch(f);
        engine.createObject("Input").add<InputController>();
        qb::GameObject& cam = engine.createObject("Main Camera");
        cam.transform().setPosition({0, 10, -10});
        camera = &cam.add<CameraController>();
        // Equal to the camera's starting position, so the camera starts out framing the origin,
        // where the first pad lies.
        camera->CamOffset = {0, 10, -10};
        // Ground for the character movers to stand on.
        qb::GameObject& ground = engine.createObject("Ground");
        auto& floor = ground.add<qb::Collider>();
        floor.kind = qb::ShapeKind::Box;
        floor.size = {100, 1, 100};
        // Half the box's height below zero, which puts its top face at y = 0, level with the pads.
        floor.center = {0, -0.5f, 0};
        floor.isStatic = true;
        pads = levelprefab::teleportPads(engine, nullptr, {0, 0, 0}, {12, 0, 4});
    }
    AutoPlayerController& makeAutoPlayer(glm::vec3 at) {
        qb::GameObject& o = makeBody("AI", "AutoPlayer", at);
        auto& ai = o.add<AutoPlayerController>();
        ai.agent = &o.add<qb::NavAgent>();
        return ai;
    }
    // Leaves out the height, which depends on how a character stands, so the landing place can be
    // compared exactly.
    static glm::vec2 flat(const qb::GameObject& o) {
        const glm::vec3 p = o.transform().position();
        return {p.x, p.z};
    }

    GameController* gc = nullptr;
    CameraController* camera = nullptr;
    levelprefab::PadPair pads;
};

TEST_F(TeleportTest, InSeekTheSeekerLandsAtThePartnerAndTheGlideHoldsTheMatchUntilTheCameraArrives) {
    build(Function::Seek);
    PlayerController& seeker = makeSteered("Player", {-6, 0, 0});
    // Without walking speed only the pad can change x and z, which the exact comparisons rely on.
    seeker.moveSpeed = 0.0f;
    frames(10);   // standing on the ground
    // Taken after settling, because the jump must keep the seeker's own height and not take over
    // the pad's.
    const float height = seeker.transform().position().y;
    seeker.transform().setPosition({0, height, 0});   // onto the first pad
    frames(3);
    EXPECT_EQ(flat(seeker.gameObject()), glm::vec2(12, 4));
    EXPECT_FLOAT_EQ(seeker.transform().position().y, height);
    EXPECT_TRUE(seeker._charController->enabled());
    EXPECT_TRUE(camera->moving);
    // The landing point plus CamOffset: (12, height, 4) + (0, 10, -10) = (12, height + 10, -6).
    EXPECT_EQ(camera->requiredCamPos, glm::vec3(12, height + 10, -6));
    EXPECT_EQ(gc->GameMode, Mode::Pause);
    // The glide (about 0.5 s) holds the match; standing in the partner pad sends nothing back.
    frames(20);
    EXPECT_EQ(gc->GameMode, Mode::Pause);
    frames(30);
    EXPECT_FALSE(camera->moving);
    EXPECT_EQ(gc->GameMode, Mode::Play);
    // A held match makes pads ignore entries, so the wait during the glide alone would not show
    // that the partner stays quiet. These frames run in Play.
    frames(30);
    EXPECT_EQ(flat(seeker.gameObject()), glm::vec2(12, 4));
}

TEST_F(TeleportTest, InHideTheAISeekerIsIgnoredInsideThePartnerUntilItWalksOutAndBackIn) {
    build(Function::Hide);
    AutoPlayerController& ai = makeAutoPlayer({-6, 0, 0});
    frames(2);
    ai.transform().setPosition({0, 0, 0});
    frames(3);
    EXPECT_EQ(flat(ai.gameObject()), glm::vec2(12, 4));
    EXPECT_FALSE(ai.agent->isStopped());
    // The mark sits on the receiving pad, not on the one that was entered. It has to be set there,
    // or the arrival itself would count as an entry and send the seeker back.
    EXPECT_TRUE(pads.second->get<TeleportController>()->invalidTrigger);
    frames(30);
    EXPECT_EQ(flat(ai.gameObject()), glm::vec2(12, 4));   // not sent back
    // Eight units from the partner's centre. Walking out is what clears the mark; the thirty
    // frames spent inside did not.
    ai.transform().setPosition({20, 0, 4});   // out of the partner pad
    frames(3);
    EXPECT_FALSE(pads.second->get<TeleportController>()->invalidTrigger);
    ai.transform().setPosition({12, 0, 4});   // and into it again
    frames(3);
    EXPECT_EQ(flat(ai.gameObject()), glm::vec2(0, 0));
    EXPECT_EQ(gc->GameMode, Mode::Play);   // no camera move for the AI seeker
}

TEST_F(TeleportTest, OtherCharactersFunctionsAndAHeldMatchPassThePadWithoutEffect) {
    struct Row {
        Function function;
        Mode mode;
        const char* tag;
    };
    // The first two rows have the wrong function for their seeker, the next two the right function
    // in a held match, and the last two a tag that no function teleports.
    const Row rows[] = {
        {Function::Hide, Mode::Play, "Player"},     {Function::Seek, Mode::Play, "AutoPlayer"},
        {Function::Seek, Mode::Pause, "Player"},    {Function::Hide, Mode::Pause, "AutoPlayer"},
        {Function::Seek, Mode::Play, "ControlledAgent"}, {Function::Hide, Mode::Play, "Agent"},
    };
    build(Function::Seek);
    PlayerController& seeker = makeSteered("Player", {-6, 0, 0});
    AutoPlayerController& ai = makeAutoPlayer({-8, 0, 0});
    qb::GameObject& other = makeBody("Other", "", {-10, 0, 0});
    frames(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        gc->GameFunction = row.function;
        gc->GameMode = row.mode;
        other.tag = row.tag;
        // The two seekers are passed as their real objects, controllers included, so a pad that
        // does nothing is refusing by its rules and not for want of a component.
        qb::GameObject& visitor = std::string(row.tag) == "Player"       ? seeker.gameObject()
                                  : std::string(row.tag) == "AutoPlayer" ? ai.gameObject()
                                                                         : other;
        // No frame runs between this reading and the checks, so gravity or navigation cannot move
        // anyone and exact equality holds.
        const glm::vec3 seekerAt = seeker.transform().position(), aiAt = ai.transform().position();
        pads.first->get<TeleportController>()->onTriggerEnter(visitor);
        EXPECT_EQ(seeker.transform().position(), seekerAt);
        EXPECT_EQ(ai.transform().position(), aiAt);
        EXPECT_FALSE(camera->moving);
        // A mark left behind by a refused entry would make the partner ignore the next real one.
        EXPECT_FALSE(pads.second->get<TeleportController>()->invalidTrigger);
    }
}

}  // namespace
}  // namespace level_test
