#pragma once
// Markers at the screen's edge for the seekers a hider cannot see: in a Hide match, every seeker
// (the AI seeker, the big enemy where there is one) that is out of the picture has a disc in its
// own colour on the edge toward it, with an arrow pointing its way; the nearer it is to the
// hider, the bigger the disc and the quicker its pulse (EdgeMarker.h). A hint of our own: it
// reads the match and the camera and changes nothing they do.
//
// Recipe (the gameplay scene's builder, on a holder stretched over the whole canvas, built
// beneath the panels so every panel covers the markers):
//   auto& markers = holder.add<SeekerMarkers>();
//   markers.on = cues.edgeMarkers.on;
//   markers.Markers[SeekerMarkers::kAutoPlayer] = {root, disc, halo, arrow};   // widgets, hidden
//   markers.arrowSprites = {...};   // arrow i points i / N of a turn anticlockwise from the right
//
// Shown from the moment a Hide match runs until it has ended, and not while a camera move holds
// the match; a trapped big enemy (its cage shown) catches nothing and gets no marker. Placed
// after every frame, once the camera has moved, so what the driver dumps is what is drawn.
//
// Limits: the camera's shake is left out of the placing; the markers keep clear of the top HUD
// row by the margins below, not by reading the HUD.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UI.h"
#include "screens/EdgeMarker.h"

class SeekerMarkers : public qb::Component {
public:
    static constexpr int kAutoPlayer = 0;
    static constexpr int kBigEnemy = 1;

    struct Marker {
        qb::Handle<qb::GameObject> root;   // the marker, placed by its anchors
        qb::Handle<qb::UIImage> disc;
        qb::Handle<qb::UIImage> halo;      // a ring that swells and fades with each pulse
        qb::Handle<qb::UIImage> arrow;
    };
    // What the markers show now, in the order of Markers.
    struct Shown {
        int seeker = kAutoPlayer;
        glm::vec2 screen{0.0f};   // pixels, origin bottom-left
        float scale = 1.0f;
        float pulse = 0.0f;
    };

    bool on = true;
    EdgeMarkerReach reach;
    std::array<Marker, 2> Markers;
    std::vector<std::string> arrowSprites;

    void onStart() override;
    void onAfterFrame() override;

    const std::vector<Shown>& shown() const { return shown_; }

private:
    void show(int seeker, const EdgeMarkerPlace& place, glm::vec2 screen);
    void hideAll();

    std::vector<Shown> shown_;
};
