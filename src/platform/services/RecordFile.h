#pragma once
// A file of records, one line each, that several app runs add to (the analytics and the
// attribution records).
//
// Recipe:
//   RecordFile file(folder / "analytics.jsonl", "analytics file", logLine);
//   file.append(R"({"status":"start","name":"Hide","score":3})");   // the line end is added
//
// What it does:
// - Every record goes to the end of the file in one write, so two copies of the game writing
//   at once never mix their lines.
// - A file whose last line was torn (the game was killed while writing it) is ended first with
//   a line end: the torn line stays as it is, and the new record starts a line of its own
//   instead of being swallowed into the broken one.
// - A record that cannot be written (no folder, no permission, a full disk) is said once in the
//   log, naming the file and the reason; later failures stay silent, as the records are kept in
//   the service's memory anyway. error() keeps that first failure.
//
// Limits: main thread only. Without a log the one line goes to the running engine's log. An empty path
// writes nothing at all (a service that keeps its records in memory only).
#include <filesystem>
#include <functional>
#include <string>

namespace qb {

class RecordFile {
public:
    using Log = std::function<void(const std::string&)>;

    RecordFile() = default;
    // `what` names the file in messages: "analytics file".
    RecordFile(std::filesystem::path file, std::string what, Log log);

    void append(const std::string& record);

    // The first failure, naming the file and the problem; empty while every record was written.
    const std::string& error() const { return error_; }
    const std::filesystem::path& path() const { return file_; }

private:
    void failed(const std::string& why);

    std::filesystem::path file_;
    std::string what_;
    Log log_;
    std::string error_;
};

}  // namespace qb
