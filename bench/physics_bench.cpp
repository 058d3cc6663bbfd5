// Physics step cost per shape at 50 and at 5,000 shapes (same density), and their ratio.
// Goal: the per-shape cost at 5,000 within 2x of that at 50. See physics_bench_figure.h.
#include <cstdio>

#include "physics_bench_figure.h"

int main() {
    const PhysicsFigure f = measurePhysicsFigure();
    std::printf("Physics step cost per shape (characters, volumes, walls; best of 5 rounds)\n");
    std::printf("  50 shapes:    %.3f us per shape\n", f.perShapeSmall);
    std::printf("  5,000 shapes: %.3f us per shape\n", f.perShapeLarge);
    const double ratio = f.perShapeLarge / f.perShapeSmall;
    std::printf("  ratio:        %.2fx (goal: at most 2x) %s\n", ratio, ratio <= 2.0 ? "met" : "NOT MET");
    std::printf("  contacts per shape per step: %.3f at 50, %.3f at 5,000\n", f.contactsSmall, f.contactsLarge);
    return 0;
}
