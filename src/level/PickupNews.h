#pragma once
// The pickups' news: what a pickup taken tells the rest of the game (the screen).
//
// Recipe (a hearer, when it is created):
//     PickupNews::seekerTookGold.hear(PickupNews::Hearer::Screen, *this, [this](int gold) { show(gold); });
// Each place holds the newest hearer of its kind (see platform/core/News.h).
//
//   seekerTookGold   the player's seeker (tag "Player") took a gold pickup; the gold wallet's
//                    balance after the take. The controlled agent's takes are not published.
//
// Limits: the news lives for the whole run, its hearers only as long as their components.
#include "platform/core/News.h"

struct PickupNews {
    enum class Hearer { Screen };

    static inline qb::News<Hearer, int> seekerTookGold;   // the gold balance
};
