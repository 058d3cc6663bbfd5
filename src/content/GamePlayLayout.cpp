/*
 * Reads the gameplay screens' layout and answers lookups by screen and widget name. One table,
 * kWidgets, drives it all: it gives the screens allowed in the file, the widgets in each, and the
 * fields each widget must have. The reader walks that table, not the file, so the finished layout
 * holds a box for every entry, and a lookup of any other name is a mistake in the calling code.
 */
#include "content/GamePlayLayout.h"

#include <string>
#include <vector>

#include "platform/core/Expect.h"
#include "platform/core/JsonText.h"

namespace {

// The fields a widget's builder reads.
enum Field : unsigned {
    // One bit per field, so that a widget's set is an OR of them. A new field needs a bit here, a
    // name in kFieldNames and a read in box().
    kAnchor = 1u << 0,
    kPosition = 1u << 1,
    kSize = 1u << 2,
    kFont = 1u << 3,
    kInset = 1u << 4,
    kCorner = 1u << 5,
    kColumns = 1u << 6,
    kGap = 1u << 7,
};
// These sets build on each other: kPlacedText is anchor, position, size and font, while kInsetText
// has no place of its own, only font and inset.
constexpr unsigned kPlace = kAnchor | kPosition | kSize;
constexpr unsigned kPlacedText = kPlace | kFont;
constexpr unsigned kInsetText = kFont | kInset;

// `fields` is both what a widget may have and what it must have: "Back" with kPlace needs anchor,
// position and size, and a "font" there is refused. Names such as "Card" and "Title" recur, so a
// widget is known only by screen and name together.
struct WidgetSpec {
    const char* screen;
    const char* widget;
    unsigned fields;
};

// Every widget of the gameplay scene that the layout places, screen by screen, in file order.
constexpr WidgetSpec kWidgets[] = {
    {"top", "GoldLabel", kPlace | kInset},
    {"top", "CashLabel", kPlace | kInset},
    {"top", "LevelNumber", kPlacedText},
    {"top", "Back", kPlace},
    {"top", "Settings", kPlace},
    {"top", "Gear", kPlace},
    {"choice", "ChoicePanel", kPlace},
    {"choice", "Hide", kPlace},
    {"choice", "Seek", kPlace},
    {"choice", "SkinPanelOpen", kPlace},
    {"choice", "SetLevel", kPlace},
    {"hud", "RemainingPanel", kPlace},
    {"hud", "CaughtPersons", kInsetText},
    {"hud", "TimePanel", kPlace},
    {"hud", "RemainingTime", kInsetText},
    {"hud", "PauseText", kPlacedText},
    {"hud", "ObjectiveHolder", kPlace},
    {"hud", "ObjectiveText", kInsetText},
    {"hud", "HideHintPanel", kPlace},
    {"hud", "HideHint", kInsetText},
    {"hud", "SkipLevel", kPlace},
    {"completion", "Card", kSize},
    {"completion", "Title", kPlacedText},
    {"completion", "EarlyWinLine", kPlacedText},
    {"completion", "GoldCaption", kPlacedText},
    {"completion", "GoldText", kPlacedText},
    {"completion", "TotalGold", kPlace | kInset},
    {"completion", "NextLevel", kPlace},
    {"completion", "WatchAdDoubleReward", kPlace},
    {"failure", "Card", kSize},
    {"failure", "GameFailedText", kPlacedText},
    {"failure", "Restart", kPlace},
    {"failure", "WatchAd", kPlace},
    {"shop", "SkinPanel", kAnchor | kPosition | kCorner},
    {"shop", "Title", kAnchor | kFont},
    {"shop", "ShopGoldPill", kAnchor | kSize},
    {"shop", "ShopGold", kInsetText},
    {"shop", "SkinPanelClose", kAnchor | kFont},
    {"shop", "SkinUIContentHolder", kAnchor},
    {"shop", "Grid", kColumns | kGap},
    {"shopEntry", "Entry", kCorner},
    {"shopEntry", "Content", kAnchor},
    {"shopEntry", "Swatch", kAnchor | kSize},
    {"shopEntry", "Title", kAnchor | kFont},
    {"shopEntry", "PriceTag", kAnchor | kCorner},
    {"shopEntry", "Price", kAnchor | kFont},
    {"shopEntry", "Coin", kAnchor | kSize},
    {"shopEntry", "Selected", kAnchor | kSize},
    {"message", "Card", kSize},
    {"message", "Message", kPlacedText},
    {"message", "Ok", kPlace},
    {"settings", "Card", kSize},
    {"settings", "Title", kPlacedText},
    {"settings", "Sound", kPlace},
    {"settings", "Vibration", kPlace},
    {"settings", "Caption", kPlacedText},
    {"settings", "Picture", kPlace},
    {"settings", "RateUs", kPlace},
    {"settings", "Cancel", kPlace},
    {"title", "Plate", kPlace | kCorner},
    {"title", "Letters", kFont | kInset},
    {"title", "HideLine", kPlacedText},
    {"title", "SeekLine", kPlacedText},
    {"title", "IdeaPlate", kPlace | kCorner},
    {"title", "Idea", kFont | kInset},
    {"hints", "DragHint", kPlace | kCorner},
    {"hints", "Finger", kPlace},
    {"hints", "Press", kPlace},
    {"hints", "DragLine", kPlacedText},
    {"hints", "SeekHintPanel", kPlace},
    {"hints", "SeekHint", kInsetText},
    {"pause", "Pause", kPlace},
    {"pause", "PauseIcon", kPlace},
    {"pause", "Card", kSize},
    {"pause", "Title", kPlacedText},
    {"pause", "Resume", kPlace},
    {"pause", "PauseMenu", kPlace},
    {"summary", "Row", kPlace},
    {"summary", "Cell", kCorner | kGap},
    {"summary", "Value", kAnchor | kFont},
    {"summary", "Caption", kAnchor | kFont},
    {"preview", "Holder", kAnchor},
};

// box() takes the allowed names from here, so a bit without an entry would have its field refused
// as unknown before it could be read.
constexpr std::pair<Field, const char*> kFieldNames[] = {
    {kAnchor, "anchor"}, {kPosition, "position"}, {kSize, "size"},       {kFont, "font"},
    {kInset, "inset"},   {kCorner, "corner"},     {kColumns, "columns"}, {kGap, "gap"},
};

// [x, y], two numbers.
glm::vec2 pair(const JsonNode& n) {
    // The size is checked before the items are taken, so a third number is refused rather than
    // dropped.
    if (!n.json().is_array() || n.json().size() != 2)
        n.fail("expected two numbers [x, y], found " + describeJsonType(n.json()));
    // Braces evaluate left to right, so a bad x is reported before a bad y.
    return {n.item(0).asNumber(), n.item(1).asNumber()};
}

// Places and lengths are in units of the 1080 x 1920 reference canvas. A widget may reach
// past the screen (slid in from outside), but not by more than a canvas's height: a larger
// number is a slip of the keyboard, which would put the widget out of sight or fill the screen.
constexpr float kFarthest = 1920.0f;
constexpr float kLargestFont = 960.0f;   // half the canvas's height, over three times the largest shipped

// The cast to int drops the decimals to_string() would print: "from 0 to 3840". It suits whole
// bounds only.
std::string range(float low, float high) {
    return "from " + std::to_string(static_cast<int>(low)) + " to " + std::to_string(static_cast<int>(high));
}

glm::vec2 pairWithin(const JsonNode& n, float low, float high) {
    const glm::vec2 v = pair(n);
    // Where the range starts at 0, a negative number gets this shorter message: [-5, 10] as a size
    // stops here, while as a position it is within range and passes.
    if (low == 0.0f && (v.x < 0.0f || v.y < 0.0f)) n.fail("must not be below 0, not " + qb::excerpt(n.json().dump()));
    // Both bounds are included, and the negated form would refuse NaN too.
    if (!(v.x >= low && v.x <= high && v.y >= low && v.y <= high))
        n.fail("each number must be " + range(low, high) + " (units of the 1080 x 1920 canvas), not " +
               qb::excerpt(n.json().dump()));
    return v;
}

// Sizes and insets: each number may run from 0 to 3840, twice the canvas's height.
glm::vec2 notNegativePair(const JsonNode& n) { return pairWithin(n, 0.0f, 2.0f * kFarthest); }

glm::vec2 share(const JsonNode& n) {
    const glm::vec2 v = pair(n);
    if (v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f)
        n.fail("an anchor is a share of the parent, from 0 to 1, not " + qb::excerpt(n.json().dump()));
    return v;
}

// Takes three forms: a name, one point [x, y], or two corners. A point becomes two equal corners,
// so [0.5, 1] gives {0.5, 1} twice.
ui::Anchor anchor(const JsonNode& n) {
    static const std::pair<const char*, ui::Anchor> kNamed[] = {
        {"top", ui::top()}, {"centre", ui::centre()}, {"bottom", ui::bottom()}, {"stretch", ui::stretch()}};
    if (n.json().is_string()) {
        for (const auto& [name, a] : kNamed)
            if (n.json().get<std::string>() == name) return a;
        n.fail("expected \"top\", \"centre\", \"bottom\", \"stretch\", [x, y] or [[x0, y0], [x1, y1]], not " +
               qb::excerpt(n.json().dump()));
    }
    // Only the first item decides between corners and a point. The empty() test must come before
    // [0]; an empty array falls through to share(), which refuses it with the message for pairs.
    if (n.json().is_array() && !n.json().empty() && n.json()[0].is_array()) {
        if (n.json().size() != 2)
            n.fail("expected two corners [[x0, y0], [x1, y1]], found " + qb::excerpt(n.json().dump()));
        return {share(n.item(0)), share(n.item(1))};
    }
    const glm::vec2 p = share(n);
    return {p, p};
}

float notNegative(const JsonNode& n) {
    const float v = n.asNumber();
    if (v < 0.0f) n.fail("must not be below 0, not " + qb::excerpt(n.json().dump()));
    if (!(v <= kFarthest)) n.fail("must be " + range(0.0f, kFarthest) + ", not " + qb::excerpt(n.json().dump()));
    return v;
}

// Reads just the fields in the mask and leaves the others at ui::Box's defaults. Unknown fields
// are refused first; after that the first problem in the order below is the one reported.
ui::Box box(const JsonNode& n, unsigned fields) {
    std::vector<std::string_view> names;
    for (const auto& [field, name] : kFieldNames)
        if (fields & field) names.push_back(name);
    n.allowOnly(names);
    ui::Box b;
    if (fields & kAnchor) b.anchor = anchor(n.field("anchor"));
    // Positions may be negative, unlike sizes: each number runs from -3840 to 3840.
    if (fields & kPosition) b.position = pairWithin(n.field("position"), -2.0f * kFarthest, 2.0f * kFarthest);
    if (fields & kSize) b.size = notNegativePair(n.field("size"));
    if (fields & kFont) {
        // The node is kept so that a failed check points at the font itself, not at the widget
        // round it.
        const JsonNode font = n.field("font");
        b.font = font.asNumber();
        if (!(b.font > 0.0f)) font.fail("a font size must be above 0, not " + qb::excerpt(font.json().dump()));
        if (!(b.font <= kLargestFont))
            font.fail("a font size must be at most " + std::to_string(static_cast<int>(kLargestFont)) + ", not " +
                      qb::excerpt(font.json().dump()));
    }
    if (fields & kInset) b.inset = notNegativePair(n.field("inset"));
    if (fields & kCorner) b.corner = notNegative(n.field("corner"));
    // Must come before the gap, whose limit depends on the number of columns.
    if (fields & kColumns) {
        const JsonNode columns = n.field("columns");
        b.columns = columns.asInt();
        if (b.columns < 1) columns.fail("a grid needs 1 column or more, not " + std::to_string(b.columns));
    }
    // With 3 columns a gap of 0.1 takes 2 * 0.1 * 3 = 0.6 of the grid and passes; 0.17 takes 1.02
    // and is refused. A widget that has a gap but no columns field is checked against the default
    // column count of ui::Box.
    if (fields & kGap) {
        const JsonNode gap = n.field("gap");
        b.gap = gap.asNumber();
        // A share of the grid, taken from both sides of every cell: half a column would leave none.
        if (b.gap < 0.0f || 2.0f * b.gap * static_cast<float>(b.columns) >= 1.0f)
            gap.fail("a gap is a share of the grid, from 0 to below half a column, not " +
                     qb::excerpt(gap.json().dump()));
    }
    return b;
}

}  // namespace

// The reference points into this layout, so it must not be kept longer than the layout lives.
const ui::Box& GamePlayLayout::Screen::operator[](std::string_view widget) const {
    auto it = boxes_.find(widget);
    // The reader refuses a file without every widget the code names, so a miss is the code's.
    QB_EXPECT(it != boxes_.end(), "name only widgets of the screen \"" + name_ + "\" (asked for \"" +
                                      std::string(widget) + "\"); add a new one to the layout's widget list");
    return it->second;
}

const GamePlayLayout::Screen& GamePlayLayout::operator[](std::string_view screen) const {
    auto it = screens_.find(screen);
    QB_EXPECT(it != screens_.end(), "name only screens of the gameplay layout (asked for \"" + std::string(screen) +
                                        "\"); add a new one to the layout's widget list");
    return it->second;
}

// Goes down the file level by level, checking the names at each level before reading what is below
// them, so a misspelt widget is reported as unknown before any box of its screen is read.
GamePlayLayout GamePlayLayout::read(const JsonNode& root) {
    std::vector<std::string_view> screens;
    // Compares with the last name only, so a screen's entries must stay together in kWidgets;
    // split up, the screen would be listed and read twice.
    for (const WidgetSpec& w : kWidgets)
        if (screens.empty() || screens.back() != w.screen) screens.push_back(w.screen);
    root.allowOnly(screens);
    GamePlayLayout layout;
    for (std::string_view name : screens) {
        const JsonNode node = root.field(name);
        std::vector<std::string_view> widgets;
        // `name` is a string_view, so this compares the text, not the pointers.
        for (const WidgetSpec& w : kWidgets)
            if (w.screen == name) widgets.push_back(w.widget);
        node.allowOnly(widgets);
        Screen& screen = layout.screens_[std::string(name)];
        // Kept for the message of a failed widget lookup.
        screen.name_ = name;
        for (const WidgetSpec& w : kWidgets)
            if (w.screen == name) screen.boxes_[w.widget] = box(node.field(w.widget), w.fields);
    }
    return layout;
}

// Both entry points share one reader, so text and file are held to the same rules; `fileName` is
// passed to the parser along with the text, as there is no path to take it from.
JsonRead<GamePlayLayout> parseGamePlayLayout(std::string_view text, const std::string& fileName) {
    return readJsonDocument<GamePlayLayout>(JsonFile::parse(text, fileName), GamePlayLayout::read);
}

JsonRead<GamePlayLayout> loadGamePlayLayout(const std::filesystem::path& path) {
    return readJsonDocument<GamePlayLayout>(JsonFile::load(path), GamePlayLayout::read);
}
