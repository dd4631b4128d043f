/*
 * Sends particles to a destination and reports each arrival, or once that none came. onCreate ties
 * the attractor to OnReachTarget and to the target object, which Play then moves. playing_ and
 * reached_ carry the state from Play through the arrivals to onDisable, where missed decides
 * whether to report.
 */
#include "home/AttractorParticle.h"

#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UIParticleAttractor.h"

void AttractorParticle::onCreate() {
    engine::ParticleSystem* emitter = ps.get();
    engine::UIParticleAttractor* attractor = emitter ? emitter->getComponent<engine::UIParticleAttractor>() : nullptr;
    // Play still works without an attractor, but with no arrivals counted, disabling the effect
    // then runs onMissedAction.
    if (!attractor) {
        engine::Log::warning("AttractorParticle \"" + sceneObject().name() + "\": no attractor on its emitter; nothing arrives");
        return;
    }
    // A handler added twice would count each particle twice and run the callback twice.
    if (!attractor->onAttracted.contains(this, &AttractorParticle::OnReachTarget))
        attractor->onAttracted.add(this, &AttractorParticle::OnReachTarget);
    if (target) attractor->target = &target->transform();
}

void AttractorParticle::Play(engine::SceneObject& destination, std::function<void()> callback) {
    Play(destination.transform().position(), std::move(callback));
}

void AttractorParticle::Play(const engine::Vector3& position, std::function<void()> callback) {
    if (engine::SceneObject* goal = target.get()) goal->transform().position(position);
    // Callback and counter are set before the emitter starts, so arrivals are counted from zero
    // for this Play. onMissedAction is left as its owner set it.
    onHomingAction = std::move(callback);
    playing_ = true;
    reached_ = 0;
    if (engine::ParticleSystem* emitter = ps.get()) emitter->play();
}

void AttractorParticle::SetIcon(engine::Sprite* sprite) {
    engine::ParticleSystem* emitter = ps.get();
    if (engine::UIParticle* renderer = emitter ? emitter->getComponent<engine::UIParticle>() : nullptr)
        renderer->setSprite(0, sprite);
}

void AttractorParticle::OnReachTarget() {
    // Counted before the callback runs, so a callback that must act once can test for reached()
    // being 1.
    ++reached_;
    if (onHomingAction) onHomingAction();
}

void AttractorParticle::onDisable() { missed(); }

void AttractorParticle::missed() {
    // Arrivals do not clear playing_, so the counter is what tells a finished flight from a missed
    // one.
    const bool waiting = playing_ && reached_ == 0;
    playing_ = false;
    if (!waiting || !onMissedAction) return;
    // Taken out of the member before the call, so it runs once and the action may set a new
    // onMissedAction.
    const std::function<void()> action = std::move(onMissedAction);
    onMissedAction = nullptr;
    action();
}

void AttractorParticle::describe(engine::FieldList<AttractorParticle>& f) {
    f.field("target", &AttractorParticle::target);
    f.field("ps", &AttractorParticle::ps);
}

ENGINE_KIND(AttractorParticle);
