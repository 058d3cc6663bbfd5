/*
 * Keeps reward handlers in the order they were added, each tied to its owner by a handle that
 * tests absent once the owner is destroyed. Calls that change or raise the list first drop such
 * entries; the const counts just skip them.
 */
#include "services/RewardedVideoEvent.h"

#include <algorithm>

namespace {

bool isHandler(const qb::Handle<qb::Component>& owner, const std::string& entryName, const qb::Component& who,
               const std::string& name) {
    // Compares the owner's address, so two components of one type stay distinct.
    return owner.get() == &who && entryName == name;
}

}  // namespace

void RewardedVideoEvent::add(qb::Component& owner, std::string name, OnRewardedVideoResult handler) {
    dropDead();
    entries_.push_back(Entry{&owner, std::move(name), std::move(handler)});
}

void RewardedVideoEvent::remove(const qb::Component& owner, const std::string& name) {
    dropDead();
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (isHandler(it->owner, it->name, owner, name)) {
            // base() lies one past the element, hence std::next: in A, B, A the match is index 2
            // and A, B remain. Erasing invalidates the iterator, so the search ends here.
            entries_.erase(std::next(it).base());
            return;
        }
}

void RewardedVideoEvent::removeAll(const qb::Component& owner, const std::string& name) {
    dropDead();
    std::erase_if(entries_, [&](const Entry& e) { return isHandler(e.owner, e.name, owner, name); });
}

void RewardedVideoEvent::raise() {
    dropDead();
    // The list as it stood: a handler that takes itself out still runs once for this reward.
    const std::vector<Entry> snapshot = entries_;
    // Presence is tested before each call because an earlier handler may have destroyed a later
    // owner. An empty std::function would throw when called, so it is skipped.
    for (const Entry& e : snapshot)
        if (e.owner.isPresent() && e.handler) e.handler();
    dropDead();
}

int RewardedVideoEvent::count() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.owner.isPresent(); }));
}

int RewardedVideoEvent::count(const qb::Component& owner, const std::string& name) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return isHandler(e.owner, e.name, owner, name); }));
}

void RewardedVideoEvent::dropDead() {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner.isPresent(); });
}
