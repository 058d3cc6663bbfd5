// The boot scene "Loading": the services that live for the whole run (scene changes, sound,
// vibration, rewarded and app-open ads, reminders), and the way on to the gameplay scene.
#include <string>

#include "audio/Sounds.h"
#include "audio/Vibrations.h"
#include "content/LoadingScreen.h"
#include "content/GameScenes.h"
#include "content/SoundClips.h"
#include "content/UiBuild.h"
#include "platform/audio/SoundSource.h"
#include "screens/LoadingController.h"
#include "screens/SceneController.h"
#include "services/AppOpenAdLauncher.h"
#include "services/MaxMediationController.h"
#include "services/MobileNotificationManager.h"

namespace {

// One child per sound field, named after it and playing the clip of that name.
void addSoundSources(qb::Engine& e, qb::GameObject& root, Sounds& sounds) {
    for (const Sounds::SourceField& f : Sounds::SourceFields()) {
        qb::GameObject& o = e.createObject(f.name, &root);
        auto& source = o.add<qb::SoundSource>();
        const SoundClip& clip = clipFor(f.name);
        source.clip = std::string(clip.name);
        source.loop = clip.loop;
        sounds.*(f.field) = &source;
    }
}

}  // namespace

void buildLoadingScene(qb::Engine& e) {
    // Each service is a root of its own: it marks its object to survive every scene load.
    e.createObject("SceneController").add<SceneController>();
    qb::GameObject& soundsRoot = e.createObject("Sounds");
    addSoundSources(e, soundsRoot, soundsRoot.add<Sounds>());
    e.createObject("Vibrations").add<Vibrations>();
    e.createObject("MaxMediationController").add<MaxMediationController>();
    e.createObject("AppOpenAdLauncher").add<AppOpenAdLauncher>();
    e.createObject("MobileNotificationManager").add<MobileNotificationManager>();

    qb::GameObject& canvas = ui::canvas(e, "Canvas");
    ui::panel(e, canvas, "Background", ui::stretch(), {0, 0}, {0, 0}, {0.1f, 0.12f, 0.25f, 1.0f}, 0.0f);
    ui::text(e, canvas, "Title", QB_PRODUCT_NAME, 150, ui::centre(), {0, 250}, {1000, 240}, ui::kGold);
    addLoadingScreen(e, canvas, {0.1f, 0.12f, 0.25f, 1.0f});

    // Last, so that everything it relies on exists when it starts.
    e.createObject("LoadingController").add<LoadingController>();
}
