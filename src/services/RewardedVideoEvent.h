#pragma once
// The reward event of the rewarded-ad controller: an ordered list of handlers that take nothing
// and return nothing, raised once each time the player has earned the reward of an ad.
//
// Recipe (a screen that offers a reward):
//   event.add(*this, "OnWatchAdSuccess", [this] { OnWatchAdSuccess(); });
//   event.remove(*this, "OnWatchAdSuccess");        // takes out its last entry
//   event.raise();                                   // the ad controller does this
//
// A handler is known by its owner and its name, so that it can be taken out again. Adding
// appends (the same handler may be in the list more than once and is then called once per
// entry); remove() takes out the handler's last entry and does nothing when it is not there;
// removeAll() takes out every entry of it. raise() calls the entries that were in the list when
// it began, in list order, even when a handler changes the list meanwhile; an entry whose owner
// has been destroyed is skipped and dropped, so a handler never runs on a destroyed behaviour.
//
// Limits: main thread only. Nothing is returned from the handlers.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// What a handler of the reward event is.
using OnRewardedVideoResult = std::function<void()>;

class RewardedVideoEvent {
public:
    void add(qb::Component& owner, std::string name, OnRewardedVideoResult handler);
    void remove(const qb::Component& owner, const std::string& name);
    void removeAll(const qb::Component& owner, const std::string& name);
    void raise();

    // Entries whose owner still exists.
    int count() const;
    int count(const qb::Component& owner, const std::string& name) const;
    bool empty() const { return count() == 0; }

private:
    struct Entry {
        qb::Handle<qb::Component> owner;
        std::string name;
        OnRewardedVideoResult handler;
    };
    void dropDead();

    std::vector<Entry> entries_;
};
