#include "services/AppOpenAdLauncher.h"

#include "platform/services/AppOpenAds.h"
#include "services/AppOpenAdManager.h"

void AppOpenAdLauncher::onCreate() {
    Singleton::onCreate();
    // In every case, also for a launcher that has just removed itself: the answer needs
    // nothing of this behaviour.
    if (auto* service = qb::engine().findService<qb::AppOpenAdService>())
        service->initialize([](const qb::AppOpenInitStatus&) { AppOpenAdManager::Instance().LoadAd(); });
}

void AppOpenAdLauncher::onApplicationPause(bool paused) {
    if (paused) return;
    if (AppOpenAdManager::ConfigResumeApp && !AppOpenAdManager::ResumeFromAds)
        AppOpenAdManager::Instance().ShowAdIfAvailable();
}
