#pragma once
// A boot scene with the persistent ad and reminder services over scripted stand-ins: the
// rewarded-ad controller, the app-open ad launcher and the reminder scheduler, with a log, a
// wall clock fixed at 2026-03-01 09:30:00 local (UTC+1), the app identity, the attribution and
// notification services writing into a temporary home folder, and a preferences store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/App.h"
#include "platform/services/Attribution.h"
#include "platform/services/LocalNotifications.h"
#include "platform/core/Log.h"
#include "platform/services/SimulatedAppOpenAds.h"
#include "platform/services/SimulatedRewardedAds.h"
#include "platform/services/WallClock.h"
#include "platform/window/EngineSetup.h"
#include "services/AppOpenAdLauncher.h"
#include "services/AppOpenAdManager.h"
#include "services/MaxMediationController.h"
#include "services/MobileNotificationManager.h"
#include "../support/EngineFixture.h"

namespace services_test {

inline constexpr const char* kStartLocal = "2026-03-01T09:30:00";
inline constexpr std::chrono::seconds kOffset{3600};

// A fresh temporary folder, removed with the object.
class TempHome {
public:
    TempHome() {
        static int made = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("quorbel-services-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempHome() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One app run on a device whose data folder is `home`, started `secondsLater` after kStartLocal.
class AppRun : public test_support::EngineFixture {
public:
    explicit AppRun(const std::filesystem::path& home, double secondsLater = 0.0) {
        AppOpenAdManager::StartNewRun();
        log = &engine.installService(std::make_unique<qb::Log>());
        engine.installService(std::make_unique<qb::PrefsStore>(home / "prefs.sqlite"));
        auto start = qb::WallClock::startingAtLocal(kStartLocal, kOffset);
        clock = &engine.installService(std::make_unique<qb::WallClock>(*start.clock));
        clock->advance(secondsLater);
        engine.installService(std::make_unique<qb::App>("com.quorbel.test", "Quorbel Test"));
        attribution = &engine.installService(std::make_unique<qb::Attribution>(home));
        notices = &engine.installService(std::make_unique<qb::LocalNotifications>(
            home, [this](const std::string& line) { log->line(line); }));
        rewarded = &qb::installSimulatedRewardedAds(engine, qb::SimulatedRewardedAds::Mode::Scripted);
        appOpen = &qb::installSimulatedAppOpenAds(engine, qb::SimulatedAppOpenAds::Mode::Scripted);
        qb::installEngineSystems(engine);
        qb::installServiceStandIns(engine);
        engine.scenes().registerScene("Loading", [](qb::Engine& e) {
            e.createObject("Ads").add<MaxMediationController>();
            e.createObject("AppOpenAds").add<AppOpenAdLauncher>();
            e.createObject("Reminders").add<MobileNotificationManager>();
        });
    }

    // Opens the boot scene; after this frame every service has started and initialised.
    void boot() {
        engine.scenes().load("Loading");
        frames(1);
    }
    const std::vector<std::string>& lines() const { return log->lines(); }
    int linesWith(const std::string& text) const {
        return static_cast<int>(std::count(lines().begin(), lines().end(), text));
    }
    MaxMediationController& ads() { return *MaxMediationController::Instance.get(); }

    qb::Log* log = nullptr;
    qb::WallClock* clock = nullptr;
    qb::Attribution* attribution = nullptr;
    qb::LocalNotifications* notices = nullptr;
    qb::SimulatedRewardedAds* rewarded = nullptr;
    qb::SimulatedAppOpenAds* appOpen = nullptr;
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { run = std::make_unique<AppRun>(home.path()); }
    // A new app run on the same device, `secondsLater` after kStartLocal (the old run ends first).
    void restart(double secondsLater = 0.0) {
        run.reset();
        run = std::make_unique<AppRun>(home.path(), secondsLater);
    }

    // Makes the stand-in report; the test fails when the report was refused.
    void rewardedReport(const std::string& event, const std::vector<std::string>& args = {}) {
        EXPECT_EQ(run->rewarded->report(event, args), "") << "ad rewarded " << event;
    }
    void appOpenReport(const std::string& event, const std::vector<std::string>& args = {}) {
        EXPECT_EQ(run->appOpen->report(event, args), "") << "ad appopen " << event;
    }

    TempHome home;
    std::unique_ptr<AppRun> run;
};

}  // namespace services_test
