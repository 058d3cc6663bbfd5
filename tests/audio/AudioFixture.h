#pragma once
// A boot scene with Sounds (all seventeen sources, or some left out), Vibrations and a store in
// a temporary file, plus a gameplay and a level scene to load after it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../support/ScratchFolder.h"
#include "audio/Sounds.h"
#include "audio/Vibrations.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/Haptics.h"
#include "platform/window/EngineSetup.h"
#include "../support/EngineFixture.h"

namespace audio_test {

// The names of Sounds' source fields as the header declares them, in order: what the game's
// own field table must say.
inline const std::vector<std::string>& sourceNames() {
    static const std::vector<std::string> names = {
        "MainMenuTitleTrack", "GameplayTitleTrack", "ClickSound", "PanelPopUpSound", "NotificationBarSound",
        "GiphSelectionSound", "TimeClockSound", "WrongClickedSound", "RightClickedSound", "GameCompletionSound",
        "GameFailureSound", "SwipeSound", "CatchSound", "ReleaseSound", "CoinCollectionSound", "WalkThroughSound",
        "StepSound"};
    return names;
}

// Every sound source field of Sounds, by name, in declaration order: the names above, each with
// the member the game's field table gives it (a name the table lacks is a failure).
inline std::vector<std::pair<std::string, qb::Handle<qb::SoundSource> Sounds::*>> sourceFields() {
    std::vector<std::pair<std::string, qb::Handle<qb::SoundSource> Sounds::*>> out;
    const auto& table = Sounds::SourceFields();
    for (const std::string& name : sourceNames()) {
        auto it = std::find_if(table.begin(), table.end(), [&](const Sounds::SourceField& f) { return name == f.name; });
        if (it == table.end()) ADD_FAILURE() << "Sounds has no source field named " << name;
        else out.emplace_back(name, it->field);
    }
    return out;
}

class AudioTest : public ::testing::Test, public test_support::EngineFixture {
protected:
    void SetUp() override {
        prefs = &engine.installService(std::make_unique<qb::PrefsStore>(folder_ / "prefs.sqlite"));
        qb::installEngineSystems(engine);
        qb::installServiceStandIns(engine);
        engine.scenes().registerScene("Loading", [this](qb::Engine& e) { buildBoot(e); });
        engine.scenes().registerScene("GamePlay", [](qb::Engine& e) { e.createObject("Match"); });
        engine.scenes().registerScene("Level1", [](qb::Engine& e) { e.createObject("Ground"); });
    }

    // Loads the boot scene and runs its first frame (the starts set the instances).
    void boot() {
        engine.scenes().load("Loading");
        frames(1);
    }
    Sounds& sounds() { return *Sounds::Instance.get(); }
    qb::SoundSource& source(const std::string& field) {
        for (auto& [name, member] : sourceFields())
            if (name == field) return *(sounds().*member).get();
        ADD_FAILURE() << "no source " << field;
        return *(sounds().ClickSound).get();
    }
    const std::vector<int>& vibrations() { return engine.service<qb::Haptics>().vibrations(); }

    qb::PrefsStore* prefs = nullptr;
    std::set<std::string> leftOut;   // source fields the boot scene leaves absent
    bool withVibrations = true;
    float authoredVolume = 0.4f;

private:
    void buildBoot(qb::Engine& e) {
        qb::GameObject& root = e.createObject("Audio");
        Sounds& s = root.add<Sounds>();
        for (auto& [name, member] : sourceFields()) {
            if (leftOut.count(name)) continue;
            qb::GameObject& o = e.createObject(name, &root);
            auto& src = o.add<qb::SoundSource>();
            src.clip = name;
            src.volume = authoredVolume;
            s.*member = &src;
        }
        if (withVibrations) e.createObject("Haptics").add<Vibrations>();
    }

    test_support::ScratchFolder folder_{"quorbel-audio"};
};

}  // namespace audio_test
