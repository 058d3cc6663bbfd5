#pragma once
// The screens' authored numbers: the pre-match count, when the completion panel comes, what the
// double-reward offer pays, the shop's slide and turning figure, the scene changes' pacing, the
// hints' times, the cues' markers and pulses, the title's wave.
// Designer data (data/tunables.json, read by content/TunablesFile.h), reaching the screens as
// an engine service installed with the scenes.
//
// Recipe:
//     invoke("ShowScreen", screenTuning().completionPanelDelay);
//
// Limits: asking before one is installed is a programmer's mistake (the engine stops, naming
// the asker's file and line). The designer file is the values' one source.
#include "platform/core/Engine.h"

struct ScreenTuning {
    int counterStart;                // the pre-match counter's first value (Seek shows it less one first)
    double completionPanelDelay;     // game seconds from the win to the completion panel
    int doubleRewardGold;            // gold paid by the double-reward ad
    float skinPanelOpenHeight;       // reference-canvas units
    double skinPanelSlideSeconds;    // game seconds, out-back
    double loadDelay;                // game seconds before the first scene load starts
    double loadWithoutBarSeconds;    // game seconds a scene load is shown without a bar
    double loadBarFillPerSecond;     // the bar's fill per game second
    double levelSkipFadeSeconds;     // the level skip's fade to black
    struct Hint {
        double shownFor;             // seconds of game time at full strength
        double fadeFor;              // seconds of game time to fade out
    } hideHint, seekHint;
    struct DragHint {
        double slideSeconds;         // one press, slide and lift of the finger
        float slideReach;            // reference units the finger slides
    } dragHint;
    struct SeekerMarkers {
        float discSize;              // reference-canvas units of a marker's disc at scale 1
        float sideShare;             // shares of the screen kept clear at each edge
        float bottomShare;
        float topShare;              // (the top: the HUD's row of labels)
        float aimHeight;             // world units above a seeker's feet that a marker points at
    } seekerMarkers;
    struct Proximity {
        int vibrationMilliseconds;   // each pulse's buzz
        float vibrationStrength;     // 0..1
        float pingVolume;            // 0..1
        double pulseSeconds;         // how long the ring's swell lasts
    } proximity;
    struct Preview {
        float degreesPerSecond;      // the shop's figure turns this fast
        float firstFacing;           // degrees it faces when the shop opens
    } shopPreview;
    struct Title {
        float bob;                   // reference units the title's letters rise and fall
        double wavesPerSecond;
    } title;
};

inline const ScreenTuning& screenTuning(const char* askerFile = __builtin_FILE(), int askerLine = __builtin_LINE()) {
    return qb::engine().service<ScreenTuning>(askerFile, askerLine);
}
