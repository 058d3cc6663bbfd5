#pragma once
// The first match of each function shows how to steer: a finger that presses and slides, with
// a line saying so, low on the screen, until the player first steers. Once the player has
// steered in a function its hint never comes back: the preferences store remembers it under
// kSeenKeyPrefix + "Hide" or "Seek" (1 once seen; any other value, or none, shows it).
//
// Recipe: canvas.add<DragHint>(), with `Hint` the holder (hidden as built), `Finger` the
// finger's picture inside it (slid to and fro), `Press` the ring where it pressed (pulsing).
//
// Limits: it reads the match, the HUD and the steering; it changes nothing they show. The
// finger's slide follows game time, so a frozen match holds it.
#include <string>

#include "match/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UI.h"

class DragHint : public qb::Component {
public:
    static constexpr const char* kSeenKeyPrefix = "DragHintSeen";

    qb::Handle<qb::GameObject> Hint;
    qb::Handle<qb::UIRect> Finger;
    qb::Handle<qb::UIImage> Press;

    // The key remembering that `f`'s hint has been seen.
    static std::string SeenKey(Function f);
    static bool Seen(Function f);

    void onStart() override;
    void onFrame() override;

private:
    void animate(double t);

    bool showing_ = false;
    double shownAt_ = 0.0;
    glm::vec2 fingerHome_{0.0f};
};
