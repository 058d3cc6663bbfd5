#include "platform/core/Log.h"

#include <iostream>

namespace qb {

void Log::line(const std::string& text) {
  lines_.push_back(text);
  // The log's echo is the one way a line reaches standard error.
  if (echo_) std::cerr << text << '\n';
}

void Log::lineOnce(const std::string& text) {
  if (said_.insert(text).second) line(text);
}

namespace {
Log* (*gRunningLog)() = nullptr;
}

void setRunningLogFinder(Log* (*finder)()) { gRunningLog = finder; }

void logLine(const std::string& text) {
  if (Log* log = gRunningLog ? gRunningLog() : nullptr) log->line(text);
}

}  // namespace qb
