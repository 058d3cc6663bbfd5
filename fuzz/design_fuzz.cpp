// The designer's files beside the levels: any text read as a skin table, as the gameplay
// layout, as the cues' switches or as the tunable numbers gives the data or one short line
// naming the file; an accepted table, layout, cue file and number file hold only values the
// builders and behaviours can use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "content/CueFile.h"
#include "content/GamePlayLayout.h"
#include "content/SkinFile.h"
#include "content/TunablesFile.h"

namespace {

template <class T>
void checkRefusal(const JsonRead<T>& read, const std::string& fileName) {
    FUZZ_CHECK(read.error.rfind(fileName, 0) == 0, read.error);
    FUZZ_CHECK(read.error.find('\n') == std::string::npos, read.error);
    FUZZ_CHECK(read.error.size() < 1000, read.error);   // quoted input is cut short
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JsonRead<SkinTable> skins = parseSkinTable(text, "skins.json");
    if (skins.value) {
        FUZZ_CHECK(skins.error.empty(), skins.error);
        FUZZ_CHECK((*skins.value)[0].price == 0, "skin 0 is free");
        for (const SkinEntry& s : *skins.value) FUZZ_CHECK(!s.texture.empty() && s.price >= 0 && s.pattern.repeats >= 1, s.title);
    } else {
        checkRefusal(skins, "skins.json");
    }
    const JsonRead<GamePlayLayout> layout = parseGamePlayLayout(text, "gameplay.json");
    if (layout.value) {
        FUZZ_CHECK(layout.error.empty(), layout.error);
        const ui::Box& grid = (*layout.value)["shop"]["Grid"];
        FUZZ_CHECK(grid.columns >= 1 && 2.0f * grid.gap * static_cast<float>(grid.columns) < 1.0f, "grid");
    } else {
        checkRefusal(layout, "gameplay.json");
    }
    const JsonRead<CueSettings> cues = parseCueSettings(text, "cues.json");
    if (cues.value) {
        FUZZ_CHECK(cues.error.empty(), cues.error);
        const CueSettings& c = *cues.value;
        FUZZ_CHECK(c.edgeMarkers.nearest > 0.0f && c.edgeMarkers.farthest > c.edgeMarkers.nearest, "marker distances");
        FUZZ_CHECK(c.proximity.radius > 0.0f && c.proximity.fastest > 0.0f && c.proximity.slowest >= c.proximity.fastest,
                   "nearness figures");
    } else {
        checkRefusal(cues, "cues.json");
    }
    const JsonRead<Tunables> tunables = parseTunables(text, "tunables.json");
    if (tunables.value) {
        FUZZ_CHECK(tunables.error.empty(), tunables.error);
        const Tunables& t = *tunables.value;
        // The values that would stop a walk, a swing, a fade or the count for good.
        FUZZ_CHECK(t.characters.player.hideSpeed > 0.0f && t.characters.player.seekSpeed > 0.0f, "speeds");
        FUZZ_CHECK(t.characters.player.fullThrottleShare >= 1, "throttle share");
        FUZZ_CHECK(t.levelObjects.tyre.tiltRate > 0.0f && t.screens.loadBarFillPerSecond > 0.0, "rates");
        FUZZ_CHECK(t.screens.counterStart >= 1 && t.screens.dragHint.slideSeconds > 0.0, "count and slide");
        FUZZ_CHECK(t.levelObjects.generator.cellStep >= 1, "generator step");
    } else {
        checkRefusal(tunables, "tunables.json");
    }
    return 0;
}
