/*
 * Plays a skeleton's animation state and turns it into a list of posed tracks. Each frame onUpdate
 * picks the clock and update scales the delta and advances the state; the late update then runs
 * apply, which rebuilds the pose from scratch.
 */
#include "engine/skeleton2d/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace engine {

void SkeletonAnimation::skeletonData(SkeletonData* value) {
    data_.reset(value);
    state_.data(value);
}

bool SkeletonAnimation::setSkin(std::string_view name) {
    SkeletonData* d = data_.get();
    if (!d || !d->hasSkin(name)) {
        Log::error("Skin not found: " + std::string(name));
        return false;
    }
    skin_ = std::string(name);
    return true;
}

void SkeletonAnimation::onAfterLoad() {
    state_.data(data_.get());
    // Without skeleton data the configured skin is kept unchecked, whereas setSkin refuses any
    // name in that case.
    if (SkeletonData* d = data_.get(); d && !d->hasSkin(skin_)) {
        Log::error("Skin not found: " + skin_);
        skin_ = SkeletonData::DefaultSkin;
    }
}

void SkeletonAnimation::update(float delta) {
    state_.data(data_.get());
    state_.update(delta * timeScale);
}

void SkeletonAnimation::apply() {
    pose_.clear();
    for (int track : state_.tracks()) {
        TrackEntry* e = state_.getCurrent(track);
        // A track with a negative time, say -0.2, adds no entry until its time reaches 0.
        if (!e || e->isEmpty() || e->trackTime() < 0.0f) continue;
        pose_.push_back({track, e->animationName(), e->animationTime()});
    }
    ++applies_;
}

void SkeletonAnimation::applyNow() {
    update(0.0f);
    apply();
}

void SkeletonAnimation::onUpdate() { update(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
