#pragma once
// One footprint mark: fades out over its starting opacity / markFadeRate seconds
// (ObjectTuning::Footprints), then goes back to its pool.
//
// Every frame while the mark is in use (active): alpha loses markFadeRate per second of frame
// time and is written as the alpha of its material's "_Color" (red, green and blue unchanged).
// At 0 the mark returns to the pool its tag names ("LeftFootPrint" or "RightFootPrint") and is switched
// off. Reset(a), called by the pool when it hands the mark out, switches the mark on at opacity a.
//
// Recipe: on every mark, with a qb::MeshRenderer (its own material, transparent) and the tag of
// its pool; marks are made once, as inactive children of their pool.
// Limits: a mark with any other tag is switched off when faded but returns to no pool.
#include "platform/core/Component.h"

class FootPrintHandler : public qb::Component {
public:
    float alpha = 1.0f;   // 0..1: the mark's opacity now


    // Switches the mark on with opacity `a` (its colour's alpha).
    void Reset(float a);

    void onFrame() override;

private:
    void WriteAlpha();
};
