#pragma once
// What the game adds to the scripted driver: its scenes, its characters, its simulated ad
// services, its renderer and its parts of the state dump.
//
// Recipe (the game's registration, called from sim_main.cpp before the driver runs):
//   void registerGame(qb::sim::DriverHooks& hooks) {
//       hooks.setup = [](qb::Engine& e, const qb::sim::DriverContext& ctx) {
//           registerScenes(e, ctx.data);              // "Loading", "GamePlay", "Level"+N
//           e.installService(std::make_unique<SimulatedAds>());
//       };
//       hooks.boot = [](qb::Engine& e) { e.scenes().load("Loading"); };
//       hooks.place = [](qb::Engine& e, const std::string& what, float x, float z) {
//           qb::GameObject* o = findCharacter(e, what);   // "player", "agent:3", ...
//           if (!o) return false;
//           o->transform().setPosition({x, o->transform().position().y, z});
//           return true;
//       };
//       hooks.rewardedAd = [](qb::Engine& e, const std::string& event,
//                             const std::vector<std::string>& args) -> std::string {
//           return e.service<SimulatedAds>().report(event, args);  // "" or what was wrong
//       };
//       hooks.addDumpSection("game", [](qb::Engine& e, qb::sim::DumpJson& state) {
//           state["game"] = {{"mode", "Play"}, {"level", 3}};
//       });
//   }
//
// When each runs:
//   setup      once, after the driver's own services are in the engine (log, preferences
//              store, analytics, wall clock, app identity, pointer, screen, the press queue)
//              and before the script's first command, with no frame run yet
//   boot       at the script's `boot` (once per run), between frames
//   place      at `place WHAT X Z`, between frames; WHAT is already checked to be one of
//              player, controlled, autoplayer, bigenemy or agent:I; return false when that
//              character is not there (no such agent, no big enemy in this level)
//   rewardedAd / appOpenAd   at `ad rewarded|appopen EVENT ARGS`, between frames; the event
//              name and the number and kind of its words are already checked; return "" when
//              the service made the report, else why it could not (no load pending, no ad on
//              screen): the driver makes that a script error naming the line
//   screenshot at `screenshot FILE`: render at the screen size and save a PNG; return "" or
//              what went wrong ("screenshot needs a display" when there is none)
//   dump sections   at every `dump`, in the order they were added, after the driver's own
//              fields (frame, time, timeScale, scenes, prefs, analytics, log, openedUrls);
//              a section adds its fields to the state object; a part that does not exist at
//              the moment (no gameplay scene yet) adds nothing
//   fields after boot   every dump after `boot` carries each field named with
//              requireAfterBoot(): one that no section wrote gets its stand-in ([] for an
//              empty list, null for a thing that does not exist); before `boot` it is absent
// A hook left empty makes its command a script error saying what is missing.
//
// Limits: hooks run on the driver's one thread, never inside a frame. Use floatForJson() for
// float fields so that a float reads back as the same float.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace qb {
class Engine;
}

namespace qb::sim {

// The dump keeps its fields in the order they were added, so it reads like the contract.
using DumpJson = nlohmann::ordered_json;

// The shortest decimal that reads back as this float (0.1f is written 0.1, not
// 0.10000000149011612).
double floatForJson(float value);

// What a run of the driver was started with.
struct DriverContext {
    std::filesystem::path home;       // the user's data folder (exists; temporary by default)
    std::filesystem::path data;       // the authored data folder
    std::filesystem::path prefsFile;  // the preferences store's file
    double fps = 60.0;                // frames per simulated second
    uint64_t seed = 1;                // the shared random generator's seed
};

class DriverHooks {
public:
    using Setup = std::function<void(Engine&, const DriverContext&)>;
    using Boot = std::function<void(Engine&)>;
    using Place = std::function<bool(Engine&, const std::string& what, float x, float z)>;
    using AdReport = std::function<std::string(Engine&, const std::string& event, const std::vector<std::string>& args)>;
    using Screenshot = std::function<std::string(Engine&, const std::filesystem::path& file)>;
    using DumpSection = std::function<void(Engine&, DumpJson& state)>;

    Setup setup;
    Boot boot;
    Place place;
    AdReport rewardedAd;
    AdReport appOpenAd;
    Screenshot screenshot;

    // Adds a named part of the dump; a second section of the same name replaces the first
    // and keeps its place.
    void addDumpSection(const std::string& name, DumpSection section);
    const std::vector<std::pair<std::string, DumpSection>>& dumpSections() const { return sections_; }

    // A top-level field present in every dump after `boot`, `absent` when no section wrote it.
    void requireAfterBoot(const std::string& field, DumpJson absent);
    const std::vector<std::pair<std::string, DumpJson>>& fieldsAfterBoot() const { return required_; }

private:
    std::vector<std::pair<std::string, DumpSection>> sections_;
    std::vector<std::pair<std::string, DumpJson>> required_;
};

}  // namespace qb::sim
