#include "engine/particles/ParticleWorld.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleWorld::onPhase(FramePhase phase) {
    if (phase == FramePhase::Particles) step();
}

void ParticleWorld::add(ParticleSystem& s) {
    auto at = std::lower_bound(systems_.begin(), systems_.end(), &s,
                               [](const ParticleSystem* a, const ParticleSystem* b) { return a->creationOrder() < b->creationOrder(); });
    if (at != systems_.end() && *at == &s) return;
    systems_.insert(at, &s);
}

void ParticleWorld::remove(ParticleSystem& s) {
    auto it = std::find(systems_.begin(), systems_.end(), &s);
    if (it != systems_.end()) systems_.erase(it);
}

void ParticleWorld::step() {
    // Handlers may enable, disable or destroy emitters; work on handles taken now, in a list
    // kept between frames (a step run from a handler takes a fresh one).
    std::vector<Ref<ParticleSystem>> now = std::move(scratch_);
    now.assign(systems_.begin(), systems_.end());
    const float scaled = Time::deltaTime(), real = Time::unscaledDeltaTime();
    for (const Ref<ParticleSystem>& r : now) {
        ParticleSystem* s = r.get();
        if (!s || !s->isActiveAndEnabled()) continue;
        // Its step would do nothing: not made, nor its time worked out.
        if (s->restsIdle()) continue;
        const float dt = (s->main.useUnscaledTime ? real : scaled) * std::max(0.0f, s->main.simulationSpeed);
        World::current().guarded("particle step", [&] { s->simulate(dt); });
    }
    now.clear();
    scratch_ = std::move(now);
}

}  // namespace engine
