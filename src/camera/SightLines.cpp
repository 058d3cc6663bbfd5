/*
 * Opens the view by pairing eye-to-character segments with a cached list of meshes that may hide
 * someone. Each frame the feet positions from watched() feed both the crossing tests and the
 * camera's sight points, so fading and opening work from the same characters. The cached handles
 * are rebuilt only at intervals and resolved again at each use, since an object may go in between.
 * Meshes already opened are kept in a separate list, which lets them finish closing even after
 * they stop being candidates.
 */
#include "camera/SightLines.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "characters/AutoPlayerController.h"
#include "characters/BigEnemyController.h"
#include "match/GameController.h"
#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/components/Collider.h"
#include "platform/core/Engine.h"

namespace {

bool isCharacterPart(const qb::GameObject& o) {
    // Climbs from the object itself to the root, so a mesh nested deep under an animated character
    // still counts as its part.
    for (const qb::GameObject* g = &o; g; g = g->parent())
        if (g->get<qb::Animator>()) return true;
    return false;
}

// A wall, an obstacle, a prop or a door: what may hide a character, never a character itself.
bool mayHide(const qb::MeshRenderer& r) {
    // The empty test has to come before front(), which is undefined on an empty vector.
    if (!r.enabled() || !r.visible || r.materials.empty() || r.materials.front().transparent) return false;
    const qb::Collider* c = r.gameObject().get<qb::Collider>();
    const bool solid = c && !c->trigger;
    return (r.isStatic || solid) && !isCharacterPart(r.gameObject());
}

void addActive(std::vector<glm::vec3>& out, const qb::GameObject* o) {
    if (!o || !o->activeInHierarchy()) return;
    const glm::vec3 at = o->transform().position();
    // Two roles can be held by one object; an exactly equal position is dropped so its lines are
    // not cast twice.
    for (const glm::vec3& p : out)
        if (p == at) return;
    out.push_back(at);
}

}  // namespace

std::vector<glm::vec3> SightLines::watched() const {
    std::vector<glm::vec3> out;
    if (auto* gc = GameController::Instance.get()) {
        addActive(out, gc->_ControllableAgent.get());
        addActive(out, gc->_Player.get());
    }
    // The AI seekers as last looked for: a look over every object each frame would cost a
    // large crowd's frame more than the lines do.
    for (const qb::Handle<AutoPlayerController>& seeker : seekers_)
        if (auto* s = seeker.get()) addActive(out, &s->gameObject());
    if (auto* enemy = BigEnemyController::Instance.get()) addActive(out, &enemy->gameObject());
    return out;
}

bool SightLines::crosses(const qb::MeshRenderer& mesh, glm::vec3 from, glm::vec3 to) {
    // In the mesh's own space its box is the unit cube about the origin: a slab test there.
    const glm::mat4 box = glm::scale(glm::translate(mesh.transform().worldMatrix(), mesh.offset), mesh.size);
    // The mapping is affine, so fractions along the segment stay the same in box space and 0 to 1
    // still spans eye to target.
    const glm::mat4 inv = glm::inverse(box);
    const glm::vec3 a(inv * glm::vec4(from, 1.0f)), b(inv * glm::vec4(to, 1.0f));
    const glm::vec3 d = b - a;
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, and the segment is either
        // between them all along or never.
        if (std::abs(d[i]) < 1e-9f) {
            if (a[i] < -0.5f || a[i] > 0.5f) return false;
            continue;
        }
        // Example: a from -2 to 2 on one axis gives d = 4, so t0 = 1.5 / 4 = 0.375 and t1 = 2.5 /
        // 4 = 0.625.
        float t0 = (-0.5f - a[i]) / d[i], t1 = (0.5f - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

void SightLines::refreshCandidates() {
    seekers_.clear();
    for (AutoPlayerController* seeker : gameObject().engine().findComponents<AutoPlayerController>(true))
        seekers_.emplace_back(seeker);
    candidates_.clear();
    for (qb::MeshRenderer* r : gameObject().engine().findComponents<qb::MeshRenderer>())
        if (mayHide(*r)) candidates_.emplace_back(r);
}

void SightLines::onAfterFrame() {
    const double dt = gameObject().engine().deltaTime();
    sinceRefresh_ += dt;
    // The counter starts at 1e9, so the first frame already fills both lists.
    if (sinceRefresh_ >= refreshSeconds) {
        sinceRefresh_ = 0.0;
        refreshCandidates();
    }
    const glm::vec3 eye = transform().position();
    const std::vector<glm::vec3> feet = watched();

    for (Opened& o : opened_) o.crossed = false;
    for (const qb::Handle<qb::MeshRenderer>& h : candidates_) {
        qb::MeshRenderer* r = h.get();
        if (!r || !r->visible) continue;
        bool crossed = false;
        for (const glm::vec3& f : feet) {
            for (float up : heights)
                if ((crossed = crosses(*r, eye, f + glm::vec3(0.0f, up, 0.0f)))) break;
            if (crossed) break;
        }
        if (!crossed) continue;
        // One entry per mesh: a duplicate would apply the fade step twice a frame.
        auto it = std::find_if(opened_.begin(), opened_.end(), [&](const Opened& o) { return o.mesh.get() == r; });
        if (it == opened_.end()) opened_.push_back({h, true});
        else it->crossed = true;
    }
    // Eased both ways: a wall opens and closes without popping.
    const float step = fadeSeconds > 0.0f ? static_cast<float>(dt) / fadeSeconds : 1.0f;
    std::erase_if(opened_, [&](Opened& o) {
        qb::MeshRenderer* r = o.mesh.get();
        if (!r) return true;
        // With a 0.02 s frame and 0.2 s fade the step is 0.1, so opening fully takes about ten
        // frames.
        r->seeThrough = std::clamp(r->seeThrough + (o.crossed ? step : -step), 0.0f, 1.0f);
        // An entry leaves only when uncrossed and fully solid; dropped sooner, the mesh would stay
        // partly see-through.
        return !o.crossed && r->seeThrough <= 0.0f;
    });

    if (auto* lens = gameObject().get<qb::Camera>()) {
        lens->sightRadius = sightRadius;
        lens->sightPoints.clear();
        for (const glm::vec3& f : feet) lens->sightPoints.push_back(f + glm::vec3(0.0f, middle, 0.0f));
    }
}
