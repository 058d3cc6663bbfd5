/*
 * Turns a level's ground, boxes and wall block into a grid of open and blocked cells and answers
 * route questions on it. The constructor fills open_ once and the const methods only read it.
 * Points become cell numbers through cellOf, row by row as z * w_ + x, and go back through
 * centreOf. path and distancesFrom first move their ends to open cells with nearestOpen, then
 * search the eight neighbours; path shortens its result with lineOpen.
 */
#include "app/balance/WalkGrid.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <queue>

namespace balance {
namespace {

// Distance from `p` to a box turned by `yawDegrees` about its centre, on the ground plane.
float distanceToBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float yawDegrees) {
    const float a = glm::radians(yawDegrees);
    const glm::vec2 d = p - centre;
    // Into the box's own frame: a yaw turns +z toward +x.
    const glm::vec2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    // q is how far the point lies beyond each face, negative within it. With half (2, 1), local
    // (3, 0.5) gives q (1, -0.5) and distance 1; local (1.5, 0) gives (-0.5, -1) and distance
    // -0.5, so the inside counts as blocked too.
    const glm::vec2 q = glm::abs(local) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
}

}  // namespace

WalkGrid::WalkGrid(const LevelData& level) {
    min_ = level.groundMin();
    // Rounded up, so the last cell may hang over the ground's edge: a width of 10.2 is 20.4 cells
    // and becomes 21. The minimum of 1 keeps the clamps in cellOf valid.
    w_ = std::max(1, int(std::ceil(level.groundSize.x / kCell)));
    h_ = std::max(1, int(std::ceil(level.groundSize.y / kCell)));
    open_.assign(size_t(w_) * size_t(h_), 1);
    const glm::vec2 lo = level.groundMin(), hi = level.groundMax();
    for (int z = 0; z < h_; ++z)
        for (int x = 0; x < w_; ++x) {
            const glm::vec2 c = centreOf(z * w_ + x);
            // Cell 0's centre is 0.25 from the edge, under the radius of 0.55, and is blocked;
            // cell 1's is 0.75 away and passes.
            bool open = c.x - lo.x >= kRadius && hi.x - c.x >= kRadius && c.y - lo.y >= kRadius && hi.y - c.y >= kRadius;
            for (const auto* boxes : {&level.walls, &level.obstacles})
                for (const LevelBox& b : *boxes)
                    if (open && distanceToBox(c, b.center, glm::vec2(b.size.x, b.size.z) * 0.5f, b.yaw) < kRadius)
                        open = false;
            if (open && level.gridWalls) {
                const glm::vec2 half = glm::vec2(float(level.gridWalls->width), float(level.gridWalls->height)) * 0.5f;
                if (distanceToBox(c, {0, 0}, half, 0) < kRadius) open = false;
            }
            open_[size_t(z * w_ + x)] = open ? 1 : 0;
        }
}

// A point off the grid is clamped to a border cell, so the result can index open_. isOpen must
// therefore test the bounds itself before it calls this.
int WalkGrid::cellOf(glm::vec2 p) const {
    const int x = std::clamp(int(std::floor((p.x - min_.x) / kCell)), 0, w_ - 1);
    const int z = std::clamp(int(std::floor((p.y - min_.y) / kCell)), 0, h_ - 1);
    return z * w_ + x;
}

glm::vec2 WalkGrid::centreOf(int cell) const {
    return min_ + glm::vec2(float(cell % w_) + 0.5f, float(cell / w_) + 0.5f) * kCell;
}

bool WalkGrid::isOpen(glm::vec2 p) const {
    const glm::vec2 q = (p - min_) / kCell;
    if (q.x < 0 || q.y < 0 || q.x >= float(w_) || q.y >= float(h_)) return false;
    return open_[size_t(cellOf(p))] != 0;
}

int WalkGrid::nearestOpen(glm::vec2 p) const {
    const int start = cellOf(p);
    if (open_[size_t(start)]) return start;
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    for (int c = 0; c < w_ * h_; ++c)
        if (open_[size_t(c)]) {
            const float d = glm::distance(centreOf(c), p);
            if (d < bestD) bestD = d, best = c;
        }
    return best;
}

// Samples lie at most half a cell apart, both ends included: a length of 1.1 gives 1.1 / 0.25 =
// 4.4, so 5 steps and 6 samples. At least one step avoids dividing by zero when a equals b.
bool WalkGrid::lineOpen(glm::vec2 a, glm::vec2 b) const {
    const float len = glm::distance(a, b);
    const int steps = std::max(1, int(std::ceil(len / (kCell * 0.5f))));
    for (int i = 0; i <= steps; ++i)
        if (!isOpen(glm::mix(a, b, float(i) / float(steps)))) return false;
    return true;
}

void WalkGrid::distancesFrom(glm::vec2 from, std::vector<int>& field) const {
    // -1 means unreachable and also not yet visited. Each step costs 1 and the queue is first in,
    // first out, so the first number written to a cell is its smallest.
    field.assign(size_t(w_) * size_t(h_), -1);
    const int start = nearestOpen(from);
    if (start < 0) return;
    std::deque<int> queue{start};
    field[size_t(start)] = 0;
    while (!queue.empty()) {
        const int c = queue.front();
        queue.pop_front();
        const int cx = c % w_, cz = c / w_;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = cx + dx, nz = cz + dz;
                if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= w_ || nz >= h_) continue;
                const int n = nz * w_ + nx;
                if (!open_[size_t(n)] || field[size_t(n)] >= 0) continue;
                field[size_t(n)] = field[size_t(c)] + 1;
                queue.push_back(n);
            }
    }
}

std::vector<glm::vec2> WalkGrid::path(glm::vec2 from, glm::vec2 to) const {
    const int start = nearestOpen(from), goal = nearestOpen(to);
    if (start < 0 || goal < 0) return {};
    // A* over 8 neighbours with octile costs.
    const size_t n = size_t(w_) * size_t(h_);
    std::vector<float> cost(n, std::numeric_limits<float>::max());
    std::vector<int> cameFrom(n, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto estimate = [&](int c) { return glm::distance(centreOf(c), centreOf(goal)); };
    cost[size_t(start)] = 0;
    open.push({estimate(start), start});
    while (!open.empty()) {
        const auto [f, c] = open.top();
        open.pop();
        if (c == goal) break;
        // A cheaper way to a cell is pushed as a second entry, since the queue cannot change the
        // first. f less the estimate gives back the cost at the push; above the present cost, the
        // entry is out of date. The margin absorbs float rounding.
        if (f - estimate(c) > cost[size_t(c)] + 1e-4f) continue;
        const int cx = c % w_, cz = c / w_;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = cx + dx, nz = cz + dz;
                if ((dx == 0 && dz == 0) || nx < 0 || nz < 0 || nx >= w_ || nz >= h_) continue;
                const int nb = nz * w_ + nx;
                if (!open_[size_t(nb)]) continue;
                // No cutting a corner between two blocked cells.
                if (dx != 0 && dz != 0 && (!open_[size_t(cz * w_ + nx)] || !open_[size_t(nz * w_ + cx)])) continue;
                const float step = (dx != 0 && dz != 0) ? 1.41421f : 1.0f;
                const float g = cost[size_t(c)] + step * kCell;
                if (g >= cost[size_t(nb)]) continue;
                cost[size_t(nb)] = g;
                cameFrom[size_t(nb)] = c;
                open.push({g + estimate(nb), nb});
            }
    }
    // When start and goal share a cell the goal has no predecessor, yet the route is valid: that
    // cell's centre alone.
    if (start != goal && cameFrom[size_t(goal)] < 0) return {};
    std::vector<glm::vec2> cells;
    for (int c = goal; c >= 0; c = cameFrom[size_t(c)]) {
        cells.push_back(centreOf(c));
        if (c == start) break;
    }
    std::reverse(cells.begin(), cells.end());
    // Keep only the corners: drop every point that the one before can see past.
    std::vector<glm::vec2> corners;
    glm::vec2 at = from;
    size_t i = 0;
    while (i < cells.size()) {
        // If no cell is in sight, as when from itself is blocked, far stays at i: that cell is
        // kept and the loop still advances. The last corner is therefore the goal's cell.
        size_t far = i;
        for (size_t j = i; j < cells.size(); ++j)
            if (lineOpen(at, cells[j])) far = j;
        corners.push_back(cells[far]);
        at = cells[far];
        i = far + 1;
    }
    return corners;
}

}  // namespace balance
