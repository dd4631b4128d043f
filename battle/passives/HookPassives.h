#pragma once
// Battle passives that watch their owner's lethal hits through the owner's change filter
// (multicast; the filter added last decides). They react to "Health" only: a shield used up
// (brought to exactly 0) is not a death.
//
// SpawnEnemyOnDeath: the dying enemy splits into countEnemy enemies that jump 1 unit away
//   (the first along a random flat direction, every later one the opposite way, so they share a
//   point) in 0.3 s of game time. They are counted into the running wave at once and announced
//   like spawned ones, so the wave still ends, and only once they die.
// EnemyReborn: the enemy comes back once, 4 s of game time after its death, counted in the wave
//   meanwhile. The rebirth runs on the wave runner so it outlives the enemy's object.
// RebornSkill: on every lethal hit, with percentReborn% chance (the draw includes 0 and 1), the
//   hit is cancelled and the owner heals its maximum health.
// The jumps and the rebirth belong to the battle scene: they stop when it goes.

#include <memory>

#include "combat/abilities/PassiveAbility.h"
#include "data/stats/RPGValue.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

class AttributeInstance;
class Character;
class CharacterItem;
class StatHolder;

namespace engine {
class ObjectTemplate;
}

namespace Trovek {
// The owner's stat container through the ability; null when it is gone.
StatHolder* PassiveOwnerStats(IPassiveAbility& passive);
}  // namespace Trovek

class SpawnEnemyOnDeath : public PassiveAbility<SpawnEnemyOnDeath> {
public:
    int countEnemy = 0;
    engine::Ref<CharacterItem> enemyData;
    engine::Ref<engine::ObjectTemplate> projectile;
    engine::Ref<engine::ObjectTemplate> impact;

    void OnEnable() override;
    void OnDisable() override;
    void DeepCopy(SpawnEnemyOnDeath& prototype) override;
    float OnEarlyModifyValue(AttributeInstance& attribute, double change);
    static void describe(engine::FieldList<SpawnEnemyOnDeath>& f);

private:
    engine::Ref<StatHolder> hooked_;
};

class EnemyReborn : public PassiveAbility<EnemyReborn> {
public:
    engine::Ref<engine::ObjectTemplate> vfxReborn;
    engine::Vector3 cachePosDeath;

    void OnEnable() override;
    void OnDisable() override;
    void DeepCopy(EnemyReborn& prototype) override;
    float OnEarlyModifyValue(AttributeInstance& attribute, double change);
    static void describe(engine::FieldList<EnemyReborn>& f);

private:
    engine::Ref<StatHolder> hooked_;
    bool reborn_ = false;
};

class RebornSkill : public PassiveAbility<RebornSkill> {
public:
    // In percent.
    RPGValue percentReborn;

    void OnEnable() override;
    void OnDisable() override;
    void DeepCopy(RebornSkill& prototype) override;
    float OnEarlyModifyValue(AttributeInstance& attribute, double change);
    static void describe(engine::FieldList<RebornSkill>& f);

private:
    engine::Ref<StatHolder> hooked_;
};
