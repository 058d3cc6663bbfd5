#pragma once
// The one check for a programmer's mistake: a set-up that forgot something, a call the code
// never meant to make. It stops the program with file:line, the condition and what to do.
//
// Recipe:
//     QB_EXPECT(store != nullptr, "install a PrefsStore at set-up, before the first scene loads");
//
// Bad content and bad stored values are not programmer errors: they are one line in the log
// (see Log.h) and the game goes on.
//
// Limits: always on, in every build; the message is written to standard error (the log may be
// the very thing that is missing) and the program aborts, so a death test can match it.
#include <string>

namespace qb {

[[noreturn]] void expectationFailed(const char* file, int line, const char* condition, const std::string& whatToDo);

}  // namespace qb

#define QB_EXPECT(condition, whatToDo) \
    ((condition) ? static_cast<void>(0) : ::qb::expectationFailed(__FILE__, __LINE__, #condition, (whatToDo)))
