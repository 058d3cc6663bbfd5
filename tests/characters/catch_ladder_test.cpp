// The catch ladders: which named rule acts on a contact, by function, role and the touched
// character's state, and that no contact runs two of them.
#include <cstdlib>

#include "CharactersFixture.h"
#include "characters/CatchRules.h"
#include "characters/PlayerController.h"

namespace chars_test {
namespace {

using catching::Rung;

// Calls the three ladder functions of catching directly, with no detection object or physics step
// between, and checks which Rung each contact returns. Every table row names a ladder, a function,
// a kind of character and its state; touched() builds that character and climb() picks the ladder.
// The returned rung is then held against the shared catch count and the two sound counters, which
// must move by one if a rule acted and stay put if none did. Those counters run on from row to
// row, so the checks compare differences.
enum class Ladder { Seeker, Release, BigEnemy };
enum class Who { Member, Hider, Other };
enum class State { Free, Hidden, Caged };

struct LadderRow {
    Ladder ladder;
    Function function;
    Who who;
    State state;
    Rung acts;
};

class CatchLadderTest : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        gc = &makeMatch(Function::Hide);
        objective = &makeObjective();
        makeCash();
        sounds = &makeSounds();
        // Sounds sets its Instance when it starts, so one frame has to pass before the first
        // contact.
        frames(1);
    }

    // Writes the state by hand instead of running a rule, so a row does not lean on the rule that
    // another row tests. A hider's Cage is the same object as child 2, so State::Caged reads the
    // same through either path.
    qb::GameObject& touched(Who who, State state) {
        const char* tag = who == Who::Member ? "Agent" : who == Who::Hider ? "ControlledAgent" : "AutoPlayer";
        qb::GameObject& o = makeAgent(nullptr, "Touched", glm::vec3(0.0f), tag);
        if (who == Who::Hider) {
            auto& pc = o.add<PlayerController>();
            pc._animator = o.get<qb::Animator>();
            pc.Cage = &cage(o);
        }
        if (state == State::Hidden) bodyMesh(o).visible = false;
        if (state == State::Caged) cage(o).setActive(true);
        return o;
    }

    static Rung climb(Ladder l, qb::GameObject& o) {
        switch (l) {
            case Ladder::Seeker: return catching::seekerLadder(o);
            case Ladder::Release: return catching::releaseLadder(o);
            case Ladder::BigEnemy: return catching::bigEnemyLadder(o);
        }
        return Rung::None;
    }

    GameController* gc = nullptr;
    ObjectiveController* objective = nullptr;
    Sounds* sounds = nullptr;
};

TEST_F(CatchLadderTest, EachContactRunsAtMostTheOneRuleThatFits) {
    using L = Ladder;
    using F = Function;
    using W = Who;
    using S = State;
    const LadderRow rows[] = {
        {L::Seeker, F::Seek, W::Member, S::Hidden, Rung::FindHiddenMember},
        {L::Seeker, F::Seek, W::Member, S::Free, Rung::None},
        {L::Seeker, F::Seek, W::Hider, S::Hidden, Rung::None},
        {L::Seeker, F::Hide, W::Member, S::Hidden, Rung::CageMember},   // in Hide nobody is hidden to find
        {L::Seeker, F::Hide, W::Member, S::Free, Rung::CageMember},
        {L::Seeker, F::Hide, W::Member, S::Caged, Rung::None},
        {L::Seeker, F::Hide, W::Hider, S::Free, Rung::CageHider},
        {L::Seeker, F::Hide, W::Hider, S::Caged, Rung::None},
        {L::Seeker, F::Hide, W::Other, S::Free, Rung::None},
        {L::Release, F::Hide, W::Member, S::Caged, Rung::FreeMember},
        {L::Release, F::Hide, W::Member, S::Free, Rung::None},
        {L::Release, F::Hide, W::Hider, S::Caged, Rung::None},
        {L::Release, F::Seek, W::Member, S::Caged, Rung::None},
        {L::BigEnemy, F::Seek, W::Member, S::Hidden, Rung::BigEnemyCagesMember},
        {L::BigEnemy, F::Hide, W::Member, S::Free, Rung::BigEnemyCagesMember},
        {L::BigEnemy, F::Hide, W::Member, S::Caged, Rung::None},
        {L::BigEnemy, F::Seek, W::Hider, S::Free, Rung::BigEnemyCagesHider},
        {L::BigEnemy, F::Hide, W::Hider, S::Caged, Rung::None},
        {L::BigEnemy, F::Hide, W::Other, S::Free, Rung::None},
    };
    for (const LadderRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "ladder " << int(row.ladder) << ", " << functionName(row.function) << ", who "
                                        << int(row.who) << ", state " << int(row.state));
        // Must be set before climb(): the same free member gives None in Seek and CageMember in
        // Hide.
        gc->GameFunction = row.function;
        qb::GameObject& o = touched(row.who, row.state);
        // The count is not reset between rows. Four catches bring it from 0 to 4 before the
        // FreeMember row, which takes it back to 3; hence the baseline here and the absolute
        // difference below.
        const int count = objective->CurrentCatches;
        const int sounded = sounds->CatchSound->plays() + sounds->ReleaseSound->plays();
        EXPECT_EQ(climb(row.ladder, o), row.acts);
        // One rule, one report and one sound; no rule, nothing at all.
        const bool acted = row.acts != Rung::None;
        EXPECT_EQ(std::abs(objective->CurrentCatches - count), acted ? 1 : 0);
        EXPECT_EQ(sounds->CatchSound->plays() + sounds->ReleaseSound->plays() - sounded, acted ? 1 : 0);
        // A second touch finds the character changed: the rule that acted does not act again.
        if (acted) {
            // Caged, shown or freed by the first call, the character no longer meets that rule's
            // condition.
            EXPECT_NE(climb(row.ladder, o), row.acts);
        }
        engine.destroy(o);
    }
}

}  // namespace
}  // namespace chars_test
