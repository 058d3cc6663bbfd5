#pragma once
// AppOpenAdLauncher: starts the app-open ad service when the app opens and asks for an app-open
// ad whenever the app comes back to the foreground.
//
// Recipe (the boot scene builder): put it on a root object of "Loading". The app installs the
// app-open ad service as qb::AppOpenAdService before the boot scene loads.
//
// What it does: when created it runs the single-instance step (below), then initialises the
// app-open ad service; when the service reports that it is up (whatever
// its status) the manager loads the first ad, which it shows at once. When the app is resumed,
// and AppOpenAdManager::ConfigResumeApp is set and no rewarded ad was the reason for leaving
// (ResumeFromAds clear), the manager shows its kept ad if it may.
//
// The single-instance step: when an Instance is registered and is not this launcher, this
// launcher is destroyed (its scene object and the object's other components stay) and the step
// ends; otherwise this becomes the Instance and its object's whole tree is kept across scene
// loads. The Instance is a weak handle: it tests absent once its launcher is destroyed, and a
// later launcher then takes its place.
//
// Limits: as written for the game, a second launcher also initialises the service and asks for
// a load before it is gone (the boot scene is loaded once per run, so this never happens in
// play). Without an installed service nothing is loaded.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class AppOpenAdLauncher : public qb::Component {
public:
    static qb::Handle<AppOpenAdLauncher> Instance;

    void onCreate() override;
    void onApplicationPause(bool paused) override;

private:
    void keepSingleInstance();
};
