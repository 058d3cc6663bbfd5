#include "content/CueLooks.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Synth.h"
#include "platform/render/TextureGenerators.h"
#include "platform/render/TextureLibrary.h"

namespace {

constexpr double kPingSeconds = 0.14;

float smoothStep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// How opaque a reach's drawing is at `edge` (0 at its middle, 1 on its outline): a bright rim
// just inside the outline over a faint fill.
float rimAndFill(float edge) {
    const float rim = smoothStep(0.86f, 0.91f, edge) * (1.0f - smoothStep(0.96f, 0.99f, edge));
    const float fill = 0.22f * smoothStep(0.2f, 0.9f, edge) * (1.0f - smoothStep(0.9f, 0.93f, edge));
    return std::max(rim, fill);
}

// The reach on the ground: a bright rim at the edge of a faint disc, white to be tinted.
qb::Image reachImage() {
    constexpr int kSize = 128;
    qb::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const glm::vec2 p((x + 0.5f) / kSize * 2.0f - 1.0f, 1.0f - (y + 0.5f) / kSize * 2.0f);
            const float r = glm::length(p);
            img.set(x, y, {1.0f, 1.0f, 1.0f, rimAndFill(r)});
        }
    return img;
}

// The gaze on the ground: a wedge from the bottom middle to the top corners, with the disc's rim
// and fill; stretched over the gaze's own width and length.
qb::Image gazeImage() {
    constexpr int kSize = 128;
    qb::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize * 2.0f - 1.0f, v = 1.0f - (y + 0.5f) / kSize;   // v: 0 at the apex
            // 1 on the wedge's edge, 0 at its middle line; the far edge counts as an edge too.
            const float side = v > 0.0f ? std::abs(u) / v : 2.0f;
            img.set(x, y, {1.0f, 1.0f, 1.0f, rimAndFill(std::max(side, v))});
        }
    return img;
}

// A triangle pointing `angle` radians anticlockwise from the right: the largest of the three
// sides' signed distances (inside all three: below 0).
qb::Image arrowImage(float angle) {
    const glm::vec2 tip(std::cos(angle), std::sin(angle));
    const glm::vec2 side(-tip.y, tip.x);
    const glm::vec2 corners[3] = {tip * 0.9f, -tip * 0.55f + side * 0.7f, -tip * 0.55f - side * 0.7f};
    return qb::textures::sprite(64, [&](glm::vec2 p) {
        float d = -1e9f;
        for (int i = 0; i < 3; ++i) {
            const glm::vec2 a = corners[i], b = corners[(i + 1) % 3];
            const glm::vec2 edge = glm::normalize(b - a);
            const glm::vec2 outward(edge.y, -edge.x);   // the corners run anticlockwise
            d = std::max(d, glm::dot(p - a, outward));
        }
        return d;
    });
}

}  // namespace

std::vector<std::string> cueArrowSprites() {
    std::vector<std::string> names;
    for (int i = 0; i < kArrowDirections; ++i) names.push_back("cueArrow" + std::to_string(i));
    return names;
}

void registerCueLooks(qb::Engine& e) {
    auto& textures = e.installServiceOnce<qb::TextureLibrary>();
    if (!textures.has(kReachTexture)) {
        textures.registerGenerator(kReachTexture, reachImage);
        textures.registerGenerator(kGazeTexture, gazeImage);
        const std::vector<std::string> arrows = cueArrowSprites();
        for (size_t i = 0; i < arrows.size(); ++i) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(kArrowDirections);
            textures.registerGenerator(arrows[i], [angle] { return arrowImage(angle); });
        }
    }
    auto& clips = e.installServiceOnce<qb::ClipLibrary>();
    if (!clips.has(kProximityPing)) {
        // A soft, short, high sine with a quieter fifth above: heard, never in the way.
        clips.registerGenerator(kProximityPing, kPingSeconds, [] {
            using namespace qb::synth;
            Samples ping = tone(1046.5f, static_cast<float>(kPingSeconds), Wave::Sine, {0.004f, 0.11f, 0.0f, 0.02f}, 0.35f);
            mixInto(ping, tone(1568.0f, 0.09f, Wave::Sine, {0.004f, 0.07f, 0.0f, 0.015f}, 0.12f), 0.0f);
            return ping;
        });
        if (auto* audio = e.findService<qb::AudioSystem>()) audio->setClipLength(kProximityPing, kPingSeconds);
    }
}
