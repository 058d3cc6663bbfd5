// What the physics step sees of a collider that changed since the last step: every way an
// object's place, turn or size can change (its own transform, any parent's, a new parent, its
// collider's fields) is seen at the next step, also for static colliders and deep nesting.
// Colliders that did not change are left as the world holds them; a missed change would show
// here as a contact that never comes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/components/Collider.h"
#include "platform/core/Engine.h"
#include "../support/SetUpEngine.h"

using namespace qb;

namespace {

class Pad : public Component {
public:
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter(GameObject& o) override { log->push_back("enter " + o.name); }
};

struct Scene {
    test_support::SetUpEngine engine;
    std::vector<std::string> log;
    Scene() {
        GameObject& pad = engine.createObject("Pad");   // a 2 x 2 x 2 trigger box at the origin
        auto& c = pad.add<Collider>();
        c.kind = ShapeKind::Box;
        c.size = glm::vec3(2.0f);
        c.trigger = true;
        pad.add<Pad>().log = &log;
    }
    GameObject& object(const std::string& name, glm::vec3 at, GameObject* parent = nullptr) {
        GameObject& o = engine.createObject(name, parent);
        o.transform().setLocalPosition(at);
        return o;
    }
    Collider& sphere(GameObject& o, float radius = 0.5f) {
        auto& c = o.add<Collider>();
        c.kind = ShapeKind::Sphere;
        c.radius = radius;
        return c;
    }
    Collider& plank(GameObject& o) {   // 8 long across x, thin along z
        auto& c = o.add<Collider>();
        c.kind = ShapeKind::Box;
        c.size = {8.0f, 1.0f, 0.2f};
        return c;
    }
    void step() { engine.frame(0.02); }
};

struct Case {
    const char* change;
    // Builds "Body" away from the pad and gives the change that brings it in.
    std::function<std::function<void()>(Scene&)> build;
};

const Case kCases[] = {
    {"its own position", [](Scene& s) {
         GameObject& body = s.object("Body", {0, 0, 4});
         s.sphere(body);
         return std::function<void()>([&body] { body.transform().setPosition({0, 0, 0}); });
     }},
    {"its own turn (a plank swung across the pad)", [](Scene& s) {
         GameObject& body = s.object("Body", {0, 0, 3});
         s.plank(body);
         return std::function<void()>([&body] { body.transform().setLocalEulerAngles({0, 90, 0}); });
     }},
    {"its parent's position", [](Scene& s) {
         GameObject& carrier = s.object("Carrier", {0, 0, 5});
         s.sphere(s.object("Body", {0, 0, 1}, &carrier));
         return std::function<void()>([&carrier] { carrier.transform().setPosition({0, 0, -1}); });
     }},
    {"its parent's turn", [](Scene& s) {
         GameObject& carrier = s.object("Carrier", {0, 0, 3});
         s.sphere(s.object("Body", {0, 0, 3}, &carrier));
         return std::function<void()>([&carrier] { carrier.transform().setLocalEulerAngles({0, 180, 0}); });
     }},
    {"its parent's turn, for a plank", [](Scene& s) {
         GameObject& carrier = s.object("Carrier", {0, 0, 3});
         s.plank(s.object("Body", {0, 0, 0}, &carrier));
         return std::function<void()>([&carrier] { carrier.transform().setLocalEulerAngles({0, 90, 0}); });
     }},
    {"its parent's scale", [](Scene& s) {
         GameObject& carrier = s.object("Carrier", {0, 0, 6});
         s.sphere(s.object("Body", {0, 0, -3}, &carrier));
         return std::function<void()>([&carrier] { carrier.transform().setLocalScale(glm::vec3(2.0f)); });
     }},
    {"a grandparent's position", [](Scene& s) {
         GameObject& top = s.object("Top", {0, 0, 6});
         GameObject& middle = s.object("Middle", {0, 0, 1}, &top);
         s.sphere(s.object("Body", {0, 0, 1}, &middle));
         return std::function<void()>([&top] { top.transform().setPosition({0, 0, -2}); });
     }},
    {"the top of a deep nest (seven levels)", [](Scene& s) {
         GameObject& top = s.object("Top", {0, 0, 6});
         GameObject* at = &top;
         for (int i = 0; i < 5; ++i) at = &s.object("Level " + std::to_string(i), {0, 0, 0}, at);
         s.sphere(s.object("Body", {0, 0, 0}, at));
         return std::function<void()>([&top] { top.transform().setPosition({0, 0, 0}); });
     }},
    {"a new parent, world place not kept", [](Scene& s) {
         GameObject& away = s.object("Away", {0, 0, 5});
         GameObject& home = s.object("Home", {0, 0, -1});
         GameObject& body = s.object("Body", {0, 0, 1}, &away);
         s.sphere(body);
         return std::function<void()>([&body, &home] { body.setParent(&home, false); });
     }},
    {"its radius", [](Scene& s) {
         Collider& c = s.sphere(s.object("Body", {0, 0, 3}));
         return std::function<void()>([&c] { c.radius = 3.0f; });
     }},
    {"its centre offset", [](Scene& s) {
         Collider& c = s.sphere(s.object("Body", {0, 0, 3}));
         return std::function<void()>([&c] { c.center = {0, 0, -3}; });
     }},
    {"its kind", [](Scene& s) {
         GameObject& body = s.object("Body", {0, 0, 3});
         Collider& c = s.plank(body);
         c.size = {0.2f, 1.0f, 8.0f};
         c.kind = ShapeKind::Sphere;   // radius 0.5: clear of the pad until it is a plank again
         return std::function<void()>([&c] { c.kind = ShapeKind::Box; });
     }},
    {"a static wall's position", [](Scene& s) {
         GameObject& body = s.object("Body", {0, 0, 4});
         s.sphere(body).isStatic = true;
         return std::function<void()>([&body] { body.transform().setPosition({0, 0, 0}); });
     }},
};

TEST(PhysicsPose, EveryChangeIsSeenAtTheNextStep) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.change);
        Scene s;
        const std::function<void()> change = c.build(s);
        for (int i = 0; i < 3; ++i) s.step();
        ASSERT_TRUE(s.log.empty()) << "the body starts clear of the pad";
        change();
        s.step();
        EXPECT_EQ(s.log, std::vector<std::string>{"enter Body"});
    }
}

// Standing still for many steps and then moving: the step that follows the move sees it, and
// one that follows no move keeps the last pose (the pad hears a stay, not a second enter).
TEST(PhysicsPose, AStillColliderKeepsItsPoseUntilItMoves) {
    Scene s;
    GameObject& body = s.object("Body", {0, 0, 4});
    s.sphere(body);
    for (int i = 0; i < 50; ++i) s.step();
    body.transform().setPosition({0, 0, 0.5f});
    for (int i = 0; i < 50; ++i) s.step();
    body.transform().setPosition({0, 0, 4});
    s.step();
    body.transform().setPosition({0, 0, 0});
    s.step();
    EXPECT_EQ(s.log, (std::vector<std::string>{"enter Body", "enter Body"}));
}

}  // namespace
