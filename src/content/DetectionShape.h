#pragma once
// What a patrolling seeker's detection catches: a sphere of `reach` round its body and, in front
// of it, a gaze: a wedge from its centre that opens `halfAngle` degrees either side of its facing
// and reaches `length` ahead. A hider may pass close beside or behind a seeker, never in front.
//
// Recipe:
//     DetectionShape wide{1.0f, 2.5f, 40.0f};
//     prefab::shapeDetection(aiSeeker, wide);   // its trigger volumes and its drawing on the ground
//
// Limits: plain data; a level file may give one per seeker ("aiSeekerDetection",
// "bigEnemyDetection"), within the bounds below.
struct DetectionShape {
    float reach = 1.5f;       // world units
    float length = 0.0f;      // world units from the seeker's centre; 0 = no gaze
    float halfAngle = 30.0f;  // degrees
};

// The bounds a level file's shape keeps to: a seeker that still catches what it walks into, and a
// gaze no longer than a few strides, no wider than a right angle either side.
inline constexpr float kLeastReach = 0.5f, kMostReach = 3.0f;
inline constexpr float kLongestGaze = 8.0f;
inline constexpr float kWidestGaze = 60.0f;
