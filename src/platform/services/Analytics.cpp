#include "platform/services/Analytics.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

namespace qb {

Analytics::Analytics(std::filesystem::path folder) : file_(std::move(folder) / kFileName) {}

void Analytics::initialise() { ++initialisations_; }

void Analytics::progressionEvent(Status status, const std::string& name, int score) {
  events_.push_back(Event{status, name, score, initialisations_ == 0});
  if (!file_.empty()) append(jsonLine(events_.back()));
}

const char* Analytics::statusName(Status status) {
  switch (status) {
    case Status::Start: return "start";
    case Status::Complete: return "complete";
    case Status::Fail: return "fail";
  }
  return "start";
}

std::string Analytics::jsonLine(const Event& event) {
  // Ordered so that the line reads status, name, score, as the records always have.
  nlohmann::ordered_json line;
  line["status"] = statusName(event.status);
  line["name"] = event.name;
  line["score"] = event.score;
  // A name with broken UTF-8 must not lose the event: such bytes become U+FFFD.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void Analytics::append(const std::string& line) {
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  if (!out) {
    if (fileError_.empty())
      fileError_ = "analytics file \"" + file_.string() +
                   "\": cannot be opened for appending: " + std::strerror(errno);
    return;
  }
  out << line << '\n';
  out.flush();
  if (!out && fileError_.empty())
    fileError_ = "analytics file \"" + file_.string() + "\": a line could not be written";
}

}  // namespace qb
