#pragma once
// One level's numbers: its countdown, its catch targets and its cash value.
//
// Recipe: the level list of the match controller (GameController::Levels) holds one of these per
// level number, entry N for level N (entry 0 is never played). The content builders fill them
// from the level files; the match set-up copies them into the timer, the catch counter and the
// match controller. No code changes them.
//
// Limits: plain authored values; nothing here checks that a level is winnable (a TotalCatches
// above the crowd's size can only end by time or by the controlled agent's capture).
struct LevelProperties {
    int TotalTime = 0;        // seconds: the countdown's start value
    int TotalCatches = 0;     // characters: the count that completes the match at once; the HUD total
    int WinningCatches = 0;   // characters: the least count that wins a Seek match at time-out
    int AwardedCash = 0;      // cash: handed to the completion screen, which neither pays nor shows it
};
