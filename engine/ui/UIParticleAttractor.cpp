/*
 * Each frame copies the emitter's particles into buffer_, moves those that are due towards one
 * shared aim point, writes them back and then signals the arrivals. The aim is first brought into
 * the space the particle positions are kept in.
 */
#include "engine/ui/UIParticleAttractor.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/UIParticle.h"

namespace engine {

void UIParticleAttractor::onUpdate() {
    Transform* goal = target.get();
    ParticleSystem* system = getComponent<ParticleSystem>();
    if (!goal || !system || !system->isActiveAndEnabled()) return;
    // The step the emitter takes in this frame's particle phase.
    const float dt = (system->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) *
                     std::max(0.0f, system->main.simulationSpeed);
    if (dt <= 0.0f) return;
    Vector3 aim = goal->position();
    if (const UIParticle* renderer = getComponent<UIParticle>()) {
        if (renderer->scale == 0.0f) return;
        aim = renderer->toSimulation(aim);
    } else if (system->main.simulationSpace == SimulationSpace::Local) {
        aim = transform().inverseTransformPoint(aim);
    }

    const int count = system->getParticles(buffer_);
    // A negative duration counts as 0, so a particle then arrives in the first step that pulls it.
    const float end = delay + std::max(0.0f, duration);
    int arrived = 0;
    for (int i = 0; i < count; ++i) {
        Particle& p = buffer_[static_cast<size_t>(i)];
        if (!p.alive()) continue;
        const float before = p.age();
        const float after = before + dt;
        if (after < delay) continue;
        const float start = std::max(before, delay);
        // The share of the remaining time this step covers, applied to the remaining distance.
        // With delay 0, duration 0.5 and dt 0.1, age 0.3 gives 0.1 / 0.2, half the way left; age
        // 0.4 gives 1 and arrives.
        const float fraction = end > start ? (after - start) / (end - start) : 1.0f;
        p.velocity = Vector3::zero();
        if (fraction >= 1.0f) {
            p.position = aim;
            p.remainingLifetime = 0.0f;
            ++arrived;
        } else {
            p.position = p.position + (aim - p.position) * fraction;
        }
    }
    system->setParticles(buffer_, count);
    // Handlers may destroy this object; count first, then call on a handle.
    attracted_ += arrived;
    // The handle turns false once a handler destroys this component, which ends the loop before
    // onAttracted is touched again.
    const Ref<UIParticleAttractor> self(this);
    for (int i = 0; i < arrived && self; ++i) onAttracted.invoke();
}

}  // namespace engine
