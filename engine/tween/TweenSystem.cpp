/*
 * Owns the world's tweens, advances them in their frame phase, and kills or completes them by
 * object, by id or all together. The list tweens_ shares ownership, while byKey_ holds raw
 * pointers to the same tweens, so both must change together. Each walk that runs callbacks raises
 * iterating_, and compact removes nothing until the count is back at zero.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {

TweenSystem::~TweenSystem() {
    // Tweens kept by handles outlive the world's systems.
    for (auto& t : tweens_) t->system_ = nullptr;
}

void TweenSystem::file(Tween& tween, ObjectId key) { byKey_[keyOf(key)].push_back(&tween); }

void TweenSystem::unfile(Tween& tween) {
    tween.system_ = nullptr;
    for (ObjectId key : tween.keys_) {
        auto it = byKey_.find(keyOf(key));
        if (it == byKey_.end()) continue;
        auto& list = it->second;
        // Overwriting the entry with the last one avoids shifting the rest. This loses the order
        // of the list, which is why eachOf sorts by serial_.
        if (auto at = std::find(list.begin(), list.end(), &tween); at != list.end()) {
            *at = list.back();
            list.pop_back();
        }
        if (list.empty()) byKey_.erase(it);
    }
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (const auto& t : tweens_) n += t->isActive() && !t->inSequence();
    return n;
}

template <class F>
int TweenSystem::visit(std::vector<std::shared_ptr<Tween>>& found, F&& match, bool completeFirst, bool killAfter) {
    // A count and not a flag, because a callback may kill or complete other tweens and so start a
    // walk inside this one.
    ++iterating_;
    int n = 0;
    for (auto& t : found) {  // held: a callback may drop any of them
        // Tested at each tween's turn and not when the list was copied, since an earlier callback
        // may have ended this one or put it in a sequence.
        if (!t->isActive() || t->inSequence() || !match(*t)) continue;
        ++n;
        if (killAfter) t->kill(completeFirst);
        else t->complete();
    }
    --iterating_;
    // The ended tweens leave the list at the next tick: a kill costs only its own tweens.
    return n;
}

template <class F>
int TweenSystem::each(F&& match, bool completeFirst, bool killAfter) {
    // Callbacks may make new tweens; those are not matched by this call.
    std::vector<std::shared_ptr<Tween>> all = tweens_;
    return visit(all, match, completeFirst, killAfter);
}

template <class F>
int TweenSystem::eachOf(ObjectId key, F&& match, bool completeFirst, bool killAfter) {
    auto it = byKey_.find(keyOf(key));
    if (it == byKey_.end()) return 0;
    // Callbacks may file or unfile tweens under this key, so the walk uses its own copy with
    // shared ownership.
    std::vector<std::shared_ptr<Tween>> found;
    found.reserve(it->second.size());
    for (Tween* t : it->second) found.push_back(t->shared_from_this());
    // In creation order, as a walk over the whole list would meet them.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->serial_ < b->serial_; });
    return visit(found, match, completeFirst, killAfter);
}

int TweenSystem::kill(ObjectId object, bool completeFirst) {
    const TweenId asId = object;
    // An object counts as a match either as the tween's target or as its id.
    return eachOf(object, [&](const Tween& t) { return t.hasTarget(object) || t.idValue() == asId; }, completeFirst, true);
}

int TweenSystem::kill(const TweenId& id, bool completeFirst) {
    // Two empty ids compare equal, so without this test an unset id would match every tween that
    // has none.
    if (std::holds_alternative<std::monostate>(id)) return 0;
    if (auto* o = std::get_if<ObjectId>(&id)) return kill(*o, completeFirst);
    return each([&](const Tween& t) { return t.idValue() == id; }, completeFirst, true);
}

int TweenSystem::complete(ObjectId object) {
    const TweenId asId = object;
    return eachOf(object, [&](const Tween& t) { return t.hasTarget(object) || t.idValue() == asId; }, true, false);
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
    auto it = byKey_.find(keyOf(object));
    if (it == byKey_.end()) return false;
    for (const Tween* t : it->second)
        if (t->isActive() && !t->inSequence() && (t->hasTarget(object) || t->idValue() == asId)) return true;
    return false;
}

void TweenSystem::tick(TweenUpdate phase) {
    const TimeState& time = World::current().time();
    ++iterating_;
    const size_t count = tweens_.size();  // tweens made now start next frame anyway
    for (size_t i = 0; i < count; ++i) {
        // Reached by index because a callback in goTo may make a tween, and the growing vector
        // would invalidate iterators.
        Tween* t = tweens_[i].get();
        if (!t->isPlaying() || t->inSequence() || t->updatePhase() != phase) continue;
        // A tween made in frame 100 first moves in frame 101, even if its phase comes later in
        // frame 100.
        if (t->createdFrame() >= time.frameCount) continue;
        const float dt = t->timeBase() == TimeBase::Game ? time.deltaTime : time.unscaledDeltaTime;
        // No hold needed: the list keeps every tween until the compaction after the walk.
        t->goTo(t->position_ + dt);
    }
    --iterating_;
    compact();
}

void TweenSystem::compact() {
    if (iterating_ > 0) return;
    std::erase_if(tweens_, [this](const std::shared_ptr<Tween>& t) {
        // A tween taken into a sequence leaves the list too, although it is still active.
        if (t->isActive() && !t->inSequence()) return false;
        // Must come before the erase, which may free the tween and leave byKey_ with a dangling
        // pointer.
        unfile(*t);
        return true;
    });
}

void TweenSystem::onPhase(FramePhase phase) {
    if (phase == FramePhase::Update) tick(TweenUpdate::Normal);
    else if (phase == FramePhase::LateUpdate) tick(TweenUpdate::Late);
}

}  // namespace engine
