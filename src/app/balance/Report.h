#pragma once
// The balance sweep's figures: one row per level, function and strategy, written as a JSON
// table, a CSV table and a chart (win rate per level for each strategy over the target bands,
// the waves' hardest levels and their breathers marked, the median match length beneath), an SVG
// image that any browser opens; the tension share of every row (see tense).
//
// Recipe:
//   std::vector<Row> rows = summarise(results);
//   writeJson(rows, results, "balance.json"); writeCsv(rows, "balance.csv"); writeChart(rows, "balance.svg");
//   writeMarkdown(rows, seeds, "balance-table.md");   // the table as docs/balance.md shows it
#include <filesystem>
#include <string>
#include <vector>

#include "app/balance/BotMatch.h"

namespace balance {

struct Row {
    int level = 0;
    Function function = Function::Hide;
    Strategy strategy = Strategy::Idle;
    int matches = 0;
    int wins = 0;
    int undecided = 0;          // cut off before the game decided
    int errors = 0;
    double winRate = 0;         // wins / matches, 0..1
    double medianLength = 0;    // game seconds
    double meanCatches = 0;
    double meanGold = 0;        // gold from pickups per match
    int tenseWins = 0;          // wins that came close (see tense)
    double tenseShare = 0;      // tenseWins / wins, 0..1
};

inline constexpr float kTenseReach = 3.0f;      // Hide: a seeker came this near the hider
inline constexpr double kTenseSeconds = 10.0;   // Seek: the winning count came this late

// A match that came close: in Hide a seeker within 3 units of the hider at some moment, in
// Seek the winning count reached with 10 s or less left on the countdown.
bool tense(const MatchResult& r);

std::vector<Row> summarise(const std::vector<MatchResult>& results);

// Each writes the file; false with `error` naming it when it cannot.
bool writeJson(const std::vector<Row>& rows, const std::vector<MatchResult>& results,
               const std::filesystem::path& file, std::string& error);
bool writeCsv(const std::vector<Row>& rows, const std::filesystem::path& file, std::string& error);
bool writeChart(const std::vector<Row>& rows, const std::filesystem::path& file, std::string& error);
// One line per level: every strategy's win rate and median length, and the gold taken.
bool writeMarkdown(const std::vector<Row>& rows, int seeds, const std::filesystem::path& file, std::string& error);

}  // namespace balance
