/*
 * Condenses the match results into one row per level, function and strategy, and writes the rows
 * as JSON, CSV, an SVG chart and a Markdown table. summarise has to run first, since the writers
 * take its rows as they are and compute no averages of their own. Its rows come out sorted by
 * level, which the chart relies on to draw its lines from left to right. Each writer builds its
 * whole text in memory and passes it to writeText, the one place that touches the disk and reports
 * failure.
 */
#include "app/balance/Report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

namespace balance {
namespace {

using nlohmann::ordered_json;

// Replaces the file if it exists. The stream is closed before it is tested, so that a failure
// while flushing the last buffered bytes, as on a full disk, is reported too. A failed open also
// ends up here, since writing to and closing an unopened stream leave it in a failed state.
bool writeText(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

// Gives a set number of decimals, so fixed(0.5, 3) is "0.500", where streaming the double would
// print 0.5.
std::string fixed(double v, int digits) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", digits, v);
    return b;
}

// Shared by the lines and the legend, so a strategy keeps its colour in both panels.
const char* colourOf(Strategy s) {
    switch (s) {
        case Strategy::Idle: return "#9e9e9e";
        case Strategy::Flee: return "#1e88e5";
        case Strategy::Crowd: return "#43a047";
        case Strategy::Route: return "#fb8c00";
        case Strategy::Nearest: return "#8e24aa";
    }
    return "#000";
}

}  // namespace

std::vector<Row> summarise(const std::vector<MatchResult>& results) {
    // The map keeps its keys sorted, so the rows come out by level, then function, then strategy,
    // whatever order the results arrive in. The pointers refer into `results`, which stays
    // unchanged throughout.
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
            // A match with an error counts only as an error and stays out of the means, the median
            // and the win rate. A group with nothing but errors still gives a row, with matches at
            // 0, which the chart and the table's win-rate columns test for.
            if (!r->error.empty()) {
                ++row.errors;
                continue;
            }
            ++row.matches;
            row.wins += r->won ? 1 : 0;
            // An undecided match still counts in `matches`, so it lowers the win rate unless it
            // was won, and its length enters the median.
            row.undecided += r->ended ? 0 : 1;
            // The two means hold plain sums until the division after the loop.
            row.meanCatches += r->catches;
            row.meanGold += r->gold;
            lengths.push_back(r->length);
        }
        if (row.matches > 0) {
            row.winRate = double(row.wins) / row.matches;
            row.meanCatches /= row.matches;
            row.meanGold /= row.matches;
            std::sort(lengths.begin(), lengths.end());
            const size_t n = lengths.size();
            // An even count takes the mean of the middle two: 40, 50, 90, 100 gives (50 + 90) / 2
            // = 70. An odd count takes the middle one: 30, 40, 90 gives 40. This needs the sorted
            // order, and at least one length, which matches > 0 ensures.
            row.medianLength = n % 2 ? lengths[n / 2] : (lengths[n / 2 - 1] + lengths[n / 2]) / 2;
        }
        rows.push_back(row);
    }
    return rows;
}

// Writes the summary rows and also every single match with its seed, so a figure in the table can
// be traced to the matches behind it. ordered_json keeps the keys in the order written here
// instead of sorting them.
bool writeJson(const std::vector<Row>& rows, const std::vector<MatchResult>& results,
               const std::filesystem::path& file, std::string& error) {
    ordered_json table = ordered_json::array();
    for (const Row& r : rows)
        table.push_back({{"level", r.level}, {"function", name(r.function)}, {"strategy", name(r.strategy)},
                         {"matches", r.matches}, {"wins", r.wins}, {"winRate", r.winRate},
                         {"medianLength", r.medianLength}, {"meanCatches", r.meanCatches},
                         {"meanGold", r.meanGold}, {"undecided", r.undecided}, {"errors", r.errors}});
    ordered_json matches = ordered_json::array();
    for (const MatchResult& m : results)
        matches.push_back({{"level", m.setup.level}, {"function", name(m.setup.function)},
                           {"strategy", name(m.setup.strategy)}, {"seed", m.setup.seed}, {"ended", m.ended},
                           {"won", m.won}, {"length", m.length}, {"catches", m.catches}, {"gold", m.gold},
                           {"error", m.error}});
    const ordered_json whole = {{"rows", table}, {"matches", matches}};
    return writeText(file, whole.dump(1) + "\n", error);
}

// The values below must follow the order of this header line. No field is quoted, which holds as
// long as the names contain no commas.
bool writeCsv(const std::vector<Row>& rows, const std::filesystem::path& file, std::string& error) {
    std::ostringstream out;
    out << "level,function,strategy,matches,wins,win_rate,median_length_s,mean_catches,mean_gold,undecided,errors\n";
    for (const Row& r : rows)
        out << r.level << ',' << name(r.function) << ',' << name(r.strategy) << ',' << r.matches << ',' << r.wins
            << ',' << fixed(r.winRate, 3) << ',' << fixed(r.medianLength, 1) << ',' << fixed(r.meanCatches, 2) << ','
            << fixed(r.meanGold, 2) << ',' << r.undecided << ',' << r.errors << '\n';
    return writeText(file, out.str(), error);
}

// Places everything by hand in SVG coordinates, where y grows downward, so a value is drawn by
// subtracting its height from the bottom edge of its chart. Levels take equal slots from 1 to the
// highest level in the rows, and a level without matches leaves its slot empty.
bool writeChart(const std::vector<Row>& rows, const std::filesystem::path& file, std::string& error) {
    int levels = 0;
    for (const Row& r : rows) levels = std::max(levels, r.level);
    const Strategy order[] = {Strategy::Idle, Strategy::Flee, Strategy::Crowd, Strategy::Route, Strategy::Nearest};
    // Two panels (Hide, Seek), each a win-rate chart over a match-length chart.
    const int left = 60, plotW = std::max(560, levels * 36), chartH = 180, lengthH = 120, gap = 50;
    // The 70 extra units hold the level numbers, the axis title and the space before the next
    // panel: 180 + 50 + 120 + 70 = 420 per panel, so the second starts at 470.
    const int panelH = chartH + gap + lengthH + 70;
    const int width = left + plotW + 140, height = 40 + 2 * panelH;
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height
        << "' font-family='DejaVu Sans, sans-serif' font-size='12'>\n"
        << "<rect width='100%' height='100%' fill='white'/>\n"
        << "<text x='" << left << "' y='24' font-size='16' font-weight='bold'>Win rate per level and strategy, median match length beneath</text>\n";
    // The maximum avoids dividing by zero when there are no rows. With 10 levels the plot is 560
    // wide and a slot 56, so level 1 is centred at 60 + 28 = 88.
    const double slot = double(plotW) / std::max(1, levels);
    int panel = 0;
    for (Function f : {Function::Hide, Function::Seek}) {
        const int top = 50 + panel * panelH;
        const int lengthTop = top + chartH + gap;
        svg << "<text x='" << left << "' y='" << top - 8 << "' font-weight='bold'>" << name(f)
            << ": win rate</text>\n<text x='" << left << "' y='" << lengthTop - 8 << "'>" << name(f)
            << ": median match length (dashed)</text>\n";
        for (int pct = 0; pct <= 100; pct += 25) {
            // In the first panel top is 50, so the 25% line lies at 50 + 180 - 45 = 185.
            const double y = top + chartH - chartH * pct / 100.0;
            svg << "<line x1='" << left << "' x2='" << left + plotW << "' y1='" << y << "' y2='" << y
                << "' stroke='#ddd'/><text x='" << left - 6 << "' y='" << y + 4 << "' text-anchor='end'>" << pct
                << "%</text>\n";
        }
        double longest = 1;
        for (const Row& r : rows)
            if (r.function == f) longest = std::max(longest, r.medianLength);
        // Rounds the scale up to a whole number of half minutes, so that the top grid line falls
        // on the chart's upper edge: a longest median of 95 s gives 120. Starting from 1 makes the
        // scale at least 30, so the divisions by it are sound even without rows.
        longest = std::ceil(longest / 30.0) * 30.0;
        for (double s = 0; s <= longest; s += 30) {
            const double y = lengthTop + lengthH - lengthH * s / longest;
            svg << "<line x1='" << left << "' x2='" << left + plotW << "' y1='" << y << "' y2='" << y
                << "' stroke='#eee'/><text x='" << left - 6 << "' y='" << y + 4 << "' text-anchor='end'>" << s
                << " s</text>\n";
        }
        int legend = 0;
        for (Strategy s : order) {
            if (!playsIn(s, f)) continue;
            std::string wins, lengths;
            for (const Row& r : rows) {
                // A row without matches has a win rate of 0 only by default; drawing it would show
                // a loss that was never played. The line joins the points on either side instead.
                if (r.function != f || r.strategy != s || r.matches == 0) continue;
                const double x = left + slot * (r.level - 0.5);
                wins += fixed(x, 1) + "," + fixed(top + chartH - chartH * r.winRate, 1) + " ";
                lengths += fixed(x, 1) + "," + fixed(lengthTop + lengthH - lengthH * r.medianLength / longest, 1) + " ";
            }
            svg << "<polyline fill='none' stroke-width='2' stroke='" << colourOf(s) << "' points='" << wins << "'/>\n";
            svg << "<polyline fill='none' stroke-width='2' stroke-dasharray='4 3' stroke='" << colourOf(s)
                << "' points='" << lengths << "'/>\n";
            // Each strategy drawn takes the next legend line, 18 lower than the one before.
            const int ly = top + 14 + legend * 18;
            svg << "<rect x='" << left + plotW + 16 << "' y='" << ly - 10 << "' width='12' height='12' fill='"
                << colourOf(s) << "'/><text x='" << left + plotW + 34 << "' y='" << ly << "'>" << name(s)
                << "</text>\n";
            ++legend;
        }
        for (int level = 1; level <= levels; ++level) {
            const double x = left + slot * (level - 0.5);
            svg << "<text x='" << fixed(x, 1) << "' y='" << lengthTop + lengthH + 16 << "' text-anchor='middle'>"
                << level << "</text>\n";
        }
        svg << "<text x='" << left + plotW / 2 << "' y='" << lengthTop + lengthH + 34
            << "' text-anchor='middle'>level</text>\n";
        ++panel;
    }
    svg << "</svg>\n";
    return writeText(file, svg.str(), error);
}

// Lists every level from 1 to the highest in the rows, so a level that was not swept still gets a
// line, filled with dashes.
bool writeMarkdown(const std::vector<Row>& rows, int seeds, const std::filesystem::path& file, std::string& error) {
    // Sets the order of both the header and the cells. Idle has a column under each function, as
    // it plays both.
    const std::pair<Function, Strategy> columns[] = {
        {Function::Hide, Strategy::Idle},  {Function::Hide, Strategy::Flee},  {Function::Hide, Strategy::Crowd},
        {Function::Seek, Strategy::Idle},  {Function::Seek, Strategy::Route}, {Function::Seek, Strategy::Nearest}};
    // Points into `rows`, which must not change while the table is built. If two rows shared a
    // key, the later one would be shown.
    std::map<std::tuple<int, int, int>, const Row*> byKey;
    int levels = 0;
    for (const Row& r : rows) {
        byKey[{r.level, int(r.function), int(r.strategy)}] = &r;
        levels = std::max(levels, r.level);
    }
    std::ostringstream out;
    out << "Win rate (median match length) over " << seeds << " seeds per level, function and strategy; gold is the "
        << "mean taken from pickups by `flee` (Hide) and `route` (Seek).\n\n| level |";
    for (const auto& [f, s] : columns) out << ' ' << name(f) << ' ' << name(s) << " |";
    out << " gold Hide | gold Seek |\n|---|";
    // One rule per strategy column plus the two for gold; the rule for the level column is already
    // written.
    for (size_t i = 0; i < std::size(columns) + 2; ++i) out << "---|";
    out << '\n';
    for (int level = 1; level <= levels; ++level) {
        out << "| " << level << " |";
        for (const auto& [f, s] : columns) {
            auto it = byKey.find({level, int(f), int(s)});
            if (it == byKey.end() || it->second->matches == 0) {
                out << " - |";
                continue;
            }
            // A win rate of 0.75 with a median of 70 reads "75% (70 s)".
            out << ' ' << fixed(it->second->winRate * 100, 0) << "% (" << fixed(it->second->medianLength, 0) << " s) |";
        }
        for (const auto& [f, s] : {std::pair{Function::Hide, Strategy::Flee}, std::pair{Function::Seek, Strategy::Route}}) {
            auto it = byKey.find({level, int(f), int(s)});
            out << ' ' << (it == byKey.end() ? std::string("-") : fixed(it->second->meanGold, 1)) << " |";
        }
        out << '\n';
    }
    return writeText(file, out.str(), error);
}

}  // namespace balance
