/*
 * Gathers the designer's four files into one DesignData and hands the tunable numbers to the
 * engine. Each file is found and read on its own, so one refused file leaves the other three as
 * they were read.
 */
#include "content/DesignData.h"

#include "content/BuiltInDesign.h"
#include "content/SkinFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Expect.h"

namespace {

// One designer file: the folder's own, else the shipped one, else the copy built into the
// program. A refused file is one line in `problems` and the built-in copy stands in for it.
template <class T>
T readDesignFile(const std::filesystem::path& dataFolder, const std::string& name,
                 JsonRead<T> (*load)(const std::filesystem::path&),
                 JsonRead<T> (*parse)(std::string_view, const std::string&), std::vector<std::string>& problems) {
    // With an error code, exists() answers false on a file system error instead of throwing.
    std::error_code ec;
    const std::filesystem::path file = designFile(dataFolder, name);
    if (std::filesystem::exists(file, ec)) {
        JsonRead<T> read = load(file);
        if (read.value) return std::move(*read.value);
        // A refused file goes straight to the built-in text; the shipped file is not tried after
        // it.
        problems.push_back(read.error + " (the built-in " + name + " is played instead)");
    }
    // Reached after a refusal, or with no problem line when neither folder holds the file.
    JsonRead<T> builtIn = parse(builtInDesignText(name), "the built-in " + name);
    // Nothing is left to fall back on here, and the value is dereferenced next.
    QB_EXPECT(builtIn.value.has_value(), "build the game from data files that read cleanly: " + builtIn.error);
    return std::move(*builtIn.value);
}

}  // namespace

std::filesystem::path builtInDataFolder() { return qb::shippedDataFolder(); }

// The path returned may not exist: only the folder's own file is checked, so the caller tests
// again.
std::filesystem::path designFile(const std::filesystem::path& dataFolder, const std::string& name) {
    std::error_code ec;
    const std::filesystem::path own = dataFolder / name;
    return std::filesystem::exists(own, ec) ? own : builtInDataFolder() / name;
}

DesignLoad loadDesignData(const std::filesystem::path& dataFolder) {
    DesignLoad out;
    SkinTable skins = readDesignFile<SkinTable>(dataFolder, "skins.json", loadSkinTable, parseSkinTable, out.problems);
    GamePlayLayout layout = readDesignFile<GamePlayLayout>(dataFolder, "ui/gameplay.json", loadGamePlayLayout,
                                                           parseGamePlayLayout, out.problems);
    CueSettings cues = readDesignFile<CueSettings>(dataFolder, "cues.json", loadCueSettings, parseCueSettings,
                                                   out.problems);
    Tunables tunables = readDesignFile<Tunables>(dataFolder, "tunables.json", loadTunables, parseTunables, out.problems);
    out.data = DesignData{std::move(skins), std::move(layout), cues, tunables};
    return out;
}

// Each service owns a copy of its group, so `t` need not outlive the call.
void useTunables(qb::Engine& e, const Tunables& t) {
    e.installService(std::make_unique<CharacterTuning>(t.characters));
    e.installService(std::make_unique<CameraTuning>(t.camera));
    e.installService(std::make_unique<ObjectTuning>(t.levelObjects));
    e.installService(std::make_unique<ScreenTuning>(t.screens));
}

const DesignData& builtInDesignData() {
    // Loaded on the first call and kept to the program's end, so references to it or its skins
    // stay valid.
    static const DesignLoad builtIn = loadDesignData(builtInDataFolder());
    return builtIn.data;
}

const SkinTable& SkinCatalog() { return builtInDesignData().skins; }

std::vector<std::string> SkinTextureNames() { return SkinTextureNames(SkinCatalog()); }
