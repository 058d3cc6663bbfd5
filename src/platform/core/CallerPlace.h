#pragma once
// The source place of a code address (a return address from __builtin_return_address), for
// messages about a mistake made by the caller of an engine function that cannot take the
// caller's file and line itself (an operator).
//
// Recipe: const CallerPlace at = callerPlace(__builtin_return_address(0));   // at.file, at.line
//
// Limits: the file and line come from the program's debug information, read by binutils'
// addr2line when it is installed; without either, `file` names the function or the binary
// and offset, and `line` is 0. Slow (it starts a program): only for a program about to stop.
#include <string>

namespace qb {

struct CallerPlace {
    std::string file;
    int line = 0;
};

CallerPlace callerPlace(const void* address);

}  // namespace qb
