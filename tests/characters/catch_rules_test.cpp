// The catch rules on contact: what each detection does to the touched character, and what it
// reports (count, cash, sounds), by function, tag and the character's state.
#include <cstdlib>

#include "CharactersFixture.h"
#include "characters/AutoPlayerController.h"
#include "characters/AutoPlayerSeekDetection.h"
#include "characters/BigEnemySeekDetection.h"
#include "characters/CatchRules.h"
#include "characters/ControlledAgentSeekDetection.h"
#include "characters/InputController.h"
#include "characters/PlayerController.h"
#include "characters/PlayerSeekDetection.h"
#include "characters/SeekDetection.h"

namespace chars_test {
namespace {

// Calls onTriggerEnter on detection components by hand and checks at once what became of the
// touched character, the catch count, the wallet and the sounds. Rows of function, tag and start
// state go through runTable(), which builds a character with makeTouched(), takes a snapshot(),
// makes the contact and hands both to expectOutcome(). The counters are shared by the rows of a
// test, so the checks use differences. Later tests step time to follow the pop-in, the seeker's
// turn and the lost match, and the last one lets physics deliver the contacts.
enum class Touched { Agent, ControlledAgent, Other };
// Hidden means the body mesh is not visible while the cage is still off. Caught means the cage is
// on, with navigation stopped at speed 0 and "Walk" off.
enum class Start { Free, Hidden, Caught };
// What the contact makes of the touched character.
enum class Outcome {
    Nothing,
    Found,           // shown, caged, contact shape off, stopped at speed 0, popped in, +1, 50 cash, a sound
    Caught,          // caged, stopped at speed 0, popped in, +1, a sound (no cash)
    CaughtPaid,      // the big enemy's: caged, shown, navigation off at speed 0, popped in, +1, 50 cash, a sound
    MainCaught,      // caged, steering off, popped in, +1 and the failure started, a sound
    MainCagePopped,  // the big enemy's: Cage on and popped in alone to (0.5, 0.9, 0.5), steering off, +1, a sound
    Released,        // cage off, navigation on and going at speed 1, "Walk" on, -1, 50 cash, the release sound
};

// One contact and what it must lead to. The first three fields build the scene and the last one
// picks the checks.
struct Row {
    Function function;
    Touched touched;
    Start start;
    Outcome outcome;
};

// Names a row in failure messages. The arrays are indexed by enum value, so their order has to
// follow Touched and Start: Start::Caught is 2 and picks "caught". The outcome is left out.
std::string describe(const Row& r) {
    static const char* touched[] = {"Agent", "ControlledAgent", "Other"};
    static const char* start[] = {"free", "hidden", "caught"};
    return std::string(functionName(r.function)) + ", " + touched[int(r.touched)] + ", " + start[int(r.start)];
}

class CatchRulesTest : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        gc = &makeMatch(Function::Hide);
        objective = &makeObjective();
        cash = &makeCash();
        sounds = &makeSounds();
        frames(1);   // Sounds registers when it starts
    }

    // A fresh character to touch, in the row's start state.
    qb::GameObject& makeTouched(Touched kind, Start start) {
        qb::GameObject* o = nullptr;
        if (kind == Touched::ControlledAgent) {
            o = &makeAgent(nullptr, "Controlled", glm::vec3(0.0f), "ControlledAgent");
            auto& pc = o->add<PlayerController>();
            pc._animator = o->get<qb::Animator>();
            pc.Cage = o->child(2);   // authored as the same object as its child 2
        } else {
            // The "Untagged" character has the same parts as an agent, so a row with
            // Touched::Other shows that the tag alone keeps the rules off it.
            o = &makeAgent(nullptr, "Touched", glm::vec3(0.0f), kind == Touched::Agent ? "Agent" : "Untagged");
        }
        auto* nav = o->get<qb::NavAgent>();
        // The character starts out walking, at the speed of 2 from makeAgent(), so that a stop
        // shows: speed 0 after a catch and speed 1 after a release both differ from the start.
        nav->setDestination({5, 0, 5});
        o->get<qb::Animator>()->setBool("Walk", true);
        if (start == Start::Hidden) bodyMesh(*o).visible = false;
        // Sets by hand what an earlier catch would have left, without touching the count or the
        // sounds. With navigation stopped at speed 0, the Released checks can tell that the rule
        // started it again.
        if (start == Start::Caught) {
            cage(*o).setActive(true);
            nav->setStopped(true);
            nav->setSpeed(0.0f);
            o->get<qb::Animator>()->setBool("Walk", false);
        }
        return *o;
    }

    // The values just before a contact. The body's visibility is kept too, because some outcomes
    // must leave it as it was, shown or hidden.
    struct Before {
        int count, cash, catchSounds, releaseSounds;
        bool visible;
    };
    // Has to run after makeTouched() and before the contact, since a hidden start changes the
    // visibility recorded here. The values follow the field order of Before.
    Before snapshot(qb::GameObject& o) {
        return {objective->CurrentCatches, cash->Cash(), sounds->CatchSound->plays(), sounds->ReleaseSound->plays(),
                bodyMesh(o).visible};
    }

    // Checks what `row.outcome` promises about `o` after the contact.
    void expectOutcome(const Row& row, qb::GameObject& o, const Before& b) {
        auto* nav = o.get<qb::NavAgent>();
        auto* anim = o.get<qb::Animator>();
        auto* shape = o.get<qb::Collider>();
        // Null unless the touched character is the controlled agent; the other three components
        // are on each character that makeAgent() builds.
        auto* pc = o.get<PlayerController>();
        const int dCount = objective->CurrentCatches - b.count;
        const int dCash = cash->Cash() - b.cash;
        const int dCatch = sounds->CatchSound->plays() - b.catchSounds;
        const int dRelease = sounds->ReleaseSound->plays() - b.releaseSounds;
        // No frame has run since the contact, so a pop-in still stands at its first value, scale
        // 0. One frame later it would have begun to grow and this exact comparison would no longer
        // hold.
        const bool popped = o.transform().localScale() == glm::vec3(0.0f);
        switch (row.outcome) {
            case Outcome::Nothing:
                // An unchanged cage is still on for a row that started caught, and off for the
                // others.
                EXPECT_EQ(cage(o).activeSelf(), row.start == Start::Caught);
                EXPECT_EQ(bodyMesh(o).visible, b.visible);
                EXPECT_TRUE(shape->enabled());
                EXPECT_FALSE(popped);
                EXPECT_EQ(dCount, 0);
                EXPECT_EQ(dCash, 0);
                EXPECT_EQ(dCatch + dRelease, 0);
                if (pc) {
                    EXPECT_TRUE(pc->enabled());
                }
                break;
            case Outcome::Found:
                EXPECT_TRUE(cage(o).activeSelf());
                EXPECT_TRUE(bodyMesh(o).visible);
                // With the contact shape off, a found agent makes no further contacts. Caught and
                // CaughtPaid leave it on, which tells them apart from this outcome.
                EXPECT_FALSE(shape->enabled());
                EXPECT_TRUE(nav->isStopped());
                EXPECT_EQ(nav->speed(), 0.0f);
                EXPECT_FALSE(anim->getBool("Walk"));
                EXPECT_TRUE(popped);
                EXPECT_EQ(dCount, 1);
                EXPECT_EQ(dCash, 50);
                EXPECT_EQ(dCatch, 1);
                break;
            case Outcome::Caught:
                EXPECT_TRUE(cage(o).activeSelf());
                // In Hide a hidden agent can be caught too, and its body stays invisible; Found
                // and CaughtPaid make it visible.
                EXPECT_EQ(bodyMesh(o).visible, b.visible) << "the body is left as it was";
                EXPECT_TRUE(shape->enabled());
                EXPECT_TRUE(nav->isStopped());
                EXPECT_TRUE(nav->enabled());
                EXPECT_EQ(nav->speed(), 0.0f);
                EXPECT_FALSE(anim->getBool("Walk"));
                EXPECT_TRUE(popped);
                EXPECT_EQ(dCount, 1);
                EXPECT_EQ(dCash, 0);
                EXPECT_EQ(dCatch, 1);
                break;
            case Outcome::CaughtPaid:
                EXPECT_TRUE(cage(o).activeSelf());
                EXPECT_TRUE(bodyMesh(o).visible);
                EXPECT_TRUE(shape->enabled()) << "the big enemy leaves the contact shape on";
                // The big enemy halts the agent by turning navigation off, not by stopping it, so
                // isStopped() stays false here while Caught expects the reverse pair.
                EXPECT_FALSE(nav->enabled());
                EXPECT_FALSE(nav->isStopped());
                EXPECT_EQ(nav->speed(), 0.0f);
                EXPECT_FALSE(anim->getBool("Walk"));
                EXPECT_TRUE(popped);
                EXPECT_EQ(dCount, 1);
                EXPECT_EQ(dCash, 50);
                EXPECT_EQ(dCatch, 1);
                break;
            case Outcome::MainCaught:
                EXPECT_TRUE(cage(o).activeSelf());
                // Used without a null check, so MainCaught and MainCagePopped fit only rows that
                // touch a ControlledAgent.
                EXPECT_FALSE(pc->enabled());
                EXPECT_FALSE(anim->getBool("Walk"));
                EXPECT_TRUE(popped);
                // The contact itself only adds to the count; the lost match follows a second later
                // and is checked in the AI seeker's test.
                EXPECT_EQ(dCount, 1);
                EXPECT_EQ(dCash, 0);
                EXPECT_EQ(dCatch, 1);
                break;
            case Outcome::MainCagePopped:
                EXPECT_TRUE(cage(o).activeSelf());
                // The scale of 0 is the start of the cage's own pop-in. The size it ends at needs
                // time to pass and has a separate test.
                EXPECT_EQ(cage(o).transform().localScale(), glm::vec3(0.0f));
                EXPECT_FALSE(popped) << "the cage grows, not the character";
                EXPECT_FALSE(pc->enabled());
                EXPECT_FALSE(anim->getBool("Walk"));
                EXPECT_EQ(dCount, 1);
                EXPECT_EQ(dCash, 0);
                EXPECT_EQ(dCatch, 1);
                break;
            case Outcome::Released:
                EXPECT_FALSE(cage(o).activeSelf());
                EXPECT_TRUE(nav->enabled());
                EXPECT_EQ(nav->speed(), 1.0f);
                EXPECT_FALSE(nav->isStopped()) << "the freed agent walks on";
                EXPECT_TRUE(anim->getBool("Walk"));
                EXPECT_FALSE(popped);
                // The caught start never raised the count, so the first release in a table takes
                // it from 0 to -1. Only the step of one matters here.
                EXPECT_EQ(dCount, -1);
                EXPECT_EQ(dCash, 50);
                EXPECT_EQ(dRelease, 1);
                EXPECT_EQ(dCatch, 0);
                break;
        }
    }

    // Rule is a detection component with an onTriggerEnter() that takes the touched object. Each
    // row gets a new seeker and a new character, so nothing done to them carries over; the match
    // controller, count, wallet and sounds stay.
    template <class Rule>
    void runTable(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(describe(row));
            // Set before the contact, because the same character can give another outcome in the
            // other function: a hidden agent is Found in Seek and Caught in Hide.
            gc->GameFunction = row.function;
            qb::GameObject& seeker = engine.createObject("Seeker");
            // The detection sits on a child, as the AI seeker's rule turns the parent of the
            // object it is on.
            qb::GameObject& detection = engine.createObject("Detection", &seeker);
            auto& rule = detection.add<Rule>();
            qb::GameObject& touched = makeTouched(row.touched, row.start);
            const Before b = snapshot(touched);
            // A direct call, so no collider or physics step takes part and no time passes before
            // the checks.
            rule.onTriggerEnter(touched);
            expectOutcome(row, touched, b);
            engine.destroy(touched);
            engine.destroy(seeker);
        }
    }

    GameController* gc = nullptr;
    ObjectiveController* objective = nullptr;
    CashController* cash = nullptr;
    Sounds* sounds = nullptr;
};

using F = Function;
using T = Touched;
using S = Start;
using O = Outcome;

// Shared by the next two tests, so PlayerSeekDetection and SeekDetection are held to the same
// behaviour; a row changed here changes what both must do.
const std::vector<Row> kPlayerSideRows = {
    {F::Seek, T::Agent, S::Hidden, O::Found},
    {F::Seek, T::Agent, S::Free, O::Nothing},   // shown agents cannot be found
    {F::Seek, T::ControlledAgent, S::Free, O::Nothing},
    {F::Seek, T::ControlledAgent, S::Hidden, O::Nothing},
    {F::Seek, T::Other, S::Hidden, O::Nothing},
    {F::Hide, T::Agent, S::Free, O::Caught},
    {F::Hide, T::Agent, S::Hidden, O::Caught},
    {F::Hide, T::Agent, S::Caught, O::Nothing},   // no sound either
    {F::Hide, T::ControlledAgent, S::Free, O::MainCaught},
    {F::Hide, T::ControlledAgent, S::Caught, O::Nothing},
    {F::Hide, T::Other, S::Free, O::Nothing},
};

TEST_F(CatchRulesTest, PlayerSeekDetection) { runTable<PlayerSeekDetection>(kPlayerSideRows); }

TEST_F(CatchRulesTest, SeekDetectionHasExactlyThePlayerSeekersRules) { runTable<SeekDetection>(kPlayerSideRows); }

// A release needs three things at once: Hide, the "Agent" tag and a cage that is on. Each Nothing
// row takes away one of them.
TEST_F(CatchRulesTest, ControlledAgentSeekDetectionReleasesCaughtAgentsInHide) {
    runTable<ControlledAgentSeekDetection>({
        {F::Hide, T::Agent, S::Caught, O::Released},
        {F::Hide, T::Agent, S::Free, O::Nothing},
        {F::Hide, T::Agent, S::Hidden, O::Nothing},
        {F::Hide, T::Other, S::Caught, O::Nothing},
        {F::Seek, T::Agent, S::Caught, O::Nothing},
    });
}

// The seeker in these rows has no AutoPlayerController, so the rule must also work without one.
// What happens to the seeker itself after a MainCaught is tested further down.
TEST_F(CatchRulesTest, AutoPlayerSeekDetection) {
    runTable<AutoPlayerSeekDetection>({
        {F::Seek, T::Agent, S::Hidden, O::Found},
        {F::Seek, T::Agent, S::Free, O::Nothing},
        {F::Seek, T::ControlledAgent, S::Free, O::Nothing},
        {F::Hide, T::Agent, S::Free, O::Caught},
        {F::Hide, T::Agent, S::Caught, O::Nothing},
        {F::Hide, T::ControlledAgent, S::Free, O::MainCaught},
        {F::Hide, T::ControlledAgent, S::Caught, O::Nothing},
        {F::Hide, T::Other, S::Free, O::Nothing},
    });
}

// Unlike the other seekers, this one catches shown agents in Seek and pays in Hide as well. A cage
// that is already on still blocks it, so nobody is counted twice.
TEST_F(CatchRulesTest, BigEnemySeekDetectionCatchesInEitherFunction) {
    runTable<BigEnemySeekDetection>({
        {F::Hide, T::Agent, S::Free, O::CaughtPaid},
        {F::Seek, T::Agent, S::Free, O::CaughtPaid},
        {F::Seek, T::Agent, S::Hidden, O::CaughtPaid},
        {F::Hide, T::Agent, S::Caught, O::Nothing},
        {F::Hide, T::ControlledAgent, S::Free, O::MainCagePopped},
        {F::Seek, T::ControlledAgent, S::Free, O::MainCagePopped},
        {F::Hide, T::ControlledAgent, S::Caught, O::Nothing},
        {F::Hide, T::Other, S::Free, O::Nothing},
    });
}

TEST_F(CatchRulesTest, TheBigEnemysCagePopsInToItsOwnScale) {
    // The fixture gives the cage no scale, so the (0.5, 0.9, 0.5) expected below comes from the
    // rule and not from the scene.
    qb::GameObject& controlled = makeTouched(T::ControlledAgent, S::Free);
    auto& rule = engine.createObject("Detection").add<BigEnemySeekDetection>();
    rule.onTriggerEnter(controlled);
    // Thirty frames of 1/60 s make the half second that a pop-in lasts. The exact comparison needs
    // the growth to end on its target, not close to it.
    frames(30);
    EXPECT_EQ(cage(controlled).transform().localScale(), glm::vec3(0.5f, 0.9f, 0.5f));
    EXPECT_EQ(controlled.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(CatchRulesTest, APoppedInCharacterGrowsBackToFullSizeInHalfASecond) {
    // SetUp() leaves the match in Hide, where this hidden agent would be caught instead of found.
    gc->GameFunction = Function::Seek;
    qb::GameObject& agent = makeTouched(T::Agent, S::Hidden);
    auto& rule = engine.createObject("Detection").add<PlayerSeekDetection>();
    rule.onTriggerEnter(agent);
    // 29 frames are about 0.483 s and the thirtieth completes 0.5 s, so the two checks hold the
    // duration from both sides: not done a frame early, and done on time.
    frames(29);
    EXPECT_NE(agent.transform().localScale(), glm::vec3(1.0f));
    frames(1);
    EXPECT_EQ(agent.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(CatchRulesTest, CatchAndReleaseAnyNumberOfTimesMovesTheCountByOneEach) {
    gc->GameFunction = Function::Hide;
    // One agent goes through both rules in turn, so each rule meets the state the other really
    // leaves, not one set up by hand.
    qb::GameObject& agent = makeTouched(T::Agent, S::Free);
    auto& catcher = engine.createObject("SeekerDetection").add<AutoPlayerSeekDetection>();
    auto& freer = engine.createObject("ControlledDetection").add<ControlledAgentSeekDetection>();
    const int cash0 = cash->Cash();
    for (int round = 0; round < 3; ++round) {
        catcher.onTriggerEnter(agent);
        EXPECT_EQ(objective->CurrentCatches, 1);
        // The cage is on by now, so the repeat must change nothing; the second release below
        // mirrors this with the cage off.
        catcher.onTriggerEnter(agent);   // already caught
        EXPECT_EQ(objective->CurrentCatches, 1);
        freer.onTriggerEnter(agent);
        EXPECT_EQ(objective->CurrentCatches, 0);
        freer.onTriggerEnter(agent);     // already free
        EXPECT_EQ(objective->CurrentCatches, 0);
    }
    // Catches in Hide pay nothing and each of the three releases pays 50, so 3 x 50 = 150.
    EXPECT_EQ(cash->Cash() - cash0, 150) << "only the releases pay";
    EXPECT_EQ(sounds->CatchSound->plays(), 3);
    EXPECT_EQ(sounds->ReleaseSound->plays(), 3);
}

TEST_F(CatchRulesTest, AFoundAgentCountsOncePaysOnceAndSoundsOnce) {
    gc->GameFunction = Function::Seek;
    qb::GameObject& agent = makeTouched(T::Agent, S::Hidden);
    auto& rule = engine.createObject("Detection").add<PlayerSeekDetection>();
    rule.onTriggerEnter(agent);
    // A direct call gets past the contact shape that the first touch turned off, so it is the rule
    // itself that has to refuse.
    rule.onTriggerEnter(agent);   // shown now: a second touch finds nothing
    EXPECT_EQ(objective->CurrentCatches, 1);
    // Each test has its own store in a temporary folder, so the wallet starts at 0 and the total
    // can be compared directly.
    EXPECT_EQ(cash->Cash(), 50);
    EXPECT_EQ(sounds->CatchSound->plays(), 1);
}

// The ladders: which named rule acts on a contact, and that no contact runs two of them.
TEST_F(CatchRulesTest, EachLadderRunsAtMostTheOneRuleThatFits) {
    enum class Ladder { Seeker, Release, BigEnemy };
    using L = Ladder;
    using R = catching::Rung;
    struct LadderRow {
        Ladder ladder;
        Function function;
        Touched touched;
        Start start;
        R acts;
    };
    // Where the outcome tables look at effects, these rows name the rule that was chosen, so two
    // rules with similar effects cannot stand in for each other.
    const LadderRow rows[] = {
        {L::Seeker, F::Seek, T::Agent, S::Hidden, R::FindHiddenMember},
        {L::Seeker, F::Seek, T::Agent, S::Free, R::None},
        {L::Seeker, F::Seek, T::ControlledAgent, S::Hidden, R::None},
        {L::Seeker, F::Hide, T::Agent, S::Hidden, R::CageMember},   // in Hide nobody is hidden to find
        {L::Seeker, F::Hide, T::Agent, S::Free, R::CageMember},
        {L::Seeker, F::Hide, T::Agent, S::Caught, R::None},
        {L::Seeker, F::Hide, T::ControlledAgent, S::Free, R::CageHider},
        {L::Seeker, F::Hide, T::ControlledAgent, S::Caught, R::None},
        {L::Seeker, F::Hide, T::Other, S::Free, R::None},
        {L::Release, F::Hide, T::Agent, S::Caught, R::FreeMember},
        {L::Release, F::Hide, T::Agent, S::Free, R::None},
        {L::Release, F::Hide, T::ControlledAgent, S::Caught, R::None},
        {L::Release, F::Seek, T::Agent, S::Caught, R::None},
        {L::BigEnemy, F::Seek, T::Agent, S::Hidden, R::BigEnemyCagesMember},
        {L::BigEnemy, F::Hide, T::Agent, S::Free, R::BigEnemyCagesMember},
        {L::BigEnemy, F::Hide, T::Agent, S::Caught, R::None},
        {L::BigEnemy, F::Seek, T::ControlledAgent, S::Free, R::BigEnemyCagesHider},
        {L::BigEnemy, F::Hide, T::ControlledAgent, S::Caught, R::None},
        {L::BigEnemy, F::Hide, T::Other, S::Free, R::None},
    };
    // The return type is deduced, so each return has to yield a Rung, including the last one for a
    // value outside the enum.
    auto climb = [](Ladder l, qb::GameObject& o) {
        switch (l) {
            case Ladder::Seeker: return catching::seekerLadder(o);
            case Ladder::Release: return catching::releaseLadder(o);
            case Ladder::BigEnemy: return catching::bigEnemyLadder(o);
        }
        return R::None;
    };
    for (const LadderRow& row : rows) {
        // describe() does not read the outcome, so Nothing only fills the field.
        SCOPED_TRACE(testing::Message() << "ladder " << int(row.ladder) << ", "
                                        << describe({row.function, row.touched, row.start, O::Nothing}));
        gc->GameFunction = row.function;
        qb::GameObject& o = makeTouched(row.touched, row.start);
        const Before b = snapshot(o);
        EXPECT_EQ(climb(row.ladder, o), row.acts);
        // One rule, one report and one sound; no rule, nothing at all.
        const int acted = row.acts != R::None ? 1 : 0;
        // A release lowers the count and a catch raises it, so the size of the change is compared
        // and not its sign.
        EXPECT_EQ(std::abs(objective->CurrentCatches - b.count), acted);
        // Adding both sounds together also catches a rule that plays the catch and the release
        // sound in one contact.
        EXPECT_EQ(sounds->CatchSound->plays() - b.catchSounds + sounds->ReleaseSound->plays() - b.releaseSounds, acted);
        // A second touch finds the character changed: the rule that acted does not act again.
        if (acted) {
            // The result only has to differ from the first rung, though a caged member, for
            // example, gives None here.
            EXPECT_NE(climb(row.ladder, o), row.acts);
        }
        engine.destroy(o);
    }
}

// The AI seeker catching the controlled agent: it stops, turns 40 % of the way (a 0.02 s step)
// toward facing the agent with the angles taken as plain numbers, and catches no more; the match
// is lost a second later.
TEST_F(CatchRulesTest, TheAISeekerTurnsPartOfTheWayTowardTheCaughtAgentAndStops) {
    gc->GameFunction = Function::Hide;
    qb::GameObject& seeker = engine.createObject("AI");
    seeker.tag = "AutoPlayer";
    auto& nav = seeker.add<qb::NavAgent>();
    auto& anim = seeker.add<qb::Animator>();
    auto& ai = seeker.add<AutoPlayerController>();
    // The controller's references are set by hand to the seeker's own components, so the stop can
    // be read from nav and anim below. "Walk" is turned on first for the same reason.
    ai.agent = &nav;
    ai.animator = &anim;
    anim.setBool("Walk", true);
    qb::GameObject& detection = engine.createObject("Detection", &seeker);
    auto& rule = detection.add<AutoPlayerSeekDetection>();
    ai.DetectionObject = &detection;
    // The yaw the turn starts from; the expected 218 depends on it.
    seeker.transform().setLocalEulerAngles({0, 10, 0});

    qb::GameObject& controlled = makeTouched(T::ControlledAgent, S::Free);
    // The controlled agent steers in the same step before the contact: a heading of 10 gives
    // it the yaw -10, read back as 350.
    auto& input = engine.createObject("Input").add<InputController>();
    auto& inStep = engine.createObject("Contact").add<InStep>();
    // Lets the new objects start while the contact's action is still empty, so the catch falls in
    // the measured step and not in this frame.
    frames(1);
    input.ViewAngle = 10.0f;
    ASSERT_EQ(seeker.transform().localEulerAngles().y, 10.0f);
    // Runs inside the physics step, where the time step is 0.02 s and the share of the turn is
    // therefore 0.4.
    inStep.action = [&] { rule.onTriggerEnter(controlled); };
    engine.frame(0.02);

    // Asserted rather than expected, because the seeker's target is built from it: 350 + 180 =
    // 530.
    ASSERT_NEAR(controlled.transform().localEulerAngles().y, 350.0f, 1e-3f);
    // The angles are not wrapped first. Going the short way from 10 toward 170 would end at 74, so
    // this number also pins the long way round.
    EXPECT_NEAR(seeker.transform().localEulerAngles().y, 218.0f, 1e-3f);   // 10 + (530 - 10) x 0.4
    EXPECT_EQ(rule.opponent.get(), &controlled);
    // An inactive detection object gets no contacts, which is how the seeker catches no more.
    EXPECT_FALSE(detection.activeSelf());
    EXPECT_TRUE(nav.isStopped());
    EXPECT_FALSE(anim.getBool("Walk"));
    EXPECT_TRUE(cage(controlled).activeSelf());

    // The match is still running right after the catch; 60 more frames bring the delayed loss.
    EXPECT_EQ(gc->GameMode, Mode::Play);
    seconds(1.0);
    EXPECT_EQ(gc->GameMode, Mode::Pause) << "lost one second later";
    EXPECT_TRUE(gc->HasMatchEnded());
}

TEST_F(CatchRulesTest, TheTurnIsComponentWiseOnPlainNumbers) {
    struct TurnRow {
        glm::vec3 seeker, agent;
        double frameTime;   // 0.02: a contact in a physics step; else a call in a frame of that length
        glm::vec3 expected;
    };
    // Each component moves from the seeker's value toward the agent's, with 180 added to the yaw
    // only. In the fourth row pitch goes 20 + (10 - 20) x 0.4 = 16 and yaw 0 + 180 x 0.4 = 72.
    const TurnRow rows[] = {
        {{0, 10, 0}, {0, 350, 0}, 0.02, {0, 218, 0}},
        {{0, 90, 0}, {0, 90, 0}, 0.02, {0, 162, 0}},    // 90 + 180 x 0.4
        {{0, 300, 0}, {0, 0, 0}, 0.02, {0, 252, 0}},    // toward 180, downward
        {{20, 0, 0}, {10, 0, 0}, 0.02, {16, 72, 0}},    // pitch as well
        {{0, 10, 0}, {0, 350, 0}, 0.1, {0, 170, 0}},    // share clamped to 1: 530, read as 170
    };
    // Both runners serve all rows. An action runs once, so one left from an earlier row does not
    // fire again on objects that are already destroyed.
    auto& inStep = engine.createObject("InStep").add<InStep>();
    auto& inFrame = engine.createObject("InFrame").add<InFrame>();
    frames(1);
    for (const TurnRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.seeker.y << " toward " << row.agent.y << ", dt " << row.frameTime);
        qb::GameObject& seeker = engine.createObject("AI");
        qb::GameObject& detection = engine.createObject("Detection", &seeker);
        auto& rule = detection.add<AutoPlayerSeekDetection>();
        seeker.transform().setLocalEulerAngles(row.seeker);
        qb::GameObject& target = engine.createObject("Target");
        target.transform().setLocalEulerAngles(row.agent);
        // The comparison is exact, which works because the rows use the same literal. The 0.1 row
        // goes through a frame call, since a physics step would hand the rule 0.02 and never reach
        // the clamp.
        if (row.frameTime == 0.02) inStep.action = [&] { rule.MoveToAgent(&target); };
        else inFrame.action = [&] { rule.MoveToAgent(&target); };
        // Has to run in this iteration, as the action holds references to the rule and target made
        // above.
        engine.frame(row.frameTime);
        const glm::vec3 e = seeker.transform().localEulerAngles();
        EXPECT_NEAR(e.x, row.expected.x, 1e-3f);
        EXPECT_NEAR(e.y, row.expected.y, 1e-3f);
        EXPECT_NEAR(e.z, row.expected.z, 1e-3f);
        // MoveToAgent() switches the detection off by itself, even with no controller on the
        // seeker.
        EXPECT_FALSE(detection.activeSelf());
        engine.destroy(seeker);
        engine.destroy(target);
    }
}

}  // namespace
}  // namespace chars_test

namespace chars_test {
namespace {

// The rules run on real contacts: a character's contact shape entering the active detection
// object's trigger volume, once per entry.
TEST_F(CatchRulesTest, ContactsRunTheRuleOnlyWhileTheDetectionObjectIsActive) {
    gc->GameFunction = Function::Hide;
    qb::GameObject& seeker = engine.createObject("Seeker");
    qb::GameObject& detection = engine.createObject("Detection", &seeker);
    auto& volume = detection.add<qb::Collider>();
    // A trigger sphere of radius 1 around the origin; the distances below are chosen against it.
    volume.trigger = true;
    volume.kind = qb::ShapeKind::Sphere;
    volume.radius = 1.0f;
    detection.add<PlayerSeekDetection>();
    detection.setActive(false);

    qb::GameObject& a = makeTouched(T::Agent, S::Free);
    qb::GameObject& b = makeTouched(T::Agent, S::Free);
    // Both agents are created at the origin, inside the sphere, so they are moved out before the
    // first frame runs.
    a.transform().setPosition({10, 0, 0});
    b.transform().setPosition({-10, 0, 0});
    // Three frames are 0.05 s, enough for two physics steps of 0.02 s; a single frame of 1/60 s is
    // shorter than one step.
    frames(3);
    a.transform().setPosition({0.5f, 0, 0});   // inside, but nobody is looking
    frames(3);
    EXPECT_FALSE(cage(a).activeSelf());

    // The agent has not moved since it went in, so turning the detection on must itself count as
    // an entry for what is already inside.
    detection.setActive(true);
    frames(3);
    EXPECT_TRUE(cage(a).activeSelf());
    EXPECT_EQ(objective->CurrentCatches, 1);
    // The ordinary case: the detection is already active and the agent comes in, 0.5 from the
    // centre.
    b.transform().setPosition({0, 0, 0.5f});
    frames(3);
    EXPECT_TRUE(cage(b).activeSelf());
    EXPECT_EQ(objective->CurrentCatches, 2);
    EXPECT_EQ(sounds->CatchSound->plays(), 2) << "staying inside is one contact";
}

}  // namespace
}  // namespace chars_test
