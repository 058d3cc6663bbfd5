#pragma once
// A bot's feet: walks a planned way to a goal, planning again when the goal moves or the walker
// stops making progress.
//
// Recipe:
//   Walker walker(grid);
//   Steer s = walker.toward(view, goal, 0.5f);   // no steer once within 0.5 of the goal
#include <vector>

#include <glm/glm.hpp>

#include "app/balance/Bots.h"
#include "app/balance/WalkGrid.h"

namespace balance {

class Walker {
public:
    explicit Walker(const WalkGrid& grid) : grid_(grid) {}

    Steer toward(const View& v, glm::vec2 goal, float arriveWithin);

private:
    void plan(glm::vec2 me, glm::vec2 goal);
    // No progress over the last second of decisions: plan again from where it stands.
    bool stuck(const View& v);

    const WalkGrid& grid_;
    std::vector<glm::vec2> way_;
    glm::vec2 goal_{0.0f};
    glm::vec2 lastPos_{0.0f};
    float lastCheck_ = -10.0f;
};

}  // namespace balance
