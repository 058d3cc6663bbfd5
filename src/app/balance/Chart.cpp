/*
 * Builds the sweep's chart as SVG text in memory and writes it out in one go at the end. Each
 * function gets a panel made in the same order: grid lines, target bands, wave marks, the
 * strategies' lines with their legend, then the level numbers. SVG paints in document order, so
 * the bands must be written before the lines that cross them. Heights count downward from the top,
 * so a share v of a plot is drawn at its top plus its height minus height times v.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <sstream>

#include "app/balance/Curve.h"
#include "app/balance/Report.h"
#include "app/balance/ReportFormat.h"

namespace balance {
namespace {

// A pale version of a strategy's colour for its target band (a flat colour, not a see-through
// one, so that every viewer draws the lines over it alike).
std::string tint(const char* colour) {
    // The first character, the "#", is skipped, so the colour must be written as "#" and six hex
    // digits.
    unsigned rgb = 0;
    std::sscanf(colour + 1, "%6x", &rgb);
    // Room for "#", six digits and the closing zero.
    char out[8];
    // Keeps 15 percent of a channel's distance from white: 0 becomes 255 - 38 = 217, and 255 stays
    // 255.
    auto pale = [](unsigned c) { return 255 - (255 - c) * 15 / 100; };
    std::snprintf(out, sizeof out, "#%02x%02x%02x", pale(rgb >> 16 & 255), pale(rgb >> 8 & 255), pale(rgb & 255));
    return out;
}

}  // namespace

bool writeChart(const std::vector<Row>& rows, const std::filesystem::path& file, std::string& error) {
    int levels = 0;
    // The highest level number sets the width, not the number of rows, so a level without rows
    // still has its slot.
    for (const Row& r : rows) levels = std::max(levels, r.level);
    // Fixes the order of the lines and legend entries; playsIn() later leaves out the strategies
    // that do not belong to a panel.
    const Strategy order[] = {Strategy::Idle,  Strategy::Watch, Strategy::Flee,   Strategy::Crowd,
                              Strategy::Read, Strategy::Route, Strategy::Nearest};
    const std::vector<Dip> curve = dips(rows);
    // Two panels (Hide, Seek), each a win-rate chart over a match-length chart.
    const int left = 60, plotW = std::max(560, levels * 36), chartH = 180, lengthH = 120, gap = 50;
    const int panelH = chartH + gap + lengthH + 70;
    // A panel is 180 + 50 + 120 + 70 = 420 high, so the picture is 892. With 20 levels the plot is
    // 720 wide and the picture 920; up to 15 levels the minimum of 560 applies.
    const int width = left + plotW + 140, height = 52 + 2 * panelH;
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height
        << "' font-family='DejaVu Sans, sans-serif' font-size='12'>\n"
        << "<rect width='100%' height='100%' fill='white'/>\n"
        << "<text x='" << left << "' y='24' font-size='16' font-weight='bold'>Win rate per level and strategy, median match length beneath</text>\n"
        << "<text x='" << left << "' y='40' font-size='11'>shaded: the targets; &#9660; the hardest level of a wave; "
           "&#9650; the breather after it (15 points easier), &#9651; none</text>\n";
    // The width of one level's column. At 36 pixels, level 1 has its centre at 60 + 18 = 78. The
    // lower bound of 1 avoids dividing by zero when there are no rows.
    const double slot = double(plotW) / std::max(1, levels);
    int panel = 0;
    for (Function f : {Function::Hide, Function::Seek}) {
        // 62 for Hide and 482 for Seek; the length charts begin 230 lower, at 292 and 712.
        const int top = 62 + panel * panelH;
        const int lengthTop = top + chartH + gap;
        svg << "<text x='" << left << "' y='" << top - 8 << "' font-weight='bold'>" << name(f)
            << ": win rate</text>\n<text x='" << left << "' y='" << lengthTop - 8 << "'>" << name(f)
            << ": median match length (dashed)</text>\n";
        for (int pct = 0; pct <= 100; pct += 25) {
            const double y = top + chartH - chartH * pct / 100.0;
            svg << "<line x1='" << left << "' x2='" << left + plotW << "' y1='" << y << "' y2='" << y
                << "' stroke='#ddd'/><text x='" << left - 6 << "' y='" << y + 4 << "' text-anchor='end'>" << pct
                << "%</text>\n";
        }
        // The targets: shaded where the skilled bot's rate should lie, hatched where `idle` should stay.
        auto band = [&](int fromLevel, int toLevel, double low, double high, const char* colour, const char* label) {
            // With three levels or fewer, the bands that start at level 4 are left out.
            if (fromLevel > levels) return;
            // Runs from the left edge of the first level's column to the right edge of the last,
            // cut at the highest level present: levels 1 to 3 at 36 pixels each span 60 to 168.
            const double x0 = left + slot * (fromLevel - 1), x1 = left + slot * std::min(toLevel, levels);
            // The high rate gives the upper edge, as y grows downward: in the Hide panel 0.55 to
            // 0.85 lies between y 143 and y 89.
            const double y0 = top + chartH - chartH * high, y1 = top + chartH - chartH * low;
            svg << "<rect x='" << fixed(x0, 1) << "' y='" << fixed(y0, 1) << "' width='" << fixed(x1 - x0, 1)
                << "' height='" << fixed(y1 - y0, 1) << "' fill='" << tint(colour) << "'/>\n"
                << "<text x='" << fixed(x1 - 4, 1) << "' y='" << fixed(y0 + 12, 1) << "' text-anchor='end' fill='"
                << colour << "' font-size='10'>" << label << "</text>\n";
        };
        const Strategy skilled = f == Function::Hide ? Strategy::Watch : Strategy::Read;
        band(1, 3, 0.95, 1.0, colourOf(skilled), "1-3: 95%+");
        if (f == Function::Hide) {
            band(4, levels, 0.55, 0.85, colourOf(skilled), "watch 55-85%");
            band(4, levels, 0.0, 0.40, colourOf(Strategy::Idle), "idle at most 40%");
        } else {
            band(4, levels, 0.50, 0.85, colourOf(skilled), "read 50-85%");
            band(4, levels, 0.90, 1.0, colourOf(Strategy::Nearest), "nearest 90%+");
        }
        // Each wave's hardest level, and whether the level after it is a breather.
        for (const Dip& d : curve) {
            const double hx = left + slot * (d.hard - 0.5);
            svg << "<text x='" << fixed(hx, 1) << "' y='" << top + 10 << "' text-anchor='middle' fill='#c62828'>&#9660;</text>\n";
            // Here 0 means there is no following level to mark, so this wave shows only its
            // hardest one.
            if (d.next == 0) continue;
            const double nx = left + slot * (d.next - 0.5);
            svg << "<text x='" << fixed(nx, 1) << "' y='" << top + 10 << "' text-anchor='middle' fill='"
                << (d.eased ? "#2e7d32'>&#9650;" : "#9e9e9e'>&#9651;") << "</text>\n";
        }
        // Starting at 1 makes the scale at least 30 seconds after rounding, so the divisions by it
        // are never by zero. A longest median of 95 rounds up to 120. Each panel has its own
        // scale.
        double longest = 1;
        for (const Row& r : rows)
            if (r.function == f) longest = std::max(longest, r.medianLength);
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
                // Rows without matches are left out, and the line then joins the points on either
                // side. Points follow the order of the rows, so these must be sorted by level for
                // the line to run from left to right.
                if (r.function != f || r.strategy != s || r.matches == 0) continue;
                const double x = left + slot * (r.level - 0.5);
                wins += fixed(x, 1) + "," + fixed(top + chartH - chartH * r.winRate, 1) + " ";
                lengths += fixed(x, 1) + "," + fixed(lengthTop + lengthH - lengthH * r.medianLength / longest, 1) + " ";
            }
            // A strategy with no usable rows gets an empty point list, which draws nothing, but it
            // keeps its legend entry.
            svg << "<polyline fill='none' stroke-width='2' stroke='" << colourOf(s) << "' points='" << wins << "'/>\n";
            svg << "<polyline fill='none' stroke-width='2' stroke-dasharray='4 3' stroke='" << colourOf(s)
                << "' points='" << lengths << "'/>\n";
            // Entries are 18 pixels apart; in the Hide panel the third has its baseline at 62 + 14
            // + 36 = 112.
            const int ly = top + 14 + legend * 18;
            svg << "<rect x='" << left + plotW + 16 << "' y='" << ly - 10 << "' width='12' height='12' fill='"
                << colourOf(s) << "'/><text x='" << left + plotW + 34 << "' y='" << ly << "'>" << name(s)
                << "</text>\n";
            ++legend;
        }
        // Numbers are centred under the same x as the points, including levels that have none.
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
    // The result and any error text come straight from writeText().
    return writeText(file, svg.str(), error);
}

}  // namespace balance
