#pragma once
// News and answers: how a lower layer tells higher ones what happened (and asks them one
// thing) without including them: the higher ones hear, the lower one publishes.
//
// Recipe:
//     enum class Hearer { Camera, Screen };          // the order in which they hear
//     qb::News<Hearer, int> timeLeft;                 // a piece of news and what it carries
//     timeLeft.hear(Hearer::Screen, *this, [this](int s) { show(s); });   // the hearer, once
//     timeLeft.publish(42);                           // the publisher, whenever it happens
//
//     qb::Answer<qb::GameObject*> member;             // one question, one part that answers it
//     member.give(*this, [this] { return pick(); });
//     if (member.ready()) use(member.ask());
//
// News: each place in the order (a value of Hearer) holds at most one hearer, a component held
// by a weak handle; hearing again from the same place replaces the hearer before, so the place
// always holds the newest of its kind. publish() goes through the places in the order of the
// Hearer values and, at each, calls the hearer that is there at that moment (one that was
// destroyed is skipped), so a reaction that replaces a later hearer is seen at once. forget()
// empties a place, only when the component given is the one there.
//
// Answer: the same, with one place: the newest component to give an answer answers; ask()
// returns R{} when none is present.
//
// Limits: main thread only; a reaction returns nothing; a reaction runs even when its
// component is disabled (forget it in onDisable where that matters).
#include <functional>
#include <map>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace qb {

template <class Hearer, class... Args>
class News {
public:
    using Reaction = std::function<void(Args...)>;

    void hear(Hearer place, Component& who, Reaction reaction) {
        hearers_[place] = Entry{Handle<Component>(who), std::move(reaction)};
    }

    void forget(Hearer place, const Component& who) {
        auto it = hearers_.find(place);
        if (it != hearers_.end() && it->second.who.get() == &who) hearers_.erase(it);
    }

    // Whether a hearer that still exists holds `place`.
    bool heard(Hearer place) const {
        auto it = hearers_.find(place);
        return it != hearers_.end() && it->second.who.isPresent();
    }

    void publish(Args... args) const {
        for (auto it = hearers_.begin(); it != hearers_.end();) {
            const Hearer place = it->first;
            if (it->second.who.isPresent()) {
                // A copy: the reaction may replace itself while it runs.
                const Reaction reaction = it->second.reaction;
                reaction(args...);
            }
            it = hearers_.upper_bound(place);
        }
    }

private:
    struct Entry {
        Handle<Component> who;
        Reaction reaction;
    };
    std::map<Hearer, Entry> hearers_;
};

template <class R>
class Answer {
public:
    void give(Component& who, std::function<R()> how) {
        who_ = Handle<Component>(who);
        how_ = std::move(how);
    }

    bool ready() const { return who_.isPresent(); }

    R ask() const {
        if (!ready()) return R{};
        const std::function<R()> how = how_;
        return how();
    }

private:
    Handle<Component> who_;
    std::function<R()> how_;
};

}  // namespace qb
