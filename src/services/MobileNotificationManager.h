#pragma once
// MobileNotificationManager: at every app start, clears the app's notifications and schedules
// three reminders to come back, 1, 3 and 7 days ahead, so a player who keeps playing never gets
// them and one who stays away gets each once.
//
// Recipe (the boot scene builder): put it on a root object of "Loading". The app installs the
// notification service (qb::LocalNotifications over the user's data folder), the wall clock and
// the app identity before the boot scene loads; without them a memory-only service, the real
// clock and this build's identity are used.
//
// When it starts, in this order: keep its object across scene loads; if an Instance exists,
// destroy its object and stop; become the Instance; cancel every scheduled and shown
// notification of the app; register the channel "ID"; send the three reminders on it, each
// timed from the local time at the moment it is sent:
//   1  the product name       "We missed you!"                          now + 1 day
//   2  "Quorbel"              "Hello, It's been a long time to play!"   now + 3 days
//   3  "Quorbel"              "Hello, Here are so many new levels!"     now + 7 days
//
// Limits: runs once per app run; coming back from the background schedules nothing. The
// identifiers the service returns are not kept.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class MobileNotificationManager : public qb::Component {
public:
    // The single instance, set when the behaviour starts.
    static qb::Handle<MobileNotificationManager> Instance;

    static constexpr const char* kChannelId = "ID";

    void onStart() override;
};
