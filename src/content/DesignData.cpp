#include "content/DesignData.h"

#include <stdexcept>

#include "content/SkinFile.h"
#include "platform/core/DataFolder.h"

std::filesystem::path builtInDataFolder() { return qb::shippedDataFolder(); }

std::filesystem::path designFile(const std::filesystem::path& dataFolder, const std::string& name) {
    std::error_code ec;
    const std::filesystem::path own = dataFolder / name;
    return std::filesystem::exists(own, ec) ? own : builtInDataFolder() / name;
}

DesignLoad loadDesignData(const std::filesystem::path& dataFolder) {
    DesignLoad out;
    JsonRead<SkinTable> skins = loadSkinTable(designFile(dataFolder, "skins.json"));
    if (!skins.value) {
        out.error = skins.error;
        return out;
    }
    JsonRead<GamePlayLayout> layout = loadGamePlayLayout(designFile(dataFolder, "ui/gameplay.json"));
    if (!layout.value) {
        out.error = layout.error;
        return out;
    }
    JsonRead<CueSettings> cues = loadCueSettings(designFile(dataFolder, "cues.json"));
    if (!cues.value) {
        out.error = cues.error;
        return out;
    }
    out.data = DesignData{std::move(*skins.value), std::move(*layout.value), *cues.value};
    return out;
}

const DesignData& builtInDesignData() {
    static const DesignLoad builtIn = loadDesignData(builtInDataFolder());
    if (!builtIn.data) throw std::runtime_error(builtIn.error);
    return *builtIn.data;
}

const SkinTable& SkinCatalog() { return builtInDesignData().skins; }

std::vector<std::string> SkinTextureNames() { return SkinTextureNames(SkinCatalog()); }
