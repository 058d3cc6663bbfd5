/*
 * Moves marks between two queues kept as child lists: HandOut detaches the front child and
 * TakeBack puts a mark under the pool again, while the public get and set methods only choose the
 * pool.
 */
#include "level/FootPrintPoolManager.h"

#include "level/FootPrintHandler.h"
#include "platform/components/MeshRenderer.h"

qb::Handle<FootPrintPoolManager> FootPrintPoolManager::Instance;

void FootPrintPoolManager::onCreate() { Instance = this; }

qb::GameObject* FootPrintPoolManager::GetLeftFoot(float a, glm::vec4 c) { return HandOut(LeftFootPool.get(), a, c); }

qb::GameObject* FootPrintPoolManager::GetRightFoot(float a, glm::vec4 c) { return HandOut(RightFootPool.get(), a, c); }

void FootPrintPoolManager::SetLeftFoot(qb::GameObject* mark) { TakeBack(LeftFootPool.get(), mark); }

void FootPrintPoolManager::SetRightFoot(qb::GameObject* mark) { TakeBack(RightFootPool.get(), mark); }

qb::GameObject* FootPrintPoolManager::HandOut(qb::GameObject* pool, float a, glm::vec4 c) {
    if (!pool || pool->childCount() == 0) return nullptr;
    qb::GameObject* mark = pool->child(0);
    // The colour goes first because Reset reads it back and replaces only its alpha with `a`; set
    // afterwards, it would bring its own alpha.
    ChangeColor(mark, c);
    if (auto* handler = mark->get<FootPrintHandler>()) handler->Reset(a);
    else mark->setActive(true);
    // Leaving the pool makes the next free mark child 0, so one mark is not handed out twice.
    mark->setParent(nullptr);
    return mark;
}

void FootPrintPoolManager::TakeBack(qb::GameObject* pool, qb::GameObject* mark) {
    if (!pool || !mark) return;
    pool->setActive(false);
    mark->setParent(pool, true);
}

void FootPrintPoolManager::ChangeColor(qb::GameObject* mark, glm::vec4 c) {
    if (auto* r = mark->get<qb::MeshRenderer>()) r->material().setColor("_Color", c);
}
