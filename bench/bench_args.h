#pragma once
// --help and --version for the benchmark programs that take arguments.
//
// Recipe, first thing in main():
//   if (int done = benchHelpOrVersion(argc, argv, "usage: nav_bench [SCALE]", "what it measures"); done >= 0) return done;
#include <cstdio>
#include <cstring>

// 0 when --help or --version was asked for and answered, -1 otherwise (run the benchmark).
inline int benchHelpOrVersion(int argc, char** argv, const char* usage, const char* about) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s\n\n%s\n", usage, about);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            const char* name = std::strrchr(argv[0], '/');
            std::printf("%s (%s) %s\n", name ? name + 1 : argv[0], QB_PRODUCT_NAME, QB_VERSION);
            return 0;
        }
    }
    return -1;
}
