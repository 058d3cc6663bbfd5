/*
 * Builds a throwaway game world for each test and gives short ways to look into it. SetUp installs
 * the services and registers the scene builder, and load() then loads that scene and runs one
 * frame. The accessors go through the controllers' static Instance handles, so a test calls load()
 * before it uses them. They find the parts of a shop entry by child position, which ties them to
 * the order in which build() creates those children.
 */
#pragma once
// A gameplay scene for the shop and the settings panel: the sounds and vibrations, the gold
// wallet, the skin controller and the screen with its skin panel (eleven entries priced from the
// skin catalogue), its two message panels and its settings panel with the two switch pictures,
// over a store in a temporary file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/ScratchFolder.h"
#include "audio/Sounds.h"
#include "audio/Vibrations.h"
#include "content/DesignData.h"
#include "economy/GoldController.h"
#include "economy/SkinController.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/App.h"
#include "platform/services/Haptics.h"
#include "platform/core/Log.h"
#include "platform/ui/UI.h"
#include "platform/window/EngineSetup.h"
#include "screens/GamePlayUIController.h"
#include "../support/EngineFixture.h"

namespace panels_test {

inline const glm::vec4 kRed{1, 0, 0, 1};
inline const glm::vec4 kGreen{0, 1, 0, 1};

class PanelsTest : public ::testing::Test, public test_support::EngineFixture {
protected:
    void SetUp() override {
        // The engine takes ownership of each service, and the fixture keeps plain pointers for the
        // tests to look through. They are valid only as long as the engine holds the services.
        log = &engine.installService(std::make_unique<qb::Log>());
        prefs = &engine.installService(std::make_unique<qb::PrefsStore>(folder_ / "prefs.sqlite"));
        app = &engine.installService(std::make_unique<qb::App>("com.quorbel.game", "Quorbel"));
        qb::installEngineSystems(engine);
        qb::installServiceStandIns(engine);
        // Registering only stores the builder, so a test can still change the preferences between
        // SetUp and load().
        engine.scenes().registerScene("GamePlay", [this](qb::Engine& e) { build(e); });
    }

    // Loads the scene; after this frame everything has started.
    void load() {
        engine.scenes().load("GamePlay");
        frames(1);
    }

    // Dereferences the handle without a check, so it needs a loaded scene.
    GamePlayUIController& ui() { return *GamePlayUIController::Instance.get(); }
    // Entry i belongs to catalogue skin i, because build() adds the entries in catalogue order.
    // The index isn't checked here.
    qb::GameObject& entry(int i) { return *ui().SkinUIContentHolder->child(static_cast<size_t>(i)); }
    qb::GameObject& priceTag(int i) { return *entry(i).child(1); }
    glm::vec4 priceColor(int i) { return priceTag(i).get<qb::UIImage>()->color; }
    bool priceShown(int i) { return priceTag(i).activeSelf(); }
    bool selected(int i) { return entry(i).child(2)->activeSelf(); }
    bool shown(const qb::Handle<qb::GameObject>& o) { return o->activeSelf(); }
    float panelHeight() { return ui().SkinPanel->get<qb::UIRect>()->size.y; }
    // Takes a pointer to member, so one helper serves every sound: plays(&Sounds::ClickSound)
    // reads the play count of the source held in that field.
    int plays(qb::Handle<qb::SoundSource> Sounds::*field) { return (Sounds::Instance.get()->*field)->plays(); }
    float volume(qb::Handle<qb::SoundSource> Sounds::*field) { return (Sounds::Instance.get()->*field)->volume; }
    const std::vector<int>& vibrations() { return engine.service<qb::Haptics>().vibrations(); }
    // Reads the catalogue and not the text on the tag, so a test has an expected price that
    // doesn't depend on the screen.
    int price(int n) { return SkinCatalog()[static_cast<size_t>(n)].price; }

    qb::Log* log = nullptr;
    qb::PrefsStore* prefs = nullptr;
    qb::App* app = nullptr;

private:
    void build(qb::Engine& e) {
        qb::GameObject& services = e.createObject("Services");
        Sounds& sounds = services.add<Sounds>();
        // Each listed field gets a source of its own. A sound field added to Sounds must be listed
        // here too, or plays() and volume() would have no source to read.
        for (auto member : {&Sounds::GameplayTitleTrack, &Sounds::ClickSound, &Sounds::SwipeSound,
                            &Sounds::NotificationBarSound, &Sounds::RightClickedSound})
            sounds.*member = e.createObject("Source", &services).add<qb::SoundSource>();
        services.add<Vibrations>();
        services.add<GoldController>();
        services.add<SkinController>().PlayerSkinList = SkinTextureNames();

        qb::GameObject& canvas = e.createObject("Canvas");
        GamePlayUIController& ui = canvas.add<GamePlayUIController>();
        qb::GameObject& panel = e.createObject("SkinPanel", &canvas);
        // Starts at zero height, so whatever panelHeight() reports later was set by the code under
        // test.
        panel.add<qb::UIRect>().size = {0.0f, 0.0f};
        ui.SkinPanel = &panel;
        auto hidden = [&](const char* name) {
            qb::GameObject& o = e.createObject(name, &canvas);
            o.setActive(false);
            return qb::Handle<qb::GameObject>(o);
        };
        ui.LockedSkinPanel = hidden("LockedSkinPanel");
        ui.InsufficientCashPanel = hidden("InsufficientCashPanel");
        qb::GameObject& holder = e.createObject("SkinUIContentHolder", &panel);
        ui.SkinUIContentHolder = &holder;
        for (const SkinEntry& skin : SkinCatalog()) {
            qb::GameObject& item = e.createObject(skin.title, &holder);
            // The creation order is a contract: Content is child 0, PriceTag child 1 and Selected
            // child 2, and priceTag() and selected() rely on those numbers.
            e.createObject("Content", &item);
            qb::GameObject& tag = e.createObject("PriceTag", &item);
            tag.add<qb::UIImage>();
            e.createObject("Price", &tag).add<qb::UIText>().text = std::to_string(skin.price);
            e.createObject("Selected", &item);
        }

        ui.SettingsPanel = hidden("SettingsPanel");
        ui.SoundButtonImage = e.createObject("SoundSwitch", ui.SettingsPanel.get()).add<qb::UIImage>();
        ui.VibrationButtonImage = e.createObject("VibrationSwitch", ui.SettingsPanel.get()).add<qb::UIImage>();
        // Matches none of the four names below, so a test can tell a picture the controller has
        // set from one it has left alone.
        ui.SoundButtonImage->sprite = ui.VibrationButtonImage->sprite = "authored";
        ui.soundOn = "speaker";
        ui.soundOff = "speakerOff";
        ui.vibrateOn = "vibrate";
        ui.vibrateOff = "vibrateOff";
    }

    test_support::ScratchFolder folder_{"quorbel-panels"};
};

}  // namespace panels_test
