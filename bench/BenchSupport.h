#pragma once
// What the battle benchmarks share: the median of a run's frame times, and the heavier
// volleys that fill the air with projectiles. (World::reset empties the process-wide fighter
// and combat pools before a run.)

#include <algorithm>
#include <vector>

#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/nodes/EffectItem.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "combat/projectiles/TravelProjectileTarget.h"
#include "engine/assets/AssetDatabase.h"

namespace bench_support {

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The content's three weapons fire `volley` projectiles every 0.25 s and pierce every enemy
// they pass, so they end by lifetime or by leaving the field; without `numbers` hits show no
// damage texts. Returns the longest projectile lifetime.
inline float heavierVolleys(float volley, bool numbers) {
    if (!numbers)
        for (const char* id : {"PhysicalDamage", "ArcaneDamage", "EnemyHit"})
            if (auto* effect = engine::AssetDatabase::current().find<EffectItem>(id)) effect->showText = false;
    float lifetime = 0;
    for (const char* id : {"CrossbowBolt", "ArcaneMissiles", "SpinningBlade"}) {
        auto* item = engine::AssetDatabase::current().find<AbilityItem>(id);
        if (!item || !item->abilityType) continue;
        ActiveAbilitySetup& setup = *item->abilityType;
        setup.coolDown = RPGValue(0.25);
        auto* kind = dynamic_cast<ProjectileAbilityController*>(setup.abilityTypeInfo.get());
        if (!kind) continue;
        for (Burst& burst : kind->data->spawnConfigure.burst) burst.m_Count = engine::MinMaxCurve(volley);
        kind->data->projectileComponents.clear();
        if (auto* homing = dynamic_cast<TravelProjectileTarget*>(kind->data->travelType.get())) homing->matchCountTarget = false;
        lifetime = std::max(lifetime, static_cast<float>(kind->data->projectileLifeTime.constantValue));
    }
    return lifetime;
}

}  // namespace bench_support
