// Every character prefab answers to its one role and keeps its parts where the named lookups
// find them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ContentFixture.h"
#include "characters/Roles.h"
#include "content/Prefabs.h"

namespace content_test {
namespace {

// One line of the role table: how to build a character and what the lookups must answer for it.
struct RoleRow {
    const char* what;
    std::function<qb::GameObject&(qb::Engine&, qb::GameObject&)> make;
    // A plain function pointer, because the test compares it with the entries of its own list and
    // a std::function can't be compared that way.
    bool (*is)(const qb::GameObject&);   // the one role predicate that names it
    bool playerSide;
    bool catches;
};

// The lambdas bring the factories to one signature, since agent takes its parent by reference and
// the others by pointer. Their return type is spelled out because a deduced one would drop the
// reference and return the object by value.
const RoleRow kRoles[] = {
    {"crowd member", [](qb::Engine& e, qb::GameObject& p) -> qb::GameObject& { return prefab::agent(e, p, 0, 2.0f); },
     role::isCrowdMember, false, false},
    {"controlled agent", [](qb::Engine& e, qb::GameObject& p) -> qb::GameObject& { return prefab::controlledAgent(e, &p); },
     role::isControlledAgent, true, true},
    {"player's seeker", [](qb::Engine& e, qb::GameObject& p) -> qb::GameObject& { return prefab::playerSeeker(e, &p); },
     role::isPlayerSeeker, true, true},
    {"AI seeker", [](qb::Engine& e, qb::GameObject& p) -> qb::GameObject& { return prefab::aiSeeker(e, &p); },
     role::isAiSeeker, false, true},
    {"big enemy", [](qb::Engine& e, qb::GameObject& p) -> qb::GameObject& { return prefab::bigEnemy(e, &p); },
     role::isBigEnemy, false, true},
};

class Roles : public ContentTest {};

TEST_F(Roles, EachPrefabHasOneRoleAndItsPartsWhereTheLookupsFindThem) {
    // Each predicate is run on each character, not just the matching one. For the big enemy
    // isBigEnemy must say true and the other four false, so two roles that overlap fail as surely
    // as a missing one.
    bool (*const all[])(const qb::GameObject&) = {role::isCrowdMember, role::isControlledAgent, role::isPlayerSeeker,
                                                  role::isAiSeeker, role::isBigEnemy};
    for (const RoleRow& row : kRoles) {
        SCOPED_TRACE(row.what);
        qb::GameObject* c = nullptr;
        // The character is made inside the build callback and leaves it through `c`, which the
        // checks use once the scene is built.
        built([&](qb::Engine& e) { c = &row.make(e, e.createObject("Holder")); });
        ASSERT_NE(c, nullptr);
        for (auto is : all) EXPECT_EQ(is(*c), is == row.is);
        EXPECT_EQ(role::isPlayerSide(*c), row.playerSide);

        // Each part is asserted to exist before its name is read. The name then shows that the
        // lookup landed on the right child and not on a neighbour.
        ASSERT_NE(parts::marker(*c), nullptr);
        EXPECT_EQ(parts::marker(*c)->name, "Marker");
        ASSERT_NE(parts::body(*c), nullptr);
        EXPECT_EQ(parts::body(*c)->name, "Body");
        // The mesh must sit on the body object itself, not on something nested below it.
        EXPECT_EQ(&parts::bodyMesh(*c)->gameObject(), parts::body(*c));
        ASSERT_NE(parts::cage(*c), nullptr);
        EXPECT_EQ(parts::cage(*c)->name, "Cage");
        ASSERT_NE(parts::footPrints(*c), nullptr);
        EXPECT_EQ(parts::footPrints(*c)->name, "FootPrints");
        if (row.catches) {
            ASSERT_NE(parts::detection(*c), nullptr);
            EXPECT_EQ(parts::detection(*c)->name, "Detection");
        } else {
            // The missing detection part has to read as null, not as some other child.
            EXPECT_EQ(parts::detection(*c), nullptr) << "a crowd member catches nothing";
        }
    }
}

// What a bare object without the layout reads as: no parts, not caged, no role.
TEST_F(Roles, AnObjectWithoutTheLayoutHasNoParts) {
    // The lookups have to cope with an object that has no children at all and answer null.
    qb::GameObject* o = nullptr;
    built([&](qb::Engine& e) { o = &e.createObject("Bare"); });
    EXPECT_EQ(parts::body(*o), nullptr);
    EXPECT_EQ(parts::bodyMesh(*o), nullptr);
    EXPECT_EQ(parts::cage(*o), nullptr);
    EXPECT_EQ(parts::contactShape(*o), nullptr);
    // Without a cage there is nothing to be caged in, so the answer is false and isFree turns
    // true. Being free therefore doesn't prove that an object is a character.
    EXPECT_FALSE(parts::isCaged(*o));
    EXPECT_TRUE(parts::isFree(*o));
    EXPECT_FALSE(role::isPlayerSide(*o));
}

}  // namespace
}  // namespace content_test
