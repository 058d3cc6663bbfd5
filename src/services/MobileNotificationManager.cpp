/*
 * Replaces the app's pending notifications with a fresh set of reminders when the behaviour
 * starts. onStart does the work in a fixed order, helped by one function that describes the
 * channel and one that times and sends a reminder. Cancelling comes before sending, or it would
 * take away the new reminders too.
 */
#include "services/MobileNotificationManager.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/App.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/WallClock.h"

qb::Handle<MobileNotificationManager> MobileNotificationManager::Instance;

namespace {

qb::NotificationChannel defaultChannel() {
    qb::NotificationChannel c;
    // Must be the id that sendReminder passes to send().
    c.id = MobileNotificationManager::kChannelId;
    c.name = "DEFAULT_CHANNEL";
    c.description = "Generic notifications";
    c.importance = 3;
    c.canBypassDnd = false;
    c.canShowBadge = false;
    c.enableLights = false;
    c.enableVibration = false;
    c.lockScreenVisibility = 0;
    return c;
}

// A reminder fired `days` calendar days after the local time of sending.
void sendReminder(qb::LocalNotifications& notices, const std::string& title, const std::string& text, int days) {
    qb::LocalNotification n;
    n.title = title;
    n.text = text;
    // Whole days keep the local time of day: sent on Monday at 18:30 with days = 3, it is due on
    // Thursday at 18:30.
    n.fireTime = qb::engine().service<qb::WallClock>().nowLocal() + std::chrono::days{days};
    notices.send(n, MobileNotificationManager::kChannelId);
}

}  // namespace

void MobileNotificationManager::onStart() {
    qb::Engine& e = qb::engine();
    e.keepAcrossLoads(gameObject());
    // A duplicate leaves before cancelAll(), so the reminders set by the first one stay scheduled.
    if (auto* first = Instance.get(); first && first != this) {
        e.destroy(gameObject());
        return;
    }
    Instance = this;
    auto& notices = e.service<qb::LocalNotifications>();
    notices.cancelAll();
    notices.registerChannel(defaultChannel());
    sendReminder(notices, e.service<qb::App>().productName(), "We missed you!", 1);
    sendReminder(notices, "Quorbel", "Hello, It's been a long time to play!", 3);
    sendReminder(notices, "Quorbel", "Hello, Here are so many new levels!", 7);
}
