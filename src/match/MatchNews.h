#pragma once
// The match's news: what the match controller, the countdown and the catch counter tell the
// rest of the game (the characters, the camera, the screen), and the one thing the set-up asks
// of the level's crowd. The match knows its hearers only by their place in the order below.
//
// Recipe (a hearer, when it is created or enabled):
//     MatchNews::won.hear(MatchNews::Hearer::Screen, *this, [this](int cash) { OnGameCompletion(cash); });
// Each place holds the newest hearer of its kind (see platform/core/News.h).
//
// Every piece of news reaches its hearers in the order of Hearer: the AI seeker, the character
// the player steers, the big enemy, the camera, the crowd, the confetti, the screen. So a lost
// match stops the AI seeker, then the player's character, then the crowd, and only then shows
// the failure panel; a won one makes the player's character dance, sets off the confetti and
// then starts the result screen.
//
// What is published, and when:
//   levelNumber      the level number to show: when the match controller starts, and after every
//                    SetLevel
//   setUp            a match has been set up (the sides placed, the totals written): the camera
//                    takes its offset, the crowd walks (and fades in Seek), the screen counts in
//   runs             the match runs (OnCounterBetween), before the countdown starts
//   huntReleased     the hunting side is let go (OnCounterComplete)
//   completing       every completion, deciding or not, before the crowd and the seekers freeze
//   won              the completion that decides the match, with the level's AwardedCash
//   lost             the failure that decides the match
//   timeLeft         the countdown's seconds, each time it shows them
//   catches          the catch counter's count and total, after every change
//   crowdMember      (asked) a member of the level's crowd drawn at random; ready from the
//                    moment the crowd has started, which the set-up waits for
//
// Limits: one match at a time; the news lives for the whole run, its hearers only as long as
// their components.
#include "match/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/News.h"

struct MatchNews {
    enum class Hearer { AiSeeker, Player, BigEnemy, Camera, Crowd, Confetti, Screen };

    static inline qb::News<Hearer> levelNumber;
    static inline qb::News<Hearer, Function> setUp;
    static inline qb::News<Hearer, Function> runs;
    static inline qb::News<Hearer, Function> huntReleased;
    static inline qb::News<Hearer> completing;
    static inline qb::News<Hearer, int> won;   // the level's AwardedCash
    static inline qb::News<Hearer> lost;
    static inline qb::News<Hearer, int> timeLeft;         // seconds
    static inline qb::News<Hearer, int, int> catches;     // count, total
    static inline qb::Answer<qb::GameObject*> crowdMember;

    // Takes `who` out of its place in every piece of news.
    static void forget(Hearer place, const qb::Component& who) {
        levelNumber.forget(place, who);
        setUp.forget(place, who);
        runs.forget(place, who);
        huntReleased.forget(place, who);
        completing.forget(place, who);
        won.forget(place, who);
        lost.forget(place, who);
        timeLeft.forget(place, who);
        catches.forget(place, who);
    }
};
