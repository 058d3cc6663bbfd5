// Which control a press reaches, and when.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIEvents.h"

namespace qb {
namespace {

// One button to build. Rows list the fields in this order and leave off the ones that keep their
// defaults, so a new field belongs at the end.
struct ButtonRow {
    std::string control;
    // -1 means bound to no number.
    int arg = -1;
    bool active = true;         // its object (through a parent) is active
    bool enabled = true;        // the component's own flag
    // Whether the button gets an action, the operation without a number. A button with neither
    // this nor intAction cannot take a press.
    bool action = true;
    bool intAction = false;
};

// A set of buttons, one press, and which button must answer.
struct PressRow {
    std::string name;
    std::vector<ButtonRow> buttons;
    UIEvents::Press press;
    std::string pressed;        // "i" for action of button i, "i:n" for its intAction given n; "" = a miss
};

TEST(UIEvents, APressGoesToTheRightControl) {
    // Together the rows give the order of choice. The name must match exactly and the control must
    // have an operation. One bound to the number beats one that takes any number, even if the
    // bound one is inactive. Among equals an active, enabled control wins, and then the first. An
    // inactive control is still pressed when there is no better one.
    const std::vector<PressRow> rows{
        {"the only one", {{"Hide"}}, {"Hide"}, "0"},
        {"the active one", {{"Hide", -1, false}, {"Hide"}}, {"Hide"}, "1"},
        {"first of inactive ones", {{"Hide", -1, false}, {"Hide", -1, false}}, {"Hide"}, "0"},
        {"enabled before disabled", {{"Hide", -1, true, false}, {"Hide"}}, {"Hide"}, "1"},
        {"a control not on screen", {{"Seek"}, {"Hide", -1, false}}, {"Hide"}, "1"},
        {"one without an operation does not count", {{"Hide", -1, true, true, false}, {"Hide", -1, false}}, {"Hide"}, "1"},
        {"bound to the number", {{"SkinSelect", 1}, {"SkinSelect", 2}, {"SkinSelect", 3}}, {"SkinSelect", 2}, "1"},
        {"bound and active", {{"SkinSelect", 2, false}, {"SkinSelect", 2}}, {"SkinSelect", 2}, "1"},
        {"bound beats taking", {{"SetLevel", -1, true, true, false, true}, {"SetLevel", 5, false}}, {"SetLevel", 5}, "1"},
        {"taking the number", {{"SetLevel", -1, true, true, false, true}}, {"SetLevel", 7}, "0:7"},
        {"bound number through intAction", {{"SetLevel", 3, true, true, false, true}}, {"SetLevel", 3}, "0:3"},
        {"no such control", {{"Seek"}}, {"Hide"}, ""},
        {"no control for the number", {{"SkinSelect", 1}}, {"SkinSelect", 2}, ""},
        {"names are exact", {{"hide"}}, {"Hide"}, ""},
    };
    for (const PressRow& row : rows) {
        SCOPED_TRACE(row.name);
        Engine engine;
        UIEvents& events = UIEvents::install(engine);
        std::string pressed;
        GameObject& hidden = engine.createObject("Hidden");
        // Buttons that should be inactive are put under this object and stay active themselves, so
        // the choice has to look at the parents too.
        hidden.setActive(false);
        for (size_t i = 0; i < row.buttons.size(); ++i) {
            const ButtonRow& button = row.buttons[i];
            GameObject& o = engine.createObject("Button" + std::to_string(i), button.active ? nullptr : &hidden);
            Button& b = o.add<Button>();
            b.control = button.control;
            b.arg = button.arg;
            b.setEnabled(button.enabled);
            // i is captured by value because the loop is over when the press arrives; pressed is
            // shared by reference. Each answer is appended, so two buttons reacting to one press
            // would give "01" and not pass for one.
            if (button.action) b.action = [&pressed, i] { pressed += std::to_string(i); };
            // Adds the number it was given: button 0 taking 7 records "0:7", so a wrong number
            // shows as well as a wrong button.
            if (button.intAction) b.intAction = [&pressed, i](int n) { pressed += std::to_string(i) + ":" + std::to_string(n); };
        }
        events.queue(row.press);
        // Queuing only stores the press. It is this frame that picks the control and calls it.
        engine.frame(1.0 / 60);
        EXPECT_EQ(pressed, row.pressed);
        const auto misses = events.takeMisses();
        // A press either reaches a control or leaves exactly one miss, never both.
        EXPECT_EQ(misses.size(), row.pressed.empty() ? 1u : 0u);
        EXPECT_TRUE(events.takeMisses().empty()) << "a miss is handed out once";
    }
}

// Records the order of frame calls.
struct FrameRecorder : Component {
    // Not owned. It must be set before the first frame, because onFrame uses it without a check.
    std::vector<std::string>* log = nullptr;
    void onFrame() override { log->push_back("frame"); }
};

TEST(UIEvents, PressesArriveInTheNextFrameBeforeOtherFrameCalls) {
    Engine engine;
    UIEvents& events = UIEvents::install(engine);
    std::vector<std::string> log;
    GameObject& o = engine.createObject("Screen");
    // The recorder is added before the button, so the order seen below does not come from the
    // button having been added first.
    o.add<FrameRecorder>().log = &log;
    Button& b = o.add<Button>();
    b.control = "Restart";
    b.action = [&] {
        log.push_back("Restart");
        events.queue({"Restart", std::nullopt, 9});  // from inside a delivery: the next frame
    };
    engine.frame(1.0 / 60);
    events.queue({"Restart", std::nullopt, 1});
    // The press is queued but the log still holds only the first frame's entry.
    EXPECT_TRUE(log == std::vector<std::string>{"frame"}) << "nothing is delivered between frames";
    engine.frame(1.0 / 60);
    // The second frame delivers the press and then makes its frame calls. Restart appears once,
    // although its action queued another press.
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "Restart", "frame"}));
    // The press queued by the action is still waiting; taking it in the same frame would have
    // looped for ever.
    EXPECT_EQ(events.pending(), 1u);
    engine.setTimeScale(0);  // the settings panel's frozen time still takes taps
    engine.frame(1.0 / 60);
    // Three entries before, and this frame adds "Restart" and "frame". Frame calls go on with the
    // time scale at 0.
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(log[3], "Restart");
}

TEST(UIEvents, APressQueuedBeforeASceneLoadReachesTheNewScenesControl) {
    Engine engine;
    UIEvents& events = UIEvents::install(engine);
    // Lives outside the scene, so it counts presses across both loads.
    int hides = 0;
    engine.scenes().registerScene("GamePlay", [&](Engine& e) {
        // The builder runs for each load and makes a new button, and the press has to find the one
        // that exists at delivery.
        Button& b = e.createObject("HideButton").add<Button>();
        b.control = "Hide";
        b.action = [&] { ++hides; };
    });
    engine.scenes().load("GamePlay");
    events.queue({"Hide", std::nullopt, 3});
    // One frame is enough for both: the scene is built and its button can be found before the
    // press is delivered.
    engine.frame(1.0 / 60);
    EXPECT_EQ(hides, 1);
    // The press queue survives a replacing load of the scene.
    engine.scenes().load("GamePlay");
    engine.frame(1.0 / 60);
    events.queue({"Hide", std::nullopt, 4});
    engine.frame(1.0 / 60);
    // Just one more than before: the button of the replaced scene did not answer as well, which
    // would have made 3.
    EXPECT_EQ(hides, 2);
    EXPECT_TRUE(events.takeMisses().empty());
    events.queue({"Seek", std::nullopt, 5});
    engine.frame(1.0 / 60);
    const auto misses = events.takeMisses();
    ASSERT_EQ(misses.size(), 1u);
    // The tag given when queuing comes back with the miss, so the caller can tell which press
    // failed.
    EXPECT_EQ(misses[0].press.tag, 5);
    EXPECT_EQ(misses[0].reason, "no control 'Seek' exists");
}

}  // namespace
}  // namespace qb
