/*
 * Prints the failed condition, its place and the advice, then aborts, so no destructors or exit
 * handlers run.
 */
#include "platform/core/Expect.h"

#include <cstdio>
#include <cstdlib>

namespace qb {

void expectationFailed(const char* file, int line, const char* condition, const std::string& whatToDo) {
    std::fprintf(stderr, "%s:%d: expected %s: %s\n", file, line, condition, whatToDo.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace qb
