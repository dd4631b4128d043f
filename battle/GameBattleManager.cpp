#include "battle/GameBattleManager.h"

#include <algorithm>
#include <cmath>

#include "combat/nodes/RPGUltis.h"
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

void GameBattleManager::onDisable() { RPG::Scripts::Core::RPGUltis::ClearPool(); }

void GameBattleManager::onDestroy() { RPG::Scripts::Core::RPGUltis::ClearPool(); }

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
    const int n = slotsInUse();

    // Positions are read once and written through: only these transforms move here, so the
    // cache always holds what the transform would report, without a world-matrix walk per pair.
    std::array<Vector3, MoveSlotCount> at;
    std::array<engine::Transform*, MoveSlotCount> slot{};
    for (int i = 0; i < n; ++i) {
        engine::Transform* t = agentsEnemy[static_cast<size_t>(i)].filled ? slotTransform(i) : nullptr;
        slot[static_cast<size_t>(i)] = t;
        if (t) at[static_cast<size_t>(i)] = t->position();
    }
    const auto place = [&](int i, const Vector3& p) {
        at[static_cast<size_t>(i)] = p;
        slot[static_cast<size_t>(i)]->position(p);
    };

    for (int i = 0; i < n; ++i) {
        Agent& agent = agentsEnemy[static_cast<size_t>(i)];
        if (!slot[static_cast<size_t>(i)]) continue;
        const Vector3 step = ground(agent.deltaPosition);
        agent.deltaPosition = Vector3::zero();
        const Vector3 p = at[static_cast<size_t>(i)];
        if (Vector3::dot(agent.direction, step) < 0) {
            place(i, Vector3(p.x + step.x, p.y, p.z + step.z));
        } else {
            const Vector3 forward = normalizeOrZero(agent.direction) * (step.magnitude() * agent.speed);
            place(i, p + forward);
        }
    }

    for (int i = 0; i < n; ++i) {
        const Agent& a = agentsEnemy[static_cast<size_t>(i)];
        if (!slot[static_cast<size_t>(i)]) continue;
        for (int j = 0; j < n; ++j) {
            const Agent& b = agentsEnemy[static_cast<size_t>(j)];
            if (j == i || !slot[static_cast<size_t>(j)]) continue;
            const Vector3 pi = at[static_cast<size_t>(i)];
            const Vector3 pj = at[static_cast<size_t>(j)];
            if (Vector3::distance(pi, pj) >= a.radius + b.radius) continue;
            const Vector3 away = normalizeOrZero(ground(pi - pj)) * dt;
            if (b.speed > 0) place(i, pi + away);
            place(j, at[static_cast<size_t>(j)] - away);
        }
    }

    for (int i = 0; i < n; ++i) {
        if (!slot[static_cast<size_t>(i)]) continue;
        Vector3 p = at[static_cast<size_t>(i)];
        if (Vector3::distance(hero, p) < 1.0f) {
            p = p - normalizeOrZero(ground(hero - p)) * dt;
            place(i, p);
        }
        if (p.z < hero.z) place(i, Vector3(p.x, p.y, hero.z));
    }
}

}  // namespace Trovek

ENGINE_KIND(Trovek::GameBattleManager);
