#include "battle/GameBattleManager.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

namespace Trovek {

namespace {
// Below this length a direction counts as none.
constexpr float Epsilon = 0.00001f;

engine::Vector3 normalizeOrZero(const engine::Vector3& v) {
    const float length = v.magnitude();
    return length > Epsilon ? engine::Vector3(v.x / length, v.y / length, v.z / length) : engine::Vector3::zero();
}

engine::Vector3 ground(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void GameBattleManager::SetDirection(int index, float x, float y, float z) {
    if (inTable(index)) agentsEnemy[static_cast<size_t>(index)].direction = {x, y, z};
}

void GameBattleManager::SetSpeed(int index, float speed) {
    if (inTable(index)) agentsEnemy[static_cast<size_t>(index)].speed = speed;
}

void GameBattleManager::SetDeltaPosition(int index, float x, float y, float z) {
    if (inTable(index)) agentsEnemy[static_cast<size_t>(index)].deltaPosition = {x, y, z};
}

engine::Transform* GameBattleManager::slotTransform(int index) const {
    return static_cast<size_t>(index) < transformMove.size() ? transformMove[static_cast<size_t>(index)].get() : nullptr;
}

int GameBattleManager::slotsInUse() const { return std::clamp(currentIndex, 0, MoveSlotCount); }

void GameBattleManager::Move(float dt, const engine::Vector3& hero) {
    using engine::Vector3;

    for (int i = 0; i < slotsInUse(); ++i) {
        Agent& agent = agentsEnemy[static_cast<size_t>(i)];
        engine::Transform* t = slotTransform(i);
        if (!agent.filled || !t) continue;
        const Vector3 step = ground(agent.deltaPosition);
        agent.deltaPosition = Vector3::zero();
        const Vector3 p = t->position();
        if (Vector3::dot(agent.direction, step) < 0) {
            t->position(Vector3(p.x + step.x, p.y, p.z + step.z));
        } else {
            const Vector3 forward = normalizeOrZero(agent.direction) * (step.magnitude() * agent.speed);
            t->position(p + forward);
        }
    }

    for (int i = 0; i < slotsInUse(); ++i) {
        const Agent& a = agentsEnemy[static_cast<size_t>(i)];
        engine::Transform* ti = slotTransform(i);
        if (!a.filled || !ti) continue;
        for (int j = 0; j < slotsInUse(); ++j) {
            const Agent& b = agentsEnemy[static_cast<size_t>(j)];
            engine::Transform* tj = slotTransform(j);
            if (j == i || !b.filled || !tj) continue;
            const Vector3 pi = ti->position();
            const Vector3 pj = tj->position();
            if (Vector3::distance(pi, pj) >= a.radius + b.radius) continue;
            const Vector3 away = normalizeOrZero(ground(pi - pj)) * dt;
            if (b.speed > 0) ti->position(pi + away);
            tj->position(tj->position() - away);
        }
    }

    for (int i = 0; i < slotsInUse(); ++i) {
        engine::Transform* t = slotTransform(i);
        if (!agentsEnemy[static_cast<size_t>(i)].filled || !t) continue;
        Vector3 p = t->position();
        if (Vector3::distance(hero, p) < 1.0f) {
            p = p - normalizeOrZero(ground(hero - p)) * dt;
            t->position(p);
        }
        if (p.z < hero.z) t->position(Vector3(p.x, p.y, hero.z));
    }
}

}  // namespace Trovek

ENGINE_KIND(Trovek::GameBattleManager);
