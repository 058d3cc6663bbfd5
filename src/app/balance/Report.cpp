/*
 * Turns finished matches into rows and writes them as JSON, CSV and Markdown. summarise groups the
 * matches by level, function and strategy and works out one row per group, asking tense which wins
 * were close. The writers here take those rows, build the whole text in memory and pass it to
 * writeText, whose result and error they hand back. writeMarkdown also runs dips on the rows to
 * add a table of the waves' hardest levels.
 */
#include "app/balance/Report.h"

#include "app/balance/Curve.h"
#include "app/balance/ReportFormat.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

namespace balance {

using nlohmann::ordered_json;

bool tense(const MatchResult& r) {
    if (r.setup.function == Function::Hide) return r.closestSeeker >= 0 && r.closestSeeker <= kTenseReach;
    return r.winningCountLeft >= 0 && r.winningCountLeft <= kTenseSeconds;
}

// The map orders its keys, so rows come out by level, then function, then strategy, whatever order
// the results came in. A group whose matches all failed still gives a row, with matches 0 and its
// rates and means left at 0.
std::vector<Row> summarise(const std::vector<MatchResult>& results) {
    std::map<std::tuple<int, int, int>, std::vector<const MatchResult*>> groups;
    for (const MatchResult& r : results)
        groups[{r.setup.level, int(r.setup.function), int(r.setup.strategy)}].push_back(&r);
    std::vector<Row> rows;
    for (const auto& [key, group] : groups) {
        Row row;
        row.level = std::get<0>(key);
        row.function = Function(std::get<1>(key));
        row.strategy = Strategy(std::get<2>(key));
        std::vector<double> lengths;
        for (const MatchResult* r : group) {
            // A failed match counts only under errors, so it cannot pull down the win rate, means
            // or median.
            if (!r->error.empty()) {
                ++row.errors;
                continue;
            }
            ++row.matches;
            row.wins += r->won ? 1 : 0;
            row.tenseWins += r->won && tense(*r) ? 1 : 0;
            // An undecided match stays in matches: 4 wins, 4 losses and 2 undecided give a win
            // rate of 0.4.
            row.undecided += r->ended ? 0 : 1;
            // The two means hold plain sums until the division below.
            row.meanCatches += r->catches;
            row.meanGold += r->gold;
            lengths.push_back(r->length);
        }
        // Guards the divisions and the median's indexing, which needs at least one length.
        if (row.matches > 0) {
            row.winRate = double(row.wins) / row.matches;
            row.tenseShare = row.wins > 0 ? double(row.tenseWins) / row.wins : 0;
            row.meanCatches /= row.matches;
            row.meanGold /= row.matches;
            std::sort(lengths.begin(), lengths.end());
            const size_t n = lengths.size();
            // An even count averages the middle two: 40, 50, 70 and 90 give 60.
            row.medianLength = n % 2 ? lengths[n / 2] : (lengths[n / 2 - 1] + lengths[n / 2]) / 2;
        }
        rows.push_back(row);
    }
    return rows;
}

bool writeJson(const std::vector<Row>& rows, const std::vector<MatchResult>& results,
               const std::filesystem::path& file, std::string& error) {
    // ordered_json keeps the keys in the order written here, where plain json would sort them.
    ordered_json table = ordered_json::array();
    for (const Row& r : rows)
        table.push_back({{"level", r.level}, {"function", name(r.function)}, {"strategy", name(r.strategy)},
                         {"matches", r.matches}, {"wins", r.wins}, {"winRate", r.winRate},
                         {"medianLength", r.medianLength}, {"meanCatches", r.meanCatches},
                         {"meanGold", r.meanGold}, {"tenseWins", r.tenseWins}, {"tenseShare", r.tenseShare},
                         {"undecided", r.undecided}, {"errors", r.errors}});
    ordered_json matches = ordered_json::array();
    for (const MatchResult& m : results)
        matches.push_back({{"level", m.setup.level}, {"function", name(m.setup.function)},
                           {"strategy", name(m.setup.strategy)}, {"seed", m.setup.seed}, {"ended", m.ended},
                           {"won", m.won}, {"length", m.length}, {"catches", m.catches}, {"gold", m.gold},
                           {"closestSeeker", m.closestSeeker}, {"winningCountLeft", m.winningCountLeft},
                           {"catchLeft", m.catchLeft},
                           {"error", m.error}});
    const ordered_json whole = {{"rows", table}, {"matches", matches}};
    return writeText(file, whole.dump(1) + "\n", error);
}

bool writeCsv(const std::vector<Row>& rows, const std::filesystem::path& file, std::string& error) {
    std::ostringstream out;
    // The columns must stay in the order the loop below writes them. Shares are written as 0..1,
    // not percent.
    out << "level,function,strategy,matches,wins,win_rate,median_length_s,mean_catches,mean_gold,undecided,errors,"
           "tense_share\n";
    for (const Row& r : rows)
        out << r.level << ',' << name(r.function) << ',' << name(r.strategy) << ',' << r.matches << ',' << r.wins
            << ',' << fixed(r.winRate, 3) << ',' << fixed(r.medianLength, 1) << ',' << fixed(r.meanCatches, 2) << ','
            << fixed(r.meanGold, 2) << ',' << r.undecided << ',' << r.errors << ',' << fixed(r.tenseShare, 3) << '\n';
    return writeText(file, out.str(), error);
}

bool writeMarkdown(const std::vector<Row>& rows, int seeds, const std::filesystem::path& file, std::string& error) {
    const std::pair<Function, Strategy> columns[] = {
        {Function::Hide, Strategy::Idle},  {Function::Hide, Strategy::Watch}, {Function::Hide, Strategy::Flee},
        {Function::Hide, Strategy::Crowd}, {Function::Seek, Strategy::Idle},  {Function::Seek, Strategy::Read},
        {Function::Seek, Strategy::Route}, {Function::Seek, Strategy::Nearest}};
    const std::pair<Function, Strategy> tension[] = {{Function::Hide, Strategy::Watch}, {Function::Seek, Strategy::Read}};
    // Points into rows; if two rows share a key, the later one is used.
    std::map<std::tuple<int, int, int>, const Row*> byKey;
    int levels = 0;
    for (const Row& r : rows) {
        byKey[{r.level, int(r.function), int(r.strategy)}] = &r;
        levels = std::max(levels, r.level);
    }
    auto find = [&](int level, Function f, Strategy s) -> const Row* {
        auto it = byKey.find({level, int(f), int(s)});
        // A row with no matches counts as absent, so its zeros show as a dash rather than 0%.
        return it == byKey.end() || it->second->matches == 0 ? nullptr : it->second;
    };
    std::ostringstream out;
    out << "Win rate (median match length) over " << seeds << " seeds per level, function and strategy; the tension "
        << "shares: of `watch`'s wins, those with a seeker within 3 units of the hider at some moment, and of "
        << "`read`'s wins, those that reached the winning count with 10 s or less on the countdown; gold is the mean "
        << "taken from pickups by `watch` (Hide) and `read` (Seek).\n\n| level |";
    for (const auto& [f, s] : columns) out << ' ' << name(f) << ' ' << name(s) << " |";
    out << " tense `watch` wins | tense `read` wins | gold Hide | gold Seek |\n|---|";
    // Four more than the strategy columns: two tense shares and two gold means. The level column's
    // rule is already written above.
    for (size_t i = 0; i < std::size(columns) + 4; ++i) out << "---|";
    out << '\n';
    // Runs to the highest level present, so a level without rows still gets a line of dashes.
    for (int level = 1; level <= levels; ++level) {
        out << "| " << level << " |";
        for (const auto& [f, s] : columns) {
            const Row* r = find(level, f, s);
            if (!r) {
                out << " - |";
                continue;
            }
            out << ' ' << fixed(r->winRate * 100, 0) << "% (" << fixed(r->medianLength, 0) << " s) |";
        }
        for (const auto& [f, s] : tension) {
            const Row* r = find(level, f, s);
            // Without a win there is no share to show: 0 wins gives a dash, while 0 tense of 5
            // wins gives 0%.
            out << ' ' << (r && r->wins > 0 ? fixed(r->tenseShare * 100, 0) + "%" : std::string("-")) << " |";
        }
        for (const auto& [f, s] : tension) {
            const Row* r = find(level, f, s);
            out << ' ' << (r ? fixed(r->meanGold, 1) : std::string("-")) << " |";
        }
        out << '\n';
    }
    const std::vector<Dip> curve = dips(rows);
    if (!curve.empty()) {
        out << "\nThe waves' hardest levels (mean of `watch` and `read`) and the level after each:\n\n"
            << "| wave | hardest | win rate | next | win rate | breather (+15 points) |\n|---|---|---|---|---|---|\n";
        // d.next is 0 when the level after has no rate, as after the last level; both its cells
        // then show a dash and the breather reads no.
        for (const Dip& d : curve)
            out << "| " << d.first << "-" << d.last << " | " << d.hard << " | " << fixed(d.hardRate * 100, 0) << "% | "
                << (d.next ? std::to_string(d.next) : std::string("-")) << " | "
                << (d.next ? fixed(d.nextRate * 100, 0) + "%" : std::string("-")) << " | "
                << (d.eased ? "yes" : "no") << " |\n";
    }
    return writeText(file, out.str(), error);
}

}  // namespace balance
