#pragma once
// What the result panels do besides showing themselves: the result's sounds, and the two
// rewarded-ad offers (double gold on the completion panel, skipping the level on the failure
// panel) with their payment.
//
// Recipe (the gameplay screen):
//     results::completionSounds();                                  // the win: jingle, clock off
//     rewards::offer(*this, rewards::kDoubleGold, [this] { ... });  // a tap on an offer
//     rewards::settle(*this, rewards::kDoubleGold);                 // first thing of the payment
//     rewards::withdraw(*this);                                     // the screen goes
//
// A tap on either offer first takes any pending entry of both offers out of the ad controller's
// reward event, then adds its own and asks for the ad; so one watched ad pays one reward, once,
// for the offer tapped last.
//
// Limits: without a Sounds or an ad controller the calls do nothing; without a GoldController
// the double reward pays nothing, but whatever goes with it still happens.
#include <functional>

#include "platform/core/Component.h"

namespace results {

// The win's jingle; the clock's ticking stops.
void completionSounds();
// The loss's sound; the clock's ticking stops.
void failureSounds();

}  // namespace results

namespace rewards {

// The offers' handler names in the ad controller's reward event.
inline constexpr const char* kDoubleGold = "OnWatchAdSuccessForDoubleReward";
inline constexpr const char* kSkipLevel = "OnWatchAdSuccess";

// Takes out both offers' entries of `screen`, adds `paid` as `offer`'s and shows a rewarded ad.
void offer(qb::Component& screen, const char* offer, std::function<void()> paid);
// Takes out the last entry of `offer` (the one being paid).
void settle(const qb::Component& screen, const char* offer);
// Takes out every entry of both offers of `screen`: a reward never reaches a screen that is gone.
void withdraw(const qb::Component& screen);

// Adds `gold` to the balance and to the match's gold, and does `alongWith` in the same store
// batch, so the reward and what it pays for (the next level) are kept together or not at all.
void payGold(int gold, const std::function<void()>& alongWith);

}  // namespace rewards
