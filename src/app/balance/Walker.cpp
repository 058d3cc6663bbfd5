/*
 * Steers along corner points from the grid, dropping each once it is within 0.6, and plans anew
 * when none are left, the goal shifts or the walker stalls.
 */
#include "app/balance/Walker.h"

namespace balance {

Steer Walker::toward(const View& v, glm::vec2 goal, float arriveWithin) {
    const glm::vec2 me = v.me.position;
    if (glm::distance(me, goal) <= arriveWithin) return {};
    // A goal that drifts by up to 1 unit keeps the old way, which saves a search per decision.
    const bool goalMoved = !way_.empty() && glm::distance(goal, goal_) > 1.0f;
    if (way_.empty() || goalMoved || stuck(v)) plan(me, goal);
    while (!way_.empty() && glm::distance(me, way_.front()) < 0.6f) way_.erase(way_.begin());
    const glm::vec2 next = way_.empty() ? goal : way_.front();
    const glm::vec2 d = next - me;
    if (glm::length(d) < 1e-3f) return {};
    return {true, glm::normalize(d)};
}

void Walker::plan(glm::vec2 me, glm::vec2 goal) {
    goal_ = goal;
    way_ = grid_.path(me, goal);
}

bool Walker::stuck(const View& v) {
    if (v.time - lastCheck_ < 1.0f) return false;
    const bool still = glm::distance(v.me.position, lastPos_) < 0.3f;
    lastCheck_ = v.time;
    lastPos_ = v.me.position;
    return still;
}

}  // namespace balance
