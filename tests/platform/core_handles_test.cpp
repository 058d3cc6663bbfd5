// Weak handles: a use of one whose object is gone stops the program at the place of the use;
// equality is the object's identity, not the look-up's answer; and every engine numbers its
// objects in a registry of its own.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace qb {
namespace {

struct Marker : Component {
    int value = 7;
};

TEST(HandleDeathTest, UsingAHandleWhoseObjectIsGoneNamesTheFileAndLineOfTheUse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Engine engine;
    GameObject& o = engine.createObject("Gone");
    Handle<Marker> marker = &o.add<Marker>();
    Handle<GameObject> object = &o;
    EXPECT_EQ(marker->value, 7);
    engine.destroy(o);
    // The use sits on the same line as the expectation, so __LINE__ is the line of the use.
    EXPECT_DEATH((void)marker->value, "core_handles_test\\.cpp:" + std::to_string(__LINE__) + ".*handle\\.isPresent");
    EXPECT_DEATH((void)(*object).name, "core_handles_test\\.cpp:" + std::to_string(__LINE__) + ".*if \\(auto\\* p = handle\\.get\\(\\)\\)");
}

TEST(Handle, TwoHandlesAreEqualWhenMadeFromOneObjectAliveOrNot) {
    Engine engine;
    GameObject& a = engine.createObject("A");
    GameObject& b = engine.createObject("B");
    const Handle<GameObject> toA = &a, alsoA = &a, toB = &b, none;
    EXPECT_TRUE(toA == alsoA);
    EXPECT_FALSE(toA == toB);
    engine.destroy(a);
    engine.destroy(b);
    engine.frame(1.0 / 60);
    EXPECT_FALSE(toA);
    EXPECT_FALSE(toB);
    EXPECT_FALSE(toA == toB) << "two gone objects are still two";
    EXPECT_TRUE(toA == alsoA) << "one gone object is still one";
    EXPECT_FALSE(toA == none) << "a gone object's handle is not an unset one";
    EXPECT_TRUE(toA == nullptr) << "but it points at nothing";
    EXPECT_TRUE(none == Handle<GameObject>());
}

TEST(Handle, EachEngineNumbersItsObjectsInARegistryOfItsOwn) {
    auto first = std::make_unique<Engine>();
    GameObject& early = first->createObject("Early");
    const Handle<GameObject> toEarly = &early;
    auto second = std::make_unique<Engine>();
    GameObject& late = second->createObject("Late");
    Marker& mark = late.add<Marker>();
    EXPECT_NE(early.registry(), late.registry());
    EXPECT_EQ(mark.registry(), late.registry()) << "a component joins its object's engine's registry";
    EXPECT_EQ(late.slot(), early.slot()) << "the same place in a fresh engine, whatever the other holds";
    EXPECT_FALSE(Handle<GameObject>(&late) == toEarly);

    // A component added to the first engine's object while the second is the running one
    // still joins the first engine's registry.
    Marker& earlyMark = early.add<Marker>();
    EXPECT_EQ(earlyMark.registry(), early.registry());

    first.reset();
    EXPECT_FALSE(toEarly) << "its engine is gone";
    EXPECT_EQ(Handle<GameObject>(&late).get(), &late);
}

}  // namespace
}  // namespace qb
