#pragma once
// Steers the particles of a boomerang emitter: out along the projectile's direction (kept
// level), a stop at `rangeMove`, then back to the owner fighter, killed on arrival. Leg
// length and stop time are read on the original root's stats. Registered with the
// dispatcher on this object when first active: a birth step and a per-frame step.
//
// A stop of zero length still runs the return step of the projectile's boomerang behaviour,
// and a particle whose owner is gone is killed. The return aims at the owner in the
// particles' own space, also for an emitter simulating in local space.

#include <memory>

#include "combat/projectiles/BoomerangData.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleClientData.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/scene/Component.h"

class CombatRoot;

class EH_Boomerang : public engine::Component {
public:
    // Kept per particle under "BoomerangMove".
    struct BoomerangMovedData final : engine::ParticleClientData {
        float distance = 0;   // travelled on the current leg
        float timeStop = 0;   // seconds of stop left
        int countMode = 0;
        bool back = false;    // the outbound leg is over
        engine::Vector3 cacheSpeed;  // velocity at the turn
    };

    engine::Particle workParticle;
    // Shared with the travel type that installed the handler.
    std::shared_ptr<BoomerangData> data = std::make_shared<BoomerangData>();
    engine::Ref<::CombatRoot> CombatRoot;
    engine::Vector3 offset;
    engine::Signal<const engine::ParticleEventInfo&> OnReachTarget;

    void Birth(const engine::ParticleEventInfo& info);
    void UpdateMove(const engine::ParticleEventInfo& info);
    void MoveToTarget(const engine::ParticleEventInfo& info);

    void onCreate() override;

    static void describe(engine::FieldList<EH_Boomerang>& f);

private:
    // Every BoomerangBehaviour on the particle's attached objects and their descendants.
    template <class F>
    void ForEachBehaviour(const engine::ParticleEventInfo& info, F&& f);
};
