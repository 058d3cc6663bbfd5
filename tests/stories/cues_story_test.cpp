// The cues of our own, played through the driver: in Hide a marker at the screen's edge for a
// seeker out of the picture (bigger the nearer it is) and the seeker's reach on the ground; in
// Seek the nearness pulse while a hidden member is near, quicker the closer, with the hidden
// staying hidden and the game's own records of sounds and vibrations untouched; every cue
// silent when its switch is off.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "StoryRun.h"
#include "characters/AutoPlayerController.h"
#include "level/FootPrintLook.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/render/LookParts.h"
#include "platform/services/Haptics.h"
#include "screens/ProximityCue.h"

namespace stories {
namespace {

constexpr long kSetUp = 61;                  // the tap of the match's choice is taken here
constexpr long kHideReleased = kSetUp + 5 * 60;   // the AI seeker starts hunting
constexpr long kSeekRunning = kSetUp + 4 * 60;    // the 3-2-1 is over

// What the dump does not carry, read from the engine: whether the AI seeker's reach is drawn,
// the vibrations felt aside, the pings played and how many footprint marks are drawn bold.
void dumpCueInsides(qb::Engine& e, qb::sim::DumpJson& state) {
    bool reach = false;
    if (auto* ai = AutoPlayerController::Instance.get())
        if (qb::GameObject* d = ai->DetectionObject.get())
            if (auto* look = d->get<qb::LookParts>()) reach = d->activeInHierarchy() && look->enabled();
    int pings = 0;
    for (ProximityCue* cue : e.findComponents<ProximityCue>())
        if (qb::SoundSource* s = cue->Ping.get()) pings = s->plays();
    int bold = 0, marks = 0;
    for (FootPrintLook* look : e.findComponents<FootPrintLook>(true)) {
        ++marks;
        bold += look->emphasised();
    }
    const qb::Haptics* h = e.findService<qb::Haptics>();
    state["inside"] = {{"reachDrawn", reach},
                       {"asides", h ? h->asides().size() : 0},
                       {"pings", pings},
                       {"marks", marks},
                       {"boldMarks", bold}};
}

Launch launch(const std::string& levels, bool cues) {
    Launch l(levels);
    l.section("inside", dumpCueInsides);
    if (!cues) l.cuesOff();
    return l;
}

// --- Hide: the edge markers and the reach ----------------------------------------------------

enum class Edge { None, Left, Right, Bottom, Top };

struct Placing {
    const char* what;
    float x, z;   // the AI seeker, the hider standing at (0, 0)
    Edge edge;
};

// The "hide" levels: a 40 m square ground; the camera follows the hider at the middle.
const Placing kPlacings[] = {
    {"beside the hider", 0.0f, -4.0f, Edge::None},
    {"far to the left", -19.0f, 0.0f, Edge::Left},
    {"far to the right", 19.0f, 0.0f, Edge::Right},
    {"behind, toward the camera", 0.0f, -19.0f, Edge::Bottom},
    {"far ahead, beyond the picture", 0.0f, 70.0f, Edge::Top},
};

Script hideWithPlacings() {
    Script s;
    s.line("screen 540 960").boot().to(kSetUp - 1).press("Hide").to(kSetUp + 30);
    for (const Placing& p : kPlacings) s.place("controlled", 0, 0).place("autoplayer", p.x, p.z).to(s.frame() + 1).dump();
    // Off to the left, far and then near: the near one is bigger.
    s.place("controlled", 0, 0).place("autoplayer", -19, 0).to(s.frame() + 1).dump();
    s.place("controlled", 0, 0).place("autoplayer", -9, 0).to(s.frame() + 1).dump();
    s.to(kHideReleased + 10).dump();
    return s;
}

const json* uiNamed(const json& d, const std::string& name) {
    for (const json& e : d["ui"])
        if (e["name"] == name) return &e;
    return nullptr;
}

TEST(CuesStory, AnOffScreenSeekerHasAMarkerOnTheEdgeTowardIt) {
    const Story story = play(hideWithPlacings(), launch("hide", true));
    ASSERT_EQ(story.dumps.size(), std::size(kPlacings) + 3);
    for (size_t i = 0; i < std::size(kPlacings); ++i) {
        const Placing& p = kPlacings[i];
        const json& markers = story.dumps[i]["cues"]["markers"];
        ASSERT_EQ(markers.size(), p.edge == Edge::None ? 0u : 1u) << p.what << ": " << markers;
        if (p.edge == Edge::None) {
            EXPECT_EQ(uiNamed(story.dumps[i], "SeekerMarkerDisc"), nullptr) << p.what << ": nothing drawn";
            continue;
        }
        const json& m = markers[0];
        EXPECT_EQ(m["target"], "autoplayer");
        const float x = m["screen"][0], y = m["screen"][1];
        switch (p.edge) {
            case Edge::Left: EXPECT_FLOAT_EQ(x, 64.8f) << p.what; break;     // 12% of 540 in
            case Edge::Right: EXPECT_FLOAT_EQ(x, 475.2f) << p.what; break;
            case Edge::Bottom: EXPECT_NEAR(y, 67.2f, 0.01f) << p.what; break;   // 7% of 960 up
            case Edge::Top: EXPECT_NEAR(y, 796.8f, 0.01f) << p.what; break;     // clear of the HUD's row
            case Edge::None: break;
        }
        // What is drawn is what the dump says: the disc's middle is the marker's place.
        const json* disc = uiNamed(story.dumps[i], "SeekerMarkerDisc");
        ASSERT_NE(disc, nullptr) << p.what;
        const json& r = (*disc)["rect"];
        EXPECT_NEAR(r[0].get<float>() + r[2].get<float>() / 2, x, 0.5f) << p.what;
        EXPECT_NEAR(r[1].get<float>() + r[3].get<float>() / 2, y, 0.5f) << p.what;
        EXPECT_GE(m["pulse"].get<float>(), 0.0f);
        EXPECT_LE(m["pulse"].get<float>(), 1.0f);
    }
    const json& far = story.dumps[std::size(kPlacings)]["cues"]["markers"];
    const json& near = story.dumps[std::size(kPlacings) + 1]["cues"]["markers"];
    ASSERT_EQ(far.size(), 1u);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_GT(near[0]["scale"].get<float>(), far[0]["scale"].get<float>()) << "nearer, bigger";
    EXPECT_FLOAT_EQ(near[0]["screen"][0], 64.8f) << "still on the left edge";

    EXPECT_FALSE(story.dumps[0]["inside"]["reachDrawn"]) << "before the hunt the seeker catches nothing";
    EXPECT_TRUE(story.dumps.back()["inside"]["reachDrawn"]) << "while it hunts, its reach is on the ground";
}

TEST(CuesStory, WithTheirSwitchesOffHideShowsNoMarkerAndNoReach) {
    const Story story = play(hideWithPlacings(), launch("hide", false));
    for (const json& d : story.dumps) {
        EXPECT_EQ(d["cues"]["markers"], json::array());
        EXPECT_EQ(uiNamed(d, "SeekerMarkerDisc"), nullptr);
        EXPECT_FALSE(d["inside"]["reachDrawn"]);
    }
}

// --- Seek: the nearness pulse --------------------------------------------------------------

// A spot where the crowd of the "seek" levels never walks; agent 0 is brought there and held,
// the player's seeker `metres` east of it, for `frames` frames, dumping the last.
void holdNear(Script& s, float metres, long frames) {
    const long until = s.frame() + frames;
    while (s.frame() < until) s.place("agent:0", 10, -10).place("player", 10 + metres, -10).to(s.frame() + 1);
    s.dump();
}

Script seekNear() {
    Script s;
    s.boot().to(kSetUp - 1).press("Seek").to(kSeekRunning - 5).dump();
    s.place("agent:0", 10, -10).place("player", 13, -10).to(kSeekRunning - 4).dump();   // still counting in
    s.place("player", 0, -15).to(kSeekRunning + 5).dump();                             // nothing near
    holdNear(s, 3.0f, 1);
    holdNear(s, 4.5f, 1);
    holdNear(s, 7.0f, 1);
    holdNear(s, 2.0f, 180);   // three seconds beside one (out of the seeker's own reach of 1.4 m)
    holdNear(s, 4.5f, 1);
    holdNear(s, 4.5f, 179);   // three seconds at the edge of the radius
    return s;
}

TEST(CuesStory, AHiddenMemberNearTheSeekerPulsesQuickerTheCloserAndStaysHidden) {
    const Story story = play(seekNear(), launch("seek", true));
    ASSERT_EQ(story.dumps.size(), 9u);
    const json& counting = story.dumps[1]["cues"]["proximity"];
    EXPECT_FALSE(counting["active"]) << "not before the match runs";
    const json& before = story.dumps[2]["cues"]["proximity"];
    EXPECT_FALSE(before["active"]) << "the crowd is far off";
    EXPECT_TRUE(before["distance"].is_null());
    EXPECT_TRUE(before["period"].is_null());

    // Radius 5 m, 0.3 s apart beside one, 1.4 s at the radius (data/cues.json).
    auto expectedPeriod = [](float d) { return 0.3f + 1.1f * d / 5.0f; };
    const json& three = story.dumps[3]["cues"]["proximity"];
    const json& edge = story.dumps[4]["cues"]["proximity"];
    ASSERT_TRUE(three["active"]);
    ASSERT_TRUE(edge["active"]);
    EXPECT_NEAR(three["distance"].get<float>(), 3.0f, 0.1f);
    EXPECT_NEAR(edge["distance"].get<float>(), 4.5f, 0.1f);
    EXPECT_NEAR(three["period"].get<float>(), expectedPeriod(three["distance"]), 1e-4f);
    EXPECT_NEAR(edge["period"].get<float>(), expectedPeriod(edge["distance"]), 1e-4f);
    EXPECT_LT(three["period"].get<float>(), edge["period"].get<float>()) << "closer, quicker";
    const json& outside = story.dumps[5]["cues"]["proximity"];
    EXPECT_FALSE(outside["active"]) << "beyond the radius";
    EXPECT_TRUE(outside["distance"].is_null());

    // Pulses felt and heard in three seconds: beside one, and at the edge of the radius.
    const int besideFelt = story.dumps[6]["inside"]["asides"].get<int>() - story.dumps[5]["inside"]["asides"].get<int>();
    const int edgeFelt = story.dumps[8]["inside"]["asides"].get<int>() - story.dumps[6]["inside"]["asides"].get<int>();
    EXPECT_EQ(besideFelt, 4) << "every 0.74 s";
    EXPECT_EQ(edgeFelt, 2) << "every 1.29 s";
    EXPECT_GT(besideFelt, edgeFelt);
    EXPECT_EQ(story.dumps[8]["inside"]["pings"].get<int>(), story.dumps[8]["inside"]["asides"].get<int>())
        << "every pulse pings as it buzzes";

    for (size_t i = 2; i < story.dumps.size(); ++i) {
        const json& d = story.dumps[i];
        EXPECT_FALSE(d["characters"]["agents"][0]["visible"]) << "dump " << i << ": the hidden stay hidden";
        EXPECT_FALSE(d["characters"]["agents"][0]["caged"]) << "dump " << i << ": and free";
        // The game's own records keep meaning the game's events: no vibration, no sound of the cue.
        EXPECT_EQ(d["vibrations"], story.dumps[0]["vibrations"]) << "dump " << i;
        EXPECT_EQ(d["sounds"].size(), story.dumps[0]["sounds"].size()) << "dump " << i;
    }
}

TEST(CuesStory, VibrationSwitchedOffLeavesThePulseUnfelt) {
    Script s;
    s.line("set-string isSilent T");
    const std::string rest = seekNear().text();
    s.line(rest.substr(0, rest.size() - 1));   // the same story, as one block of lines
    const Story story = play(s, launch("seek", true));
    ASSERT_EQ(story.dumps.size(), 9u);
    EXPECT_TRUE(story.dumps[6]["cues"]["proximity"]["active"]);
    EXPECT_EQ(story.dumps.back()["inside"]["asides"], 0);
    EXPECT_GT(story.dumps.back()["inside"]["pings"].get<int>(), 0) << "the ping still plays";
}

TEST(CuesStory, WithItsSwitchOffSeekFeelsNothingNear) {
    const Story story = play(seekNear(), launch("seek", false));
    for (const json& d : story.dumps) {
        EXPECT_FALSE(d["cues"]["proximity"]["active"]);
        EXPECT_EQ(d["inside"]["asides"], 0);
        EXPECT_EQ(d["inside"]["pings"], 0);
        EXPECT_EQ(d["inside"]["boldMarks"], 0);
    }
}

// --- Seek: the footprints drawn bold ---------------------------------------------------------

// A hidden member walks out of the stain (its trail begins) once the match runs.
Script seekThroughStain() {
    Script s;
    s.boot().to(kSetUp - 1).press("Seek").to(kSeekRunning - 5).dump();
    s.to(kSeekRunning + 5).place("agent:0", 10, -10).to(kSeekRunning + 60).dump();
    return s;
}

TEST(CuesStory, InSeekEveryFootprintIsDrawnBoldAndFollowsItsMark) {
    const Story story = play(seekThroughStain(), launch("stains", true));
    ASSERT_EQ(story.dumps.size(), 2u);
    EXPECT_GT(story.dumps[0]["inside"]["marks"].get<int>(), 0);
    EXPECT_EQ(story.dumps[0]["inside"]["boldMarks"], 0) << "not before the Seek match runs";
    EXPECT_EQ(story.dumps[1]["inside"]["boldMarks"], story.dumps[1]["inside"]["marks"]) << "every mark, on the ground or not";
    EXPECT_FALSE(story.dumps[1]["characters"]["agents"][0]["visible"]) << "the one leaving the trail stays hidden";

    const Story plain = play(seekThroughStain(), launch("stains", false));
    ASSERT_EQ(plain.dumps.size(), 2u);
    EXPECT_EQ(plain.dumps[1]["inside"]["boldMarks"], 0);
}

}  // namespace
}  // namespace stories
