#pragma once
// A footprint mark drawn to be seen: bigger, with a dark edge under it that fades with the mark,
// so a trail shows on any ground. A look only: the mark's place, colour and fading stay its
// handler's (FootPrintHandler.h), and the match never reads any of this.
//
// Recipe (on every mark, beside its FootPrintHandler, with the edge as a LookParts piece):
//   auto& look = mark.add<FootPrintLook>();
//   look.Edge = &edgeParts;        // LookParts on the mark, switched off
//   look.emphasise(false);         // plain until a hint asks for it
//   ...
//   look.emphasise(true);          // the hint of our own for a seeker following trails
//
// Limits: the edge's alpha follows the mark's opacity from the frame after it changes.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/LookParts.h"

class FootPrintHandler;

class FootPrintLook : public qb::Component {
public:

    qb::Handle<qb::LookParts> Edge;

    void emphasise(bool on);
    bool emphasised() const { return emphasised_; }

    void onFrame() override;

private:
    bool emphasised_ = false;
};
