#pragma once
// What a player sees of a match at one moment, worked out from the driver's dump: the camera's
// picture (what lies inside its view) and the on-screen cues, nothing behind the screen.
//
// Recipe:
//   Senses senses(level);
//   Sight s = senses.look(dump, /*seeking=*/false);   // once per decision, in time order
//
// Seen, in Hide: the player's own character; each seeker inside the picture, where it stands;
// each seeker outside it as an edge marker: the world direction from the player's character
// toward it and a coarse nearness that grows as it comes (the dump's `cues.markers` when the game
// gives them, else the same worked out here: nearness in quarter steps, 1 within 5 units, 0 from
// 25). In Seek: the crowd members shown in the picture (every one is shown for its first 3 s),
// the footprint marks in the picture, and the closeness cue: the distance to the nearest hidden
// member when it is within 5 units (`cues.proximity`, else worked out here). Footprints are
// worked out from the level's stains: a member that walked out of a stain leaves marks along its
// way for 3 s, each seen for 2 s.
// Limits: nothing hides a character inside the picture (the camera sees through walls).
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "content/LevelData.h"

namespace balance {

struct SeekerSight {
    bool inView = false;
    glm::vec2 position{0.0f};    // world x, z: only when in view
    glm::vec2 direction{0.0f};   // unit, world x, z, from the player's character: off-screen only
    float nearness = 0;          // off-screen only: 0 far .. 1 near
};

struct Sight {
    float time = 0;
    glm::vec2 me{0.0f};
    bool meActive = false;
    std::vector<SeekerSight> seekers;      // Hide: the AI seeker and the big enemy, where there are
    std::vector<glm::vec2> crowdShown;     // Seek: shown, free members inside the picture
    std::vector<glm::vec2> footprints;     // Seek: marks inside the picture
    std::optional<float> closeness;        // Seek: nearest hidden member, when within 5 units
};

// The picture's arithmetic: the dump's camera matrix and viewport.
class Picture {
public:
    Picture() = default;
    Picture(const glm::mat4& viewProj, glm::vec2 viewport) : viewProj_(viewProj), viewport_(viewport) {}
    static std::optional<Picture> fromDump(const nlohmann::json& camera);

    // Screen pixels (origin bottom-left) of a world point; nothing when behind the camera.
    std::optional<glm::vec2> project(glm::vec3 world) const;
    bool shows(glm::vec3 world) const;
    // The world x, z direction on the ground at `at` that runs along `screenDirection`.
    glm::vec2 groundDirection(glm::vec2 at, glm::vec2 screenDirection) const;
    glm::vec2 viewport() const { return viewport_; }

private:
    glm::mat4 viewProj_{1.0f};
    glm::vec2 viewport_{0.0f};
};

inline constexpr float kClosenessReach = 5.0f;

class Senses {
public:
    explicit Senses(const LevelData& level) : level_(level) {}
    Sight look(const nlohmann::json& dump, bool seeking);

private:
    struct Trail {
        double leftStain = -100;   // when it last stood in a stain
        std::vector<std::pair<glm::vec2, double>> marks;
    };
    bool inStain(glm::vec2 p) const;
    void seeFootprints(const nlohmann::json& agents, double now, const Picture* picture, Sight& s);

    LevelData level_;
    std::vector<Trail> trails_;
};

// Coarse nearness of a seeker `distance` away, as the edge marker shows it.
float nearnessAt(float distance);

}  // namespace balance
