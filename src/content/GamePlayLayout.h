#pragma once
// The gameplay scene's screens as the designer lays them out, data/ui/gameplay.json: for every
// widget the scene builds, where it sits and how big its text is, by screen ("top", "choice",
// "hud", "completion", "failure", "shop", "shopEntry", "message", "settings") and by name:
//
//     {"hud": {"TimePanel": {"anchor": "top", "position": [200, -320], "size": [340, 110]},
//              "RemainingTime": {"font": 60, "inset": [20, 10]}, ...}, ...}
//
// Reference-canvas units (1080 x 1920, see platform/ui/UI.h). An anchor is "top", "centre",
// "bottom", "stretch", one point [x, y] or a stretched pair [[x0, y0], [x1, y1]], shares of the
// parent from 0 to 1. Fields: "position" and "size" [x, y], "font" (a text's size), "inset"
// [x, y] (the pad of a text filling its box), "corner" (a panel's corner radius), and for the
// shop's grid "columns" and "gap" (a share of the grid between its cells).
//
// Recipe:
//     JsonRead<GamePlayLayout> r = loadGamePlayLayout(dataFolder / "ui" / "gameplay.json");
//     if (!r.value) log.line(r.error);        // "gameplay.json, line 9, column 30: hud.TimePanel.size: ..."
//     const GamePlayLayout::Screen& hud = (*r.value)["hud"];
//     ui::panel(engine, parent, "TimePanel", hud["TimePanel"], ui::kPanel);
//
// What is checked: valid JSON; every screen and every widget of the scene there, nothing else,
// nothing twice; each widget with exactly the fields its builder uses, of the right type;
// anchors from 0 to 1, sizes, insets and corners not below 0, fonts above 0, at least one
// column and a gap from 0 to below half a column. The first problem is reported, naming the file, the
// line, the column and the value.
//
// Limits: the colours, the texts and how the widgets are made are the builders' (UiBuild.h);
// asking for a screen or a widget the layout does not define is a builder's mistake, a
// QB_EXPECT. Reading never throws.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "content/JsonReader.h"
#include "content/UiBuild.h"

class GamePlayLayout {
public:
    // One screen's widgets by name.
    class Screen {
    public:
        const ui::Box& operator[](std::string_view widget) const;

    private:
        friend class GamePlayLayout;
        std::string name_;
        std::map<std::string, ui::Box, std::less<>> boxes_;
    };

    const Screen& operator[](std::string_view screen) const;

    // Reads the whole layout from the root of its file (throws ContentError).
    static GamePlayLayout read(const JsonNode& root);

private:
    std::map<std::string, Screen, std::less<>> screens_;
};

// Reads a layout from its text; `fileName` is only used in messages.
JsonRead<GamePlayLayout> parseGamePlayLayout(std::string_view text, const std::string& fileName);
// Reads a layout file from disk.
JsonRead<GamePlayLayout> loadGamePlayLayout(const std::filesystem::path& path);
