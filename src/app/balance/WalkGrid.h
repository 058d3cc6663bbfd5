#pragma once
// A coarse map of where a character can stand on one level, for the balance bots to plan with.
//
// Recipe:
//   WalkGrid grid(level);                              // walls, obstacles and the ground's edge
//   std::vector<glm::vec2> way = grid.path(from, to);  // corner points to walk through, or empty
//   grid.distancesFrom(seeker, field);                 // steps from the seeker to every cell
//
// Cells are kCell units square. A cell is blocked when a character of radius kRadius standing
// at its centre would touch a wall, an obstacle, the ground's edge or the generated wall block
// (its cubes are drawn anew at every load, so the whole block counts as blocked). Doors,
// swinging obstacles and pools are left open: doors open for whoever comes, the others only
// slow or push.
// Limits: a plan, not the game's navigation: the bot still steers and checks that it moves.
#include <vector>

#include <glm/glm.hpp>

#include "content/LevelData.h"

namespace balance {

class WalkGrid {
public:
    static constexpr float kCell = 0.5f;
    static constexpr float kRadius = 0.55f;

    explicit WalkGrid(const LevelData& level);

    bool isOpen(glm::vec2 p) const;
    // Corner points from `from` to `to` (the last one is `to`'s cell centre); empty when no way.
    std::vector<glm::vec2> path(glm::vec2 from, glm::vec2 to) const;
    // Steps (in cells, 8-neighbour) from `from` to every open cell; -1 where it cannot go.
    void distancesFrom(glm::vec2 from, std::vector<int>& field) const;
    int cellOf(glm::vec2 p) const;
    glm::vec2 centreOf(int cell) const;
    int width() const { return w_; }
    int height() const { return h_; }
    // The nearest open cell to `p` (p's own when open); -1 when the grid has none.
    int nearestOpen(glm::vec2 p) const;

private:
    bool lineOpen(glm::vec2 a, glm::vec2 b) const;
    glm::vec2 min_{0.0f};
    int w_ = 0, h_ = 0;
    std::vector<unsigned char> open_;
};

}  // namespace balance
