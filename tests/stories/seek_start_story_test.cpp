// The start of a Seek match as a player meets it: a finger put down during the 3-2-1 steers from
// the moment play begins, the displays show the level's count and time from the count's start,
// and the camera follows the seeker through the zoom back to the wide view, every frame,
// without a jump.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "StoryRun.h"
#include "content/DesignData.h"

namespace stories {
namespace {

constexpr long kSetUp = 61;                // the tap on Seek is taken here
constexpr long kRunning = kSetUp + 4 * 60;  // the countdown and the seeker start together
constexpr long kZoomEnd = kRunning + 4 * 60;

constexpr float kWidth = 540, kHeight = 960;

glm::vec3 vec(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

// Where a world point shows on screen (pixels, origin bottom left), seen by the dump's camera.
glm::vec2 onScreen(const json& d, glm::vec3 world) {
    const float pitch = glm::radians(builtInDesignData().tunables.camera.pitch);
    const glm::vec3 forward(0.0f, -std::sin(pitch), std::cos(pitch)), up(0.0f, std::cos(pitch), std::sin(pitch));
    const glm::vec3 v = world - vec(d["camera"]["position"]);
    const float t = std::tan(glm::radians(d["camera"]["fov"].get<float>()) * 0.5f);
    const float depth = glm::dot(v, forward);
    return {(v.x / (depth * t * kWidth / kHeight) * 0.5f + 0.5f) * kWidth, (glm::dot(v, up) / (depth * t) * 0.5f + 0.5f) * kHeight};
}

const json* element(const json& d, const std::string& name) {
    for (const json& e : d["ui"])
        if (e["name"] == name) return &e;
    return nullptr;
}

double distance(const json& a, const json& b) {
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) sum += std::pow(a[i].get<double>() - b[i].get<double>(), 2.0);
    return std::sqrt(sum);
}

TEST(SeekStartStory, AFingerHeldThroughTheCountSteersAndTheCameraFollowsThroughTheZoom) {
    Script s;
    s.line("screen 540 960").boot().to(kSetUp - 1).press("Seek");
    s.to(kSetUp + 90).pointerDown(270, 300).to(kSetUp + 91).pointerMove(270, 420);   // up the screen, held
    s.to(kSetUp + 150).dump();
    // Once play begins the same finger, never lifted, drags on up the screen.
    s.dumpEach(kRunning - 1, kRunning + 2).pointerMove(270, 560);
    s.dumpEach(kRunning + 3, kZoomEnd + 2);
    const Story story = play(s, "seek");

    const json& counting = story.at(kSetUp + 150);
    EXPECT_EQ(counting["hud"]["pause"], "2");
    EXPECT_EQ(counting["hud"]["catches"], "0 / 3") << "the level's own total during the count";
    EXPECT_EQ(counting["hud"]["time"], "00 : 09") << "the time the countdown starts from";
    // The big digit stands clear of the seeker, from its feet to its head.
    const json* digit = element(counting, "PauseText");
    ASSERT_NE(digit, nullptr);
    const glm::vec3 feet = vec(counting["characters"]["player"]["position"]);
    const float digitBottom = (*digit)["rect"][1].get<float>();
    for (float up : {0.0f, 0.8f, 1.8f})
        EXPECT_LT(onScreen(counting, feet + glm::vec3(0, up, 0)).y, digitBottom) << up << " m over its feet";

    const json& first = story.at(kRunning);
    EXPECT_EQ(first["game"]["mode"], "Play");
    EXPECT_EQ(first["hud"]["time"], "00 : 09") << "nothing jumps when the countdown starts";
    EXPECT_FALSE(story.at(kRunning + 2)["characters"]["player"]["walk"])
        << "the anchor is where the finger was when play began: no drag yet";

    // Steering from the held finger: the seeker walks up the screen (+z) as soon as it drags,
    // without having been lifted.
    const json& later = story.at(kRunning + 30);
    const double walked = later["characters"]["player"]["position"][2].get<double>() -
                          first["characters"]["player"]["position"][2].get<double>();
    EXPECT_GT(walked, 1.0) << "the finger held through the count steers";
    EXPECT_TRUE(later["characters"]["player"]["walk"]);

    // The camera through the zoom: in every frame at the same offset from the seeker, so it
    // moves whenever the seeker has (a physics step of 0.02 s in most frames), never standing
    // and never jumping after it (before, it stood for 4 s and then jumped 11 m).
    const double seekerStep = 0.5;
    auto offset = [](const json& d, int i) {
        return d["camera"]["position"][i].get<double>() - d["characters"]["player"]["position"][i].get<double>();
    };
    const json& start = story.at(kRunning + 6);
    ASSERT_LT(start["camera"]["fov"].get<double>(), 60.0) << "still zooming";
    double fov = start["camera"]["fov"].get<double>();
    for (long f = kRunning + 7; f <= kZoomEnd; ++f) {
        SCOPED_TRACE(f);
        const json& a = story.at(f - 1);
        const json& b = story.at(f);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(offset(b, i), offset(start, i), 1e-3) << "axis " << i;
        EXPECT_LE(distance(a["camera"]["position"], b["camera"]["position"]), seekerStep) << "no jump";
        EXPECT_GE(b["camera"]["fov"].get<double>(), fov);
        fov = b["camera"]["fov"].get<double>();
    }
    EXPECT_GT(distance(start["camera"]["position"], story.at(kZoomEnd)["camera"]["position"]), 10.0)
        << "it went with the seeker all the way";
    EXPECT_EQ(story.at(kZoomEnd + 2)["camera"]["fov"], 60.0);
}

}  // namespace
}  // namespace stories
