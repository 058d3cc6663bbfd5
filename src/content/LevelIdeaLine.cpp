#include "content/LevelIdeaLine.h"

#include "platform/core/Engine.h"
#include "platform/ui/UI.h"

void showLevelIdea(const LevelData& level) {
    qb::GameObject* line = qb::engine().findWithTag(kLevelIdeaTag);
    if (!line) return;
    if (auto* text = line->get<qb::UIText>()) text->text = level.idea;
    // The pill behind it shows only with something to say.
    if (qb::GameObject* plate = line->parent())
        if (auto* pill = plate->get<qb::UIImage>()) pill->setEnabled(!level.idea.empty());
}
