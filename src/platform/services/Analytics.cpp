#include "platform/services/Analytics.h"

#include <nlohmann/json.hpp>

namespace qb {

Analytics::Analytics(const std::filesystem::path& folder, RecordFile::Log log)
    : file_(folder / kFileName, "analytics file", std::move(log)) {}

void Analytics::initialise() { ++initialisations_; }

void Analytics::progressionEvent(Status status, const std::string& name, int score) {
  events_.push_back(Event{status, name, score, initialisations_ == 0});
  ++eventCount_;
  file_.append(jsonLine(events_.back()));
  if (events_.size() > kRecentEvents) events_.pop_front();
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

}  // namespace qb
