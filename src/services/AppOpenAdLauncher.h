#pragma once
// AppOpenAdLauncher: starts the app-open ad service when the app opens and asks for an app-open
// ad whenever the app comes back to the foreground.
//
// Recipe (the boot scene builder): put it on a root object of "Loading". The app installs the
// app-open ad service as qb::AppOpenAdService before the boot scene loads.
//
// What it does: when created it runs the Singleton step (a second launcher removes itself),
// then initialises the app-open ad service; when the service reports that it is up (whatever
// its status) the manager loads the first ad, which it shows at once. When the app is resumed,
// and AppOpenAdManager::ConfigResumeApp is set and no rewarded ad was the reason for leaving
// (ResumeFromAds clear), the manager shows its kept ad if it may.
//
// Limits: as written for the game, a second launcher also initialises the service and asks for
// a load before it is gone (the boot scene is loaded once per run, so this never happens in
// play). Without an installed service nothing is loaded.
#include "services/Singleton.h"

class AppOpenAdLauncher : public Singleton<AppOpenAdLauncher> {
public:
    void onCreate() override;
    void onApplicationPause(bool paused) override;
};
