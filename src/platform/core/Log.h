#pragma once
// The log: plain diagnostic lines, without levels or prefixes. Every engine has one (its first
// service), and it is the one place where bad content, a bad stored value or a failed file
// write is told, each line naming what to fix.
//
// Recipe: log.line("Ad not ready"); log.lineOnce(text) for a cause that could repeat every
// frame; logLine(text) from code that holds no log (the running engine's log). The driver's
// dump lists log.lines() in order. The desktop game turns on setEcho(true) to see the lines on
// standard error as they come.
//
// Limits: lines are kept for the whole run (a run writes a few hundred at most) and are
// stored exactly as given; nothing is written to a file. Programmer errors are not log lines
// (see Expect.h).

#include <set>
#include <string>
#include <vector>

namespace qb {

class Log {
 public:
  void line(const std::string& text);
  // The first time this exact text is given, as line(); later times, nothing.
  void lineOnce(const std::string& text);
  const std::vector<std::string>& lines() const { return lines_; }

  // Off by default, so tests and the driver keep standard error for their own messages.
  void setEcho(bool on) { echo_ = on; }
  bool isEchoing() const { return echo_; }

 private:
  std::vector<std::string> lines_;
  std::set<std::string> said_;
  bool echo_ = false;
};

// One line in the running engine's log; without a running engine the line has nowhere to go
// and is dropped (a part used on its own keeps its problem for its own error() instead).
void logLine(const std::string& text);
// For the engine: how logLine finds the running log (it answers nullptr when there is none).
// Kept apart from the engine so that a part and its log build without it (the fuzzers).
void setRunningLogFinder(Log* (*finder)());

}  // namespace qb
