#include "content/LevelFile.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "content/JsonReader.h"

namespace {

std::string pointText(glm::vec2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

// True when `p` (x, z) lies inside the footprint of `box`.
bool insideBox(glm::vec2 p, const LevelBox& box) {
    const glm::quat turn = glm::angleAxis(glm::radians(box.yaw), glm::vec3(0, 1, 0));
    const glm::vec3 local = glm::inverse(turn) * glm::vec3(p.x - box.center.x, 0, p.y - box.center.y);
    return std::fabs(local.x) < box.size.x * 0.5f && std::fabs(local.z) < box.size.z * 0.5f;
}

class LevelReader {
public:
    explicit LevelReader(const JsonNode& root) : root_(root) {}

    LevelData read() {
        root_.allowOnly({"version", "properties", "ground", "walls", "obstacles", "agents", "targets",
                         "bigEnemy", "player", "autoPlayer"});
        LevelData level;
        const JsonNode version = root_.field("version");
        level.version = version.asInt();
        if (level.version != kLevelFormatVersion)
            version.fail("this game reads level files of version " + std::to_string(kLevelFormatVersion) +
                         ", not " + std::to_string(level.version));
        level.properties = properties(root_.field("properties"));
        ground(root_.field("ground"), level);
        level.walls = boxes(root_.field("walls"), "wall");
        if (auto o = root_.optionalField("obstacles")) level.obstacles = boxes(*o, "obstacle");
        level_ = &level;

        const JsonNode agents = root_.field("agents");
        for (std::size_t i = 0; i < agents.size(); ++i) level.agents.push_back(agent(agents.item(i)));

        const JsonNode targets = root_.field("targets");
        if (targets.size() == 0) targets.fail("a level needs at least one target point");
        for (std::size_t i = 0; i < targets.size(); ++i) level.targets.push_back(point(targets.item(i)));

        if (auto big = root_.optionalField("bigEnemy")) level.bigEnemy = place(*big);
        level.player = place(root_.field("player"));
        level.autoPlayer = place(root_.field("autoPlayer"));
        return level;
    }

private:
    static int atLeast(const JsonNode& n, int least) {
        const int v = n.asInt();
        if (v < least) n.fail("must be " + std::to_string(least) + " or more, not " + std::to_string(v));
        return v;
    }

    static float positive(const JsonNode& n) {
        const float v = n.asNumber();
        if (!(v > 0.0f)) n.fail("must be above 0, not " + n.json().dump());
        return v;
    }

    static LevelProperties properties(const JsonNode& n) {
        n.allowOnly({"TotalTime", "TotalCatches", "WinningCatches", "AwardedCash"});
        LevelProperties p;
        p.TotalTime = atLeast(n.field("TotalTime"), 1);
        p.TotalCatches = atLeast(n.field("TotalCatches"), 1);
        p.WinningCatches = atLeast(n.field("WinningCatches"), 0);
        p.AwardedCash = atLeast(n.field("AwardedCash"), 0);
        return p;
    }

    static void ground(const JsonNode& n, LevelData& level) {
        n.allowOnly({"center", "size"});
        level.groundCenter = n.field("center").asVec2();
        const JsonNode size = n.field("size");
        size.asVec2();   // exactly two numbers, before each is looked at
        level.groundSize = {positive(size.item(0)), positive(size.item(1))};
    }

    static std::vector<LevelBox> boxes(const JsonNode& list, const std::string& kind) {
        std::vector<LevelBox> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const JsonNode n = list.item(i);
            n.allowOnly({"center", "size", "yaw"});
            LevelBox box;
            box.center = n.field("center").asVec2();
            const JsonNode size = n.field("size");
            const glm::vec3 s = size.asVec3();
            if (!(s.x > 0 && s.y > 0 && s.z > 0))
                size.fail("every side of a " + kind + " must be above 0, not " + size.json().dump());
            box.size = s;
            if (auto yaw = n.optionalField("yaw")) box.yaw = yaw->asNumber();
            out.push_back(box);
        }
        return out;
    }

    // A point where a character stands or walks to: on the ground and not inside a box.
    glm::vec2 standing(const JsonNode& n) const {
        const glm::vec2 p = n.asVec2();
        const glm::vec2 lo = level_->groundMin(), hi = level_->groundMax();
        if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y)
            n.fail(pointText(p) + " is outside the ground (x " + fmt(lo.x) + " to " + fmt(hi.x) + ", z " +
                   fmt(lo.y) + " to " + fmt(hi.y) + ")");
        for (std::size_t i = 0; i < level_->walls.size(); ++i)
            if (insideBox(p, level_->walls[i])) n.fail(pointText(p) + " is inside walls[" + std::to_string(i) + "]");
        for (std::size_t i = 0; i < level_->obstacles.size(); ++i)
            if (insideBox(p, level_->obstacles[i]))
                n.fail(pointText(p) + " is inside obstacles[" + std::to_string(i) + "]");
        return p;
    }

    glm::vec2 point(const JsonNode& n) const { return standing(n); }

    LevelPlace place(const JsonNode& n) const {
        n.allowOnly({"position", "yaw"});
        LevelPlace p;
        p.position = standing(n.field("position"));
        if (auto yaw = n.optionalField("yaw")) p.yaw = yaw->asNumber();
        return p;
    }

    LevelAgent agent(const JsonNode& n) const {
        n.allowOnly({"position", "yaw", "speed"});
        LevelAgent a;
        a.place.position = standing(n.field("position"));
        if (auto yaw = n.optionalField("yaw")) a.place.yaw = yaw->asNumber();
        a.speed = kDefaultAgentSpeed;
        if (auto speed = n.optionalField("speed")) a.speed = positive(*speed);
        return a;
    }

    static std::string fmt(float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }

    JsonNode root_;
    const LevelData* level_ = nullptr;
};

}  // namespace

std::string levelFileName(int n) { return "Level" + std::to_string(n) + ".json"; }

LevelLoad parseLevel(std::string_view text, const std::string& fileName) {
    LevelLoad out;
    const JsonFile file = JsonFile::parse(text, fileName);
    if (!file.ok()) {
        out.error = file.error();
        return out;
    }
    try {
        if (auto dup = file.duplicateKey()) throw *dup;
        out.level = LevelReader(file.root()).read();
    } catch (const ContentError& e) {
        out.level.reset();
        out.error = file.message(e);
    } catch (const nlohmann::json::exception& e) {
        // Not expected once the text has parsed; kept so that reading never throws.
        out.level.reset();
        out.error = file.message(TextPos{}, std::string("unreadable content: ") + e.what());
    }
    return out;
}

LevelLoad loadLevelFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        LevelLoad out;
        out.error = path.string() + ": cannot be read";
        return out;
    }
    return parseLevel(text.str(), path.string());
}

LevelSet loadLevelSet(const std::filesystem::path& folder) {
    LevelSet set;
    std::error_code ec;
    int n = 1;
    for (;; ++n) {
        const auto path = folder / levelFileName(n);
        if (!std::filesystem::is_regular_file(path, ec)) break;
        LevelLoad one = loadLevelFile(path);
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
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.size() <= 10 || name.compare(0, 5, "Level") != 0 ||
                name.compare(name.size() - 5, 5, ".json") != 0)
                continue;
            const std::string digits = name.substr(5, name.size() - 10);
            if (digits.size() > 6 || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos)
                continue;
            if (const int number = std::stoi(digits); number > n) stray.emplace(number, name);
        }
    } catch (const std::filesystem::filesystem_error&) {
        // A folder that cannot be listed any further: the levels read so far stand.
    }
    if (!stray.empty())
        set.error = (folder / stray.begin()->second).string() + ": not played, since " + levelFileName(n) +
                    " is missing (level numbers must follow on from 1 without a gap)";
    return set;
}
