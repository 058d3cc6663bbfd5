#pragma once
// The local notification service: channels, notifications scheduled for a local date and time,
// and cancelling all of the app's notifications. What it holds outlives the app run.
//
// Recipe:
//   LocalNotifications notices(homeFolder, [&](const std::string& l) { log.line(l); });
//   notices.cancelAll();                                    // scheduled and shown ones
//   notices.registerChannel({"ID", "DEFAULT_CHANNEL", "Generic notifications"});
//   LocalNotification n;  n.title = "Quorbel";  n.text = "...";  n.fireTime = localNow + days{1};
//   notices.send(n, "ID");                                  // the service's id for it
//
// The channels and notifications are kept in <folder>/notifications.json, rewritten whole
// after every change (to a temporary file, then renamed over the old one, so a crash leaves
// the old or the new file, never a torn one), and read back when the service is made: a second
// app start on the same device finds, and can cancel, what the first one scheduled. A notice
// whose fire time has passed counts as shown (in the tray) until it is cancelled; nothing is
// removed by itself.
//
// Bad input: a file that is not valid JSON, holds a value of the wrong kind or a number no
// double holds ("1e999"), holds a NUL byte, or is longer than 4 MB gives one log line naming the
// file, the place (line and column, or the entry and field) and the problem, quoting at most a
// short excerpt of what it found; the file is moved aside to "<file>.broken" (".broken-2", ...
// when an earlier one is there) and the service starts empty. Unknown fields are ignored. A
// file that cannot be written keeps everything in memory and logs the first failure.
//
// Limits: no delivery to a real desktop tray; fire times are local times to the second without
// a zone (a device that changes its time zone fires at the same wall-clock time). Sending on a
// channel that was never registered is refused (id 0), as the platform does. Main thread only.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qb {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;                 // the platform's default importance
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<long long> vibrationPattern;   // milliseconds, empty for none
    int lockScreenVisibility = 0;       // 0 = private (content hidden on a secure lock screen)
};

// Every field but the title, text and fire time keeps the platform's zero value unless set.
struct LocalNotification {
    std::string title;
    std::string text;
    std::chrono::local_seconds fireTime{};
    std::string smallIcon;              // "" = the service's default icon
    std::string largeIcon;
    long long repeatIntervalSeconds = 0;   // 0 = fires once
    int style = 0;                      // 0 = plain
    int color = 0;                      // 0xRRGGBB; 0 = none
    int number = 0;
    bool shouldAutoCancel = false;      // removed from the tray when tapped
    bool usesStopwatch = false;
    std::string group;
    bool groupSummary = false;
    int groupAlertBehaviour = 0;        // 0 = alert for all
    std::string sortKey;
    std::string intentData;
    bool showTimestamp = false;
};

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    LocalNotification notification;
};

class LocalNotifications {
public:
    using Log = std::function<void(const std::string&)>;
    static constexpr const char* kFileName = "notifications.json";

    // Keeps everything in memory only.
    LocalNotifications() = default;
    // Reads and keeps folder/notifications.json (the folder must exist). Without a log,
    // problems go to the running engine's log.
    explicit LocalNotifications(std::filesystem::path folder, Log log = {});

    // Removes every notification of the app, scheduled or shown. Channels stay.
    void cancelAll();
    // Adds the channel, or replaces the one with the same id.
    void registerChannel(const NotificationChannel& channel);
    // Schedules the notification on the channel; returns its id (1, 2, ...), or 0 when the
    // channel was never registered.
    int send(const LocalNotification& notification, const std::string& channelId);

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // Everything held, scheduled or shown, in sending order.
    const std::vector<ScheduledNotification>& notifications() const { return notifications_; }
    // Of those, the ones whose fire time has come by `now` (in the tray).
    std::vector<ScheduledNotification> shown(std::chrono::local_seconds now) const;

    // The first problem with the file (reading or writing); empty while there has been none.
    const std::string& fileError() const { return fileError_; }
    const std::filesystem::path& filePath() const { return file_; }

private:
    void read();
    void write();
    void problem(const std::string& what);
    void writeProblem(const std::string& what);

    std::filesystem::path file_;
    Log log_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> notifications_;
    int nextId_ = 1;
    std::string fileError_;
    bool writeFailed_ = false;
};

}  // namespace qb
