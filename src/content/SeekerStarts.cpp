#include "content/SeekerStarts.h"

#include "camera/CameraController.h"
#include "camera/CameraTuning.h"
#include "content/Prefabs.h"
#include "match/GameController.h"

namespace {

glm::vec3 ground(glm::vec2 p) { return {p.x, 0.0f, p.y}; }

}  // namespace

SeekerStarts seekerStarts(const LevelData& level) {
    SeekerStarts s;
    s.player = level.player;
    s.autoPlayer = level.autoPlayer;
    s.camera = ground(level.player.position) + cameraTuning().offset;
    return s;
}

void placeAt(qb::GameObject& o, const LevelPlace& place) {
    o.transform().setPosition(ground(place.position));
    o.transform().setLocalEulerAngles({0.0f, place.yaw, 0.0f});
}

void moveSeekersTo(const LevelData& level) {
    GameController* game = GameController::Instance.get();
    if (!game) return;
    qb::GameObject* player = game->_Player.get();
    const glm::vec3 step = player ? ground(level.player.position) - player->transform().position() : glm::vec3(0.0f);
    if (player) placeAt(*player, level.player);
    if (auto* ai = game->_AutoPlayer.get()) {
        placeAt(*ai, level.autoPlayer);
        // The AI seeker catches with the level's own shape, or with the one it was built with.
        prefab::shapeDetection(*ai, level.aiSeekerDetection.value_or(prefab::kAiSeekerDetection));
    }
    // The camera keeps its offset to the player's seeker.
    if (auto* camera = CameraController::Instance.get())
        camera->transform().setPosition(camera->transform().position() + step);
}
