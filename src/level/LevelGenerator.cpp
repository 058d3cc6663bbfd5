#include "level/LevelGenerator.h"

#include "level/ObjectTuning.h"
#include "platform/core/Engine.h"

qb::GameObject* LevelGenerator::Copy(const ObjectTemplate& t, glm::vec3 at, bool underGenerator) {
    if (!t) return nullptr;
    qb::GameObject& self = gameObject();
    return &self.engine().instantiate([&](qb::Engine& e) -> qb::GameObject& {
        // Built under the generator either way, so a root copy still belongs to the level scene.
        qb::GameObject& copy = t(e, &self);
        if (!underGenerator) copy.setParent(nullptr, false);
        copy.transform().setPosition(at);
        copy.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return copy;
    });
}

void LevelGenerator::onStart() {
    qb::Random& random = gameObject().engine().random();
    const ObjectTuning::Generator& grid = objectTuning().generator;
    // Wide counters: a width near the largest int must not overflow the step.
    for (long long x = 0; x <= width; x += grid.cellStep) {
        for (long long z = 0; z <= height; z += grid.cellStep) {
            const float r = random.value();
            const float cx = static_cast<float>(x) - static_cast<float>(width) * 0.5f;
            const float cz = static_cast<float>(z) - static_cast<float>(height) * 0.5f;
            if (r > grid.wallChance) {
                Copy(wall, {cx, grid.wallHeight, cz}, true);
            } else if (!playerSpawned) {
                Copy(player, {cx, grid.characterHeight, cz}, false);
                playerSpawned = true;
            }
        }
    }
}
