// Physics step cost per shape from 50 to 10,000 shapes (same density), and each size's ratio
// to the cost at 50. Goal: the per-shape cost at 10,000 within 2x of that at 50.
// See physics_bench_figure.h for the level. Usage: physics_bench [N ...]
#include <cstdio>
#include <cstdlib>

#include "physics_bench_figure.h"
#include "bench_args.h"

int main(int argc, char** argv) {
    if (int done = benchHelpOrVersion(argc, argv, "usage: physics_bench [N ...]",
                                      "The physics step cost per shape of scene objects at N shapes of equal density (default 50 200 1000 5000 10000).");
        done >= 0)
        return done;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {50, 200, 1000, 5000, 10000};
    for (int n : sizes)
        if (n < 10) {
            std::fprintf(stderr, "physics_bench: %d shapes is too few (at least 10)\n", n);
            return 2;
        }
    const std::vector<PhysicsFigure> figures = measurePhysicsFigures(sizes);
    std::printf("Physics step cost per shape (scene objects: movers, walked characters, detection volumes,\n"
                "pickups, walls; best of 5 rounds; ratio to the first size; goal at 10,000: at most 2x)\n");
    for (const PhysicsFigure& f : figures)
        std::printf("  %6d shapes: %7.3f us per shape, %5.2fx, %.3f contacts per shape per step\n", f.shapes, f.perShape,
                    f.perShape / figures.front().perShape, f.contactsPerShape);
    return 0;
}
