/*
 * Reads level files into LevelData and gathers the numbered files of a folder into a LevelSet.
 * LevelReader checks each field as it copies it and throws at the first problem; readJsonDocument
 * catches that, so callers get either a whole level or one line of error. Order matters inside
 * read(): the version decides which fields may appear, the ground is known before anything is
 * placed on it, and the big enemy is read before its detection. loadLevelSet counts up from level
 * 1, stops at the first missing number or bad file, and can return levels and an error together.
 */
#include "content/LevelFile.h"

#include <map>

#include "content/JsonReader.h"
#include "content/LevelGeometry.h"
#include "content/LevelObjectsReader.h"
#include "content/LevelReading.h"
#include "platform/core/JsonText.h"

namespace {

using level_reading::atLeast;
using level_reading::positive;

// The version message names both versions read.
static_assert(kLevelFormatVersion == kOldestLevelFormatVersion + 1);

// Reads one document from its root node. It keeps a node, not the document, so the JsonFile must
// stay alive until read() returns.
class LevelReader {
public:
    explicit LevelReader(const JsonNode& root) : root_(root) {}

    LevelData read() {
        // Lists the fields of both versions. A level object in a version 1 file therefore passes
        // here and is refused below with a message about the version, which helps more than
        // "unknown field".
        root_.allowOnly({"version", "properties", "ground", "walls", "obstacles", "agents", "targets", "bigEnemy",
                         "player", "autoPlayer", "pickups", "teleports", "swimZones", "stains", "footprints", "doors",
                         "walkThroughs", "confiner", "spikeTraps", "vehicle", "swingingObstacles", "gridWalls",
                         "groundColours", "wallColours", "theme", "idea", "aiSeekerDetection",
                         "bigEnemyDetection"});
        LevelData level;
        const JsonNode version = root_.field("version");
        level.version = version.asInt();
        if (level.version < kOldestLevelFormatVersion || level.version > kLevelFormatVersion)
            version.fail("this game reads level files of version " + std::to_string(kOldestLevelFormatVersion) +
                         " or " + std::to_string(kLevelFormatVersion) + ", not " + std::to_string(level.version));
        if (level.version < 2)
            for (std::string_view field : kLevelObjectFields)
                if (auto n = root_.optionalField(field))
                    n->fail("level objects need version 2 of the level format (this file is version " +
                            std::to_string(level.version) + ")");
        level.properties = properties(root_.field("properties"));
        // Must come before the boxes, agents, targets and starts: the readers of places are handed
        // this half-filled level and rely on its ground.
        ground(root_.field("ground"), level);
        level.walls = boxes(root_.field("walls"), "wall");
        if (auto o = root_.optionalField("obstacles")) level.obstacles = boxes(*o, "obstacle");

        const JsonNode agents = root_.field("agents");
        // In Hide the player takes a crowd member's place: a level without a crowd has no place to give.
        if (agents.size() == 0) agents.fail("a level needs at least one crowd member");
        // size() has already refused anything but an array, so both limits on the crowd are
        // checked before a single agent is read.
        if (agents.size() > kMaxCrowd)
            agents.fail("a crowd of " + std::to_string(agents.size()) + " is more than the " +
                        std::to_string(kMaxCrowd) + " agents a level may hold");
        for (std::size_t i = 0; i < agents.size(); ++i) level.agents.push_back(agent(agents.item(i), level));

        const JsonNode targets = root_.field("targets");
        if (targets.size() == 0) targets.fail("a level needs at least one target point");
        for (std::size_t i = 0; i < targets.size(); ++i)
            level.targets.push_back(level_reading::standing(targets.item(i), level));

        if (auto big = root_.optionalField("bigEnemy")) level.bigEnemy = level_reading::place(*big, level);
        level.player = level_reading::place(root_.field("player"), level);
        level.autoPlayer = level_reading::place(root_.field("autoPlayer"), level);

        readLevelObjects(root_, level);
        if (auto t = root_.optionalField("theme")) level.theme = theme(*t);
        if (auto i = root_.optionalField("idea")) level.idea = idea(*i);
        if (auto d = root_.optionalField("aiSeekerDetection")) level.aiSeekerDetection = detection(*d);
        if (auto d = root_.optionalField("bigEnemyDetection")) {
            // Depends on bigEnemy having been read above; moved earlier, this test would refuse
            // every level that gives the field.
            if (!level.bigEnemy) d->fail("a level without a big enemy gives it no detection");
            level.bigEnemyDetection = detection(*d);
        }
        return level;
    }

private:
    static LevelTheme theme(const JsonNode& n) {
        static const std::pair<const char*, LevelTheme> kThemes[] = {
            {"park", LevelTheme::Park}, {"beach", LevelTheme::Beach}, {"warehouse", LevelTheme::Warehouse}};
        // Names must match exactly, so "Park" is refused. A value that is not a string skips the
        // loop and ends in the same message, which quotes what was found.
        if (n.json().is_string())
            for (const auto& [name, value] : kThemes)
                if (n.json().get<std::string>() == name) return value;
        n.fail("expected one of \"park\", \"beach\" or \"warehouse\", not " + qb::excerpt(n.json().dump()));
    }

    // A seeker's detection shape: every field is given, each within its bounds.
    static DetectionShape detection(const JsonNode& n) {
        n.allowOnly({"reach", "gazeLength", "gazeHalfAngle"});
        auto within = [](const JsonNode& v, float least, float most) {
            const float x = v.asNumber();
            // Both bounds are themselves allowed. The test is written as "not inside" so that a
            // NaN, which fails every comparison, would be refused as well.
            if (!(x >= least && x <= most))
                v.fail("must lie between " + level_reading::number(least) + " and " + level_reading::number(most));
            return x;
        };
        DetectionShape shape;
        shape.reach = within(n.field("reach"), kLeastReach, kMostReach);
        shape.length = within(n.field("gazeLength"), 0.0f, kLongestGaze);
        shape.halfAngle = within(n.field("gazeHalfAngle"), 0.0f, kWidestGaze);
        return shape;
    }

    // Shown over the match in the HUD's own font: one short line of plain printable letters.
    static std::string idea(const JsonNode& n) {
        if (!n.json().is_string()) n.fail("expected a line of text, not " + qb::excerpt(n.json().dump()));
        const std::string text = n.json().get<std::string>();
        // Catches the empty text and one made of spaces alone, since neither holds a character
        // other than a space.
        if (text.find_first_not_of(' ') == std::string::npos) n.fail("an idea says something: it is empty");
        // Accepts the bytes from space to tilde. Tabs and line breaks fall below that range, and
        // each byte of an accented letter or emoji falls outside it whether char is signed or not.
        for (const char c : text)
            if (c < ' ' || c > '~')
                n.fail("an idea is one line of plain letters, figures and punctuation, not " + qb::excerpt(n.json().dump()));
        // Only single-byte characters are left by now, so the byte count is the character count:
        // 36 pass, 37 are refused.
        if (text.size() > kMaxLevelIdea)
            n.fail("an idea of " + std::to_string(text.size()) + " characters is longer than the " +
                   std::to_string(kMaxLevelIdea) + " that fit on one line of a phone's screen");
        return text;
    }

    static LevelProperties properties(const JsonNode& n) {
        n.allowOnly({"TotalTime", "TotalCatches", "WinningCatches", "AwardedCash"});
        LevelProperties p;
        // Time and total catches must be at least 1, while the winning catches and the cash may be
        // 0. All four fields are required.
        p.TotalTime = atLeast(n.field("TotalTime"), 1);
        p.TotalCatches = atLeast(n.field("TotalCatches"), 1);
        p.WinningCatches = atLeast(n.field("WinningCatches"), 0);
        p.AwardedCash = atLeast(n.field("AwardedCash"), 0);
        return p;
    }

    static void ground(const JsonNode& n, LevelData& level) {
        n.allowOnly({"center", "size"});
        level.groundCenter = level_reading::point(n.field("center"));
        const JsonNode size = n.field("size");
        // Called for its check alone; the result is dropped. Without it a third number would go
        // unnoticed, and a missing second one would surface as a library error without its place.
        size.asVec2();   // exactly two numbers, before each is looked at
        level.groundSize = {level_reading::side(size.item(0)), level_reading::side(size.item(1))};
        // The crowd's paths are built over the whole ground, in cells of a fixed size.
        const long long cells = navigationCells(level);
        if (cells > qb::navbuild::kMaxGridCells)
            size.fail("a ground of " + level_reading::number(level.groundSize.x) + " x " +
                      level_reading::number(level.groundSize.y) + " is " + std::to_string(cells) +
                      " cells of the navigation grid, more than the " + std::to_string(qb::navbuild::kMaxGridCells) +
                      " it can be built on (a square ground of about " + level_reading::number(largestSquareGround()) +
                      " at most)");
    }

    // An empty list is fine and gives no boxes, so a level can have "walls": []. A box without a
    // yaw keeps 0 degrees.
    static std::vector<LevelBox> boxes(const JsonNode& list, const std::string& kind) {
        std::vector<LevelBox> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const JsonNode n = list.item(i);
            n.allowOnly({"center", "size", "yaw"});
            LevelBox box;
            box.center = level_reading::point(n.field("center"));
            box.size = level_reading::positiveSize(n.field("size"), kind);
            if (auto yaw = n.optionalField("yaw")) box.yaw = yaw->asNumber();
            out.push_back(box);
        }
        return out;
    }

    static LevelAgent agent(const JsonNode& n, const LevelData& level) {
        n.allowOnly({"position", "yaw", "speed"});
        LevelAgent a;
        a.place.position = level_reading::standing(n.field("position"), level);
        if (auto yaw = n.optionalField("yaw")) a.place.yaw = yaw->asNumber();
        a.speed = kDefaultAgentSpeed;
        // The default of 2.5 units per second stands only when the field is absent; a speed that
        // is given must be above 0.
        if (auto speed = n.optionalField("speed")) a.speed = positive(*speed);
        return a;
    }

    JsonNode root_;
};

}  // namespace

std::string levelFileName(int n) { return "Level" + std::to_string(n) + ".json"; }

namespace {

// Both ways in, from text and from disk, end here, so they apply the same rules and word their
// errors alike. On failure the level is empty and the error is set.
LevelLoad readLevel(const JsonFile& file) {
    JsonRead<LevelData> r = readJsonDocument<LevelData>(file, [](const JsonNode& root) { return LevelReader(root).read(); });
    return {std::move(r.value), std::move(r.error)};
}

}  // namespace

LevelLoad parseLevel(std::string_view text, const std::string& fileName) {
    return readLevel(JsonFile::parse(text, fileName));
}

LevelLoad loadLevelFile(const std::filesystem::path& path) { return readLevel(JsonFile::load(path)); }

LevelSet loadLevelSet(const std::filesystem::path& folder) {
    LevelSet set;
    std::error_code ec;
    int n = 1;
    for (;; ++n) {
        const auto path = folder / levelFileName(n);
        // A missing file and a folder of that name both end the count. With the error code passed,
        // a failed lookup reads as "not a file" instead of throwing.
        if (!std::filesystem::is_regular_file(path, ec)) break;
        LevelLoad one = loadLevelFile(path);
        // A bad level ends the loading, but the levels before it stay in the set beside the error:
        // if Level3.json is broken, levels 1 and 2 are still returned.
        if (!one.level) {
            set.error = one.error;
            return set;
        }
        set.levels.push_back(std::move(*one.level));
    }
    if (set.levels.empty()) {
        set.error = (folder / levelFileName(1)).string() + ": no such file (a game needs at least level 1)";
        return set;
    }
    // A file beyond a gap would never be played: say so rather than drop it silently.
    std::map<int, std::string> stray;
    try {
        // The error code covers only the opening of the folder; stepping to the next entry can
        // still throw, hence the try around the loop.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            // "Level" and ".json" take 10 characters, so a longer name leaves at least one between
            // them, and digits[0] below is there to read.
            if (name.size() <= 10 || name.compare(0, 5, "Level") != 0 ||
                name.compare(name.size() - 5, 5, ".json") != 0)
                continue;
            const std::string digits = name.substr(5, name.size() - 10);
            // At most six digits keeps stoi within an int. A leading zero is skipped because
            // levelFileName never writes one, so "Level04.json" is not taken for level 4.
            if (digits.size() > 6 || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos)
                continue;
            // Here n is the first number without a file. With levels 1, 2 and 4 present, n is 3
            // and only Level4.json is stray.
            if (const int number = std::stoi(digits); number > n) stray.emplace(number, name);
        }
    } catch (const std::filesystem::filesystem_error&) {
        // A folder that cannot be listed any further: the levels read so far stand.
    }
    // The map is sorted by number, so the lowest stray is the one named. The levels before the gap
    // are still returned.
    if (!stray.empty())
        set.error = (folder / stray.begin()->second).string() + ": not played, since " + levelFileName(n) +
                    " is missing (level numbers must follow on from 1 without a gap)";
    return set;
}
