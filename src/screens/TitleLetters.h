#pragma once
// The game's title on the match choice: its letters bob one after the other, a wave running
// through the word, and the whole plate shows only while the choice does (and the settings
// panel is not open over it).
//
// Recipe: safeArea.add<TitleLetters>(), with `Plate` the title's plate, `ShownWith` the match
// choice's holder and `Letters` the letters' rectangles, left to right.
//
// Limits: the wave follows game time; the letters' places are their authored ones plus the bob.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/UI.h"

class TitleLetters : public qb::Component {
public:

    qb::Handle<qb::GameObject> Plate;
    qb::Handle<qb::GameObject> ShownWith;
    std::vector<qb::Handle<qb::UIRect>> Letters;

    void onFrame() override;
};
