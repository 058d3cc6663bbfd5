#pragma once
// The shop's preview: the player's character, built as the match builds it, wearing the worn
// skin and turning slowly on the spot beside the grid of skins, drawn in the preview's own
// small 3D view (platform/render/InsetView.h).
//
// Recipe: add it to the preview's holder, with `Figure` the character's root (on the inset
// view's stage) and `Body` its body mesh, which wears the skin as the match's characters do
// (its first material's "_MainTex").
//
// Every time the shop opens it starts facing the player, turned a little to its left. It turns
// on real time: the shop is a menu and keeps turning while the game's time stands still.
//
// Limits: the skin is the skin controller's current one, looked up every frame (a choice in
// the shop shows at once).
#include "platform/components/MeshRenderer.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class SkinPreview : public qb::Component {
public:
    SkinPreview();

    qb::Handle<qb::GameObject> Figure;
    qb::Handle<qb::MeshRenderer> Body;

    // The way it faces now, in degrees (0: towards the player).
    float Facing() const { return facing_; }

    void onEnable() override;
    void onFrame() override;

private:
    void pose();

    float facing_ = 0.0f;   // degrees; ScreenTuning::shopPreview's firstFacing whenever the shop opens
    long long lastFrame_ = -1;   // the last frame it turned in
};
