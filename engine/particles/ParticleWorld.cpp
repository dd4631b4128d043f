#include "engine/particles/ParticleWorld.h"

#include <algorithm>

#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleWorld::onPhase(FramePhase phase) {
    if (phase == FramePhase::Particles) step();
}

void ParticleWorld::add(ParticleSystem& s) {
    s.resting_ = false;
    std::erase(resting_, &s);
    auto at = std::lower_bound(systems_.begin(), systems_.end(), &s,
                               [](const ParticleSystem* a, const ParticleSystem* b) { return a->creationOrder() < b->creationOrder(); });
    if (at != systems_.end() && *at == &s) return;
    systems_.insert(at, &s);
}

void ParticleWorld::remove(ParticleSystem& s) {
    s.resting_ = false;
    std::erase(resting_, &s);
    auto it = std::find(systems_.begin(), systems_.end(), &s);
    if (it != systems_.end()) systems_.erase(it);
}

void ParticleWorld::rest(ParticleSystem& s) {
    auto it = std::find(systems_.begin(), systems_.end(), &s);
    if (it == systems_.end()) return;
    systems_.erase(it);
    resting_.push_back(&s);
    s.resting_ = true;
}

void ParticleWorld::wake(ParticleSystem& s) {
    if (!s.resting_) return;
    add(s);
    // Its turn in the running step is yet to come when it was made after the one stepping.
    if (!turns_) return;
    std::vector<Turn>& turns = *turns_;
    const uint64_t order = s.creationOrder();
    if (turn_ >= turns.size() || order <= turns[turn_].order) return;
    auto at = std::upper_bound(turns.begin() + static_cast<std::ptrdiff_t>(turn_) + 1, turns.end(), order,
                               [](uint64_t o, const Turn& t) { return o < t.order; });
    turns.insert(at, Turn{Ref<ParticleSystem>(&s), order});
}

[[gnu::noinline]] void ParticleWorld::wakeResting() {
    dispatcherChangesSeen_ = ParticleDispatcherChanges::count;
    const std::vector<ParticleSystem*> waking = std::move(resting_);
    resting_.clear();
    for (ParticleSystem* s : waking) {
        s->resting_ = true;  // wake() takes only resting ones
        wake(*s);
    }
}

// Asked after every emitter's step: the test stays inline, the waking out of line.
inline void ParticleWorld::wakeIfDispatchersChanged() {
    if (ParticleDispatcherChanges::count != dispatcherChangesSeen_) [[unlikely]]
        wakeResting();
}

void ParticleWorld::step() {
    wakeIfDispatchersChanged();
    // Handlers may enable, disable or destroy emitters; work on handles taken now, in a list
    // kept between frames (a step run from a handler takes a fresh one).
    std::vector<Turn> now = std::move(scratch_);
    now.clear();
    for (ParticleSystem* s : systems_) now.push_back(Turn{Ref<ParticleSystem>(s), s->creationOrder()});
    std::vector<Turn>* const outerTurns = turns_;
    const size_t outerTurn = turn_;
    turns_ = &now;
    const float scaled = Time::deltaTime(), real = Time::unscaledDeltaTime();
    for (turn_ = 0; turn_ < now.size(); ++turn_) {
        ParticleSystem* s = now[turn_].system.get();
        if (!s || !s->isActiveAndEnabled()) continue;
        // Its step would do nothing: not made, nor its time worked out, until it has work.
        if (s->restsIdle()) {
            rest(*s);
            continue;
        }
        const float dt = (s->main.useUnscaledTime ? real : scaled) * std::max(0.0f, s->main.simulationSpeed);
        World::current().guarded("particle step", [&] { s->simulate(dt); });
        wakeIfDispatchersChanged();
    }
    turns_ = outerTurns;
    turn_ = outerTurn;
    now.clear();
    scratch_ = std::move(now);
}

}  // namespace engine
