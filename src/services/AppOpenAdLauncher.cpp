/*
 * Links the app's lifecycle to AppOpenAdManager: creation settles which launcher is the Instance
 * and initialises the ad service, whose answer starts the first load, and a return to the
 * foreground asks for the kept ad.
 */
#include "services/AppOpenAdLauncher.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/AppOpenAds.h"
#include "services/AppOpenAdManager.h"

qb::Handle<AppOpenAdLauncher> AppOpenAdLauncher::Instance;

void AppOpenAdLauncher::keepSingleInstance() {
    if (auto* first = Instance.get(); first && first != this) {
        qb::engine().destroy(*this);
        return;
    }
    Instance = this;
    qb::engine().keepAcrossLoads(gameObject());
}

void AppOpenAdLauncher::onCreate() {
    keepSingleInstance();
    // In every case, also for a launcher that has just removed itself: the answer needs
    // nothing of this behaviour.
    if (auto* service = qb::engine().findService<qb::AppOpenAdService>())
        service->initialize([](const qb::AppOpenInitStatus&) { AppOpenAdManager::Instance().LoadAd(); });
}

void AppOpenAdLauncher::onApplicationPause(bool paused) {
    // Leaving the app needs no action; only the return can show an ad.
    if (paused) return;
    if (AppOpenAdManager::ConfigResumeApp && !AppOpenAdManager::ResumeFromAds)
        AppOpenAdManager::Instance().ShowAdIfAvailable();
}
