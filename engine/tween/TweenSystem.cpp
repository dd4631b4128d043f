#include "engine/tween/TweenSystem.h"

namespace engine {

int TweenSystem::activeCount() const {
    int n = 0;
    for (const auto& t : tweens_) n += t->isActive() && !t->inSequence();
    return n;
}

template <class F>
int TweenSystem::each(F&& match, bool completeFirst, bool killAfter) {
    ++iterating_;
    int n = 0;
    // Callbacks may make new tweens; those are not matched by this call.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!tweens_[i]->isActive() || tweens_[i]->inSequence() || !match(*tweens_[i])) continue;
        auto t = tweens_[i];  // a callback may drop it
        ++n;
        if (killAfter) t->kill(completeFirst);
        else t->complete();
    }
    --iterating_;
    compact();
    return n;
}

int TweenSystem::kill(ObjectId object, bool completeFirst) {
    const TweenId asId = object;
    return each([&](const Tween& t) { return t.hasTarget(object) || t.idValue() == asId; }, completeFirst, true);
}

int TweenSystem::kill(const TweenId& id, bool completeFirst) {
    if (std::holds_alternative<std::monostate>(id)) return 0;
    if (auto* o = std::get_if<ObjectId>(&id)) return kill(*o, completeFirst);
    return each([&](const Tween& t) { return t.idValue() == id; }, completeFirst, true);
}

int TweenSystem::complete(ObjectId object) {
    const TweenId asId = object;
    return each([&](const Tween& t) { return t.hasTarget(object) || t.idValue() == asId; }, true, false);
}

int TweenSystem::complete(const TweenId& id) {
    if (std::holds_alternative<std::monostate>(id)) return 0;
    if (auto* o = std::get_if<ObjectId>(&id)) return complete(*o);
    return each([&](const Tween& t) { return t.idValue() == id; }, true, false);
}

void TweenSystem::killAll(bool completeFirst) {
    each([](const Tween&) { return true; }, completeFirst, true);
}

bool TweenSystem::isTweening(ObjectId object) const {
    const TweenId asId = object;
    for (const auto& t : tweens_)
        if (t->isActive() && !t->inSequence() && (t->hasTarget(object) || t->idValue() == asId)) return true;
    return false;
}

void TweenSystem::tick(TweenUpdate phase) {
    const TimeState& time = World::current().time();
    ++iterating_;
    const size_t count = tweens_.size();  // tweens made now start next frame anyway
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (!t->isPlaying() || t->inSequence() || t->updatePhase() != phase) continue;
        if (t->createdFrame() >= time.frameCount) continue;
        const float dt = t->timeBase() == TimeBase::Game ? time.deltaTime : time.unscaledDeltaTime;
        auto keep = tweens_[i];  // a callback may kill every tween
        t->goTo(t->position_ + dt);
    }
    --iterating_;
    compact();
}

void TweenSystem::compact() {
    if (iterating_ > 0) return;
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->isActive() || t->inSequence(); });
}

void TweenSystem::onPhase(FramePhase phase) {
    if (phase == FramePhase::Update) tick(TweenUpdate::Normal);
    else if (phase == FramePhase::LateUpdate) tick(TweenUpdate::Late);
}

}  // namespace engine
