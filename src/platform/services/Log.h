#pragma once
// The platform log: plain diagnostic lines, without levels or prefixes.
//
// Recipe: log.line("Ad not ready"); the driver's dump lists log.lines() in order. The desktop
// game turns on setEcho(true) to see the lines on standard error as they come.
//
// Limits: lines are kept for the whole run (a run writes a few hundred at most) and are
// stored exactly as given; nothing is written to a file.

#include <string>
#include <vector>

namespace qb {

class Log {
 public:
  void line(const std::string& text);
  const std::vector<std::string>& lines() const { return lines_; }

  // Off by default, so tests and the driver keep standard error for their own messages.
  void setEcho(bool on) { echo_ = on; }
  bool isEchoing() const { return echo_; }

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
};

}  // namespace qb
