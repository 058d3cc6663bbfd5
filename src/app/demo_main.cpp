// The headless demo: a crowd wandering a walled level on the engine alone, with a summary.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/components/NavAgent.h"
#include "platform/components/NavigationSystem.h"
#include "platform/core/Engine.h"

namespace {

// Walks to a random point, stands a moment, picks the next: the demo's whole behaviour.
class Wanderer : public qb::Behaviour {
public:
    int arrivals = 0;
    float walked = 0;
    void onStart() override { startRoutine(Wander()); }
    void onFrame() override {
        const glm::vec3 p = transform().position();
        walked += glm::length(p - last_);
        last_ = p;
    }

private:
    qb::Routine Wander() {
        auto* nav = gameObject().get<qb::NavAgent>();
        last_ = transform().position();
        for (;;) {
            auto& rnd = qb::engine().random();
            nav->setDestination({rnd.range(-18.0f, 18.0f), 0.0f, rnd.range(-18.0f, 18.0f)});
            co_await qb::waitUntil([nav] { return nav->remainingDistance() == 0.0f; });
            ++arrivals;
            co_await qb::waitSeconds(0.5);
        }
    }
    glm::vec3 last_{0.0f};
};

}  // namespace

int main(int argc, char** argv) {
    const int agents = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    qb::Engine engine;
    engine.random().setSeed(1);

    qb::NavGeometry level;
    level.groundMin = {-20, -20};
    level.groundMax = {20, 20};
    for (int i = 0; i < 12; ++i) {
        auto& r = engine.random();
        level.walls.push_back({{r.range(-15.0f, 15.0f), 1.0f, r.range(-15.0f, 15.0f)},
                               {r.range(0.3f, 3.0f), 1.0f, r.range(0.3f, 3.0f)}, r.range(0.0f, 90.0f)});
    }
    std::string error;
    if (!engine.service<qb::NavigationSystem>().build(level, &error)) {
        std::fprintf(stderr, "quorbel-demo: the demo level's walkable mesh could not be built: %s\n", error.c_str());
        return 1;
    }
    std::vector<Wanderer*> crowd;
    for (int i = 0; i < agents; ++i) {
        auto& o = engine.createObject("Agent" + std::to_string(i));
        auto* mesh = engine.service<qb::NavigationSystem>().mesh();
        auto& r = engine.random();
        glm::vec3 spot{r.range(-18.0f, 18.0f), 0.0f, r.range(-18.0f, 18.0f)};
        if (auto onMesh = mesh->nearestPoint(spot)) spot = *onMesh;
        o.transform().setPosition(spot);
        o.add<qb::NavAgent>().setSpeed(r.range(1.5f, 3.5f));
        crowd.push_back(&o.add<Wanderer>());
    }
    const int seconds = 20;
    for (int f = 0; f < seconds * 60; ++f) engine.frame(1.0 / 60);

    int arrivals = 0;
    float walked = 0;
    for (auto* w : crowd) {
        arrivals += w->arrivals;
        walked += w->walked;
    }
    std::printf("Quorbel engine demo: %d agents wandered a 40 x 40 level with %zu walls for %d s of game time.\n",
                agents, level.walls.size(), seconds);
    std::printf("  frames run:        %lld\n", engine.frameCount());
    std::printf("  target points hit: %d\n", arrivals);
    std::printf("  distance walked:   %.1f world units (%.2f per agent per second)\n", walked,
                walked / static_cast<float>(agents * seconds));
    return 0;
}
