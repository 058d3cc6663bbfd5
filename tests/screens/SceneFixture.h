#pragma once
// Small scenes for the scene loader: a boot scene with the SceneController, and scenes with a
// loading screen (and, when asked, a loading bar) built as the loader expects them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../support/RunOnce.h"
#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/ui/UI.h"
#include "platform/window/EngineSetup.h"
#include "screens/SceneController.h"
#include "../support/EngineFixture.h"

namespace screens_test {

// Runs `action` once, in the frame calls of the next frame (as a tapped button does).
using Trigger = test_support::InFrame;

// Counts how often each scene was built, through a behaviour created with it.
inline std::map<std::string, int>* gBuilt = nullptr;
class BuiltCounter : public qb::Component {
public:
    std::string scene;
    void onCreate() override {
        if (gBuilt) ++(*gBuilt)[scene];
    }
};

// The loading screen: an active object tagged "LoadingScreen" with a hidden image and an inactive
// first child; the bar: an active object tagged "LoadingBar" with a hidden filled image.
inline void buildLoadingScreen(qb::Engine& e, bool withBar) {
    qb::GameObject& canvas = e.createObject("Canvas");
    qb::GameObject& screen = e.createObject("LoadingScreen", &canvas);
    screen.tag = "LoadingScreen";
    screen.add<qb::UIImage>().setEnabled(false);
    e.createObject("LoadingItems", &screen).setActive(false);
    e.createObject("Spinner", &screen);
    if (withBar) {
        qb::GameObject& bar = e.createObject("LoadingBar", &canvas);
        bar.tag = "LoadingBar";
        auto& image = bar.add<qb::UIImage>();
        image.filled = true;
        image.fillAmount = 0.0f;
        image.setEnabled(false);
    }
}

class SceneTest : public ::testing::Test, public test_support::EngineFixture {
protected:
    void SetUp() override {
        gBuilt = &built;
        auto scene = [](std::string name, bool screen, bool bar) {
            return [name, screen, bar](qb::Engine& e) {
                e.createObject(name + "Root").add<BuiltCounter>().scene = name;
                if (screen) buildLoadingScreen(e, bar);
            };
        };
        qb::installEngineSystems(engine);
        qb::installServiceStandIns(engine);
        engine.scenes().registerScene("Loading", [this](qb::Engine& e) {
            qb::GameObject& services = e.createObject("Services");
            services.add<SceneController>();
            e.createObject("LoadingRoot").add<BuiltCounter>().scene = "Loading";
            buildLoadingScreen(e, bootHasBar);
            if (bootExtra) bootExtra(e);
        });
        engine.scenes().registerScene("GamePlay", scene("GamePlay", true, true));
        engine.scenes().registerScene("NoBar", scene("NoBar", true, false));
        engine.scenes().registerScene("Bare", scene("Bare", false, false));
        engine.scenes().registerScene("Level1", scene("Level1", false, false));
        engine.scenes().registerScene("Other", [](qb::Engine& e) {
            e.createObject("OtherRoot").add<BuiltCounter>().scene = "Other";
            e.createObject("SecondServices").add<SceneController>();
            buildLoadingScreen(e, false);
        });
    }
    void TearDown() override { gBuilt = nullptr; }

    void boot() {
        engine.scenes().load("Loading");
        frame();
    }
    void frame(double seconds = 1.0 / 60) { engine.frame(seconds); }
    // Asks for `scene` from a frame call of the next frame, and runs that frame.
    void requestInNextFrame(const std::string& scene, double seconds = 1.0 / 60) {
        trigger().action = [scene] { SceneController::Instance->LoadScene(scene); };
        frame(seconds);
    }
    Trigger& trigger() {
        if (!trigger_) {
            qb::GameObject& o = engine.createObject("Trigger");
            engine.keepAcrossLoads(o);
            trigger_ = &o.add<Trigger>();
        }
        return *trigger_.get();
    }
    std::vector<std::string> scenes() { return engine.scenes().loadedNames(); }
    qb::UIImage* taggedImage(const char* tag) {
        qb::GameObject* o = engine.findWithTag(tag);
        return o ? o->get<qb::UIImage>() : nullptr;
    }

    std::map<std::string, int> built;
    bool bootHasBar = true;
    std::function<void(qb::Engine&)> bootExtra;

private:
    qb::Handle<Trigger> trigger_;
};

}  // namespace screens_test
