#pragma once
// The analytics service: initialisation and progression events.
//
// Recipe:
//   Analytics analytics(homeFolder);          // or Analytics{} to keep events in memory only
//   analytics.initialise();                   // once per app run
//   analytics.progressionEvent(Analytics::Status::Start, "Hide", 3);
//
// Every event is appended as one JSON object per line to <folder>/analytics.jsonl, e.g.
// {"status":"start","name":"Hide","score":3}, so the records of several app runs on one device
// add up in one file; the most recent kRecentEvents are also kept in memory, in order (a long
// run does not grow without end; the file keeps everything).
//
// Limits: an event sent before initialise() is still recorded (the real service would queue
// it); it is marked beforeInitialise so that a start-up order fault shows. initialise() only
// counts its calls: the game must call it once per app run, and a second call is visible in
// initialisations(). A file that cannot be written does not stop the game: the event stays in
// memory, the first failure is said once in the log and kept in fileError(). A torn last line
// (a run killed while writing) is ended before the next event is written (RecordFile.h). Names
// are written as JSON strings with every special character escaped; bytes that are not UTF-8
// become U+FFFD.

#include <deque>
#include <filesystem>
#include <string>

#include "platform/services/RecordFile.h"

namespace qb {

class Analytics {
 public:
  enum class Status { Start, Complete, Fail };

  struct Event {
    Status status = Status::Start;
    std::string name;  // the first-level progression name
    int score = 0;
    bool beforeInitialise = false;  // sent while initialisations() was still 0
  };

  static constexpr const char* kFileName = "analytics.jsonl";
  // Events kept in memory: the last 200, some hundred matches' worth.
  static constexpr std::size_t kRecentEvents = 200;

  // Keeps events in memory only.
  Analytics() = default;
  // Also appends every event to folder/analytics.jsonl (the folder must exist). The one line
  // about a file that cannot be written goes to `log` (the running engine's log without one).
  explicit Analytics(const std::filesystem::path& folder, RecordFile::Log log = {});

  void initialise();
  // How many times initialise() has been called (1 in a correct app run).
  int initialisations() const { return initialisations_; }

  void progressionEvent(Status status, const std::string& name, int score);
  // The most recent events of this run, oldest first (at most kRecentEvents).
  const std::deque<Event>& events() const { return events_; }
  // Every event sent in this run, those no longer in memory included.
  long long eventCount() const { return eventCount_; }

  // The first failure to write the file, naming the file and the problem; empty while every
  // line has been written.
  const std::string& fileError() const { return file_.error(); }
  // Where the lines go; empty for a memory-only service.
  const std::filesystem::path& filePath() const { return file_.path(); }

  // "start", "complete" or "fail".
  static const char* statusName(Status status);
  // The event's line as written to the file, without the line end.
  static std::string jsonLine(const Event& event);

 private:
  RecordFile file_;
  int initialisations_ = 0;
  std::deque<Event> events_;
  long long eventCount_ = 0;
};

}  // namespace qb
