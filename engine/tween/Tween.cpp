/*
 * Configures a tween and moves it along its time line. Everything that advances it, complete()
 * included, passes through goTo, which takes an absolute position, waits out the delay, reads
 * start values once, splits the time into loop and progress, and hands those to the subclass's
 * apply. User callbacks can kill the tween at nearly every stage, so its state is checked again
 * after them. Losing the target ends it through endQuietly, without callbacks, while a normal end
 * goes through finish.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Tween::Tween(float duration) : duration_(duration > 0.0f ? duration : 0.0f), createdFrame_(World::current().time().frameCount) {}

Tween& Tween::ease(Ease value) {
    ease_ = value;
    // The last ease() call wins; a curve set earlier is kept but no longer used.
    useCurve_ = false;
    return *this;
}
Tween& Tween::ease(AnimationCurve curve) {
    curve_ = std::move(curve);
    useCurve_ = true;
    return *this;
}
Tween& Tween::overshoot(float value) {
    overshoot_ = value;
    return *this;
}
Tween& Tween::delay(float seconds) {
    delay_ = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
Tween& Tween::loops(int count, LoopType type) {
    loops_ = count == -1 ? -1 : (count < 1 ? 1 : count);
    loopType_ = type;
    return *this;
}
Tween& Tween::timeBase(TimeBase base) {
    timeBase_ = base == TimeBase::Wall ? TimeBase::Real : base;
    return *this;
}
Tween& Tween::update(TweenUpdate phase) {
    update_ = phase;
    return *this;
}
Tween& Tween::id(long long value) {
    id_ = value;
    return *this;
}
Tween& Tween::id(std::string value) {
    id_ = std::move(value);
    return *this;
}
Tween& Tween::id(const Object& value) {
    id_ = value.objectId();
    addKey(value.objectId());
    return *this;
}
Tween& Tween::target(const Object* value) {
    target_.reset(const_cast<Object*>(value));
    const auto* c = dynamic_cast<const Component*>(value);
    // The owner is filed as well, so a search by scene object finds tweens made for its
    // components.
    targetOwner_ = c ? c->sceneObject().objectId() : ObjectId{};
    if (target_.wasSet()) addKey(target_.objectId());
    if (targetOwner_.index != 0) addKey(targetOwner_);
    return *this;
}

void Tween::addKey(ObjectId key) {
    for (Tween* t = this; t; t = t->parent_) {
        // Stopping here is enough: adopt copies a child's keys upwards, so the sequences above
        // already have this one.
        if (std::find(t->keys_.begin(), t->keys_.end(), key) != t->keys_.end()) return;
        t->keys_.push_back(key);
        // Outside the system's list only keys_ is updated.
        if (t->system_) t->system_->file(*t, key);
    }
}
Tween& Tween::speedBased(bool value) {
    speedBased_ = value;
    return *this;
}
Tween& Tween::relative(bool value) {
    relative_ = value;
    return *this;
}
Tween& Tween::onStart(std::function<void()> f) {
    onStart_ = std::move(f);
    return *this;
}
Tween& Tween::onStep(std::function<void()> f) {
    onStep_ = std::move(f);
    return *this;
}
Tween& Tween::onLoop(std::function<void()> f) {
    onLoop_ = std::move(f);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> f) {
    onComplete_ = std::move(f);
    return *this;
}
Tween& Tween::onKill(std::function<void()> f) {
    onKill_ = std::move(f);
    return *this;
}

bool Tween::hasTarget(ObjectId object) const {
    if (!target_.wasSet()) return false;
    if (target_.objectId() == object) return true;
    // A scene object stands for the tweens of its live components.
    return targetOwner_.index != 0 && targetOwner_ == object && target_.get() != nullptr;
}

float Tween::fullDuration() const {
    if (loops_ < 0) return std::numeric_limits<float>::max();
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
    return delay_ + duration_ * static_cast<float>(loops_);
}

float Tween::easeOf(float t) const { return useCurve_ ? curve_.evaluate(t) : Easing::evaluate(ease_, t, overshoot_); }

void Tween::call(const std::function<void()>& f) {
    if (f) World::current().guarded("tween callback", f);
}

void Tween::kill(bool completeFirst) {
    if (!isActive()) return;
    if (completeFirst) complete();
    if (killed_) return;
    killed_ = true;
    call(onKill_);
}

void Tween::complete() {
    if (!isActive()) return;
    // Infinity lies past every delay and total, so one step does the start, the end value and the
    // callbacks.
    goTo(std::numeric_limits<double>::infinity());
}

void Tween::finish() {
    // Set before the callbacks, so kill() or complete() called from onComplete returns at once.
    completed_ = true;
    call(onComplete_);
    if (!killed_) call(onKill_);
}

void Tween::goTo(double position) {
    if (!isActive()) return;
    position_ = position < 0.0 ? 0.0 : position;
    // The position is stored during the delay, but the target is neither read nor checked.
    if (position_ < delay_) return;
    if (lost()) {
        endQuietly();
        return;
    }
    if (!started_) {
        started_ = true;
        lastLoop_ = 0;
        // Must precede the timing below, since a speed-based tween only gets its duration_ here.
        startup();
        call(onStart_);
        if (!isActive()) return;
    }
    const double local = position_ - delay_;
    const double total = loops_ < 0 ? std::numeric_limits<double>::infinity() : double(duration_) * loops_;
    const bool endless = loops_ < 0;
    int loop;
    float t;
    bool done = false;
    // Avoids dividing by zero; even an endless tween then finishes after a single step.
    if (duration_ <= 0.0f) {
        loop = endless ? 0 : loops_ - 1;
        t = 1.0f;
        done = true;
    } else if (local >= total || std::isinf(local)) {
        // An endless tween asked to complete ends at the end of its current loop.
        loop = endless ? (lastLoop_ < 0 ? 0 : lastLoop_) : loops_ - 1;
        t = 1.0f;
        done = true;
    } else {
        // With delay 0.5 and duration 2, position 5 gives local 4.5, so loop 2 and t = 0.25.
        loop = static_cast<int>(std::floor(local / duration_));
        t = static_cast<float>((local - double(loop) * duration_) / duration_);
    }
    if (lastLoop_ >= 0 && loop > lastLoop_) {
        // Loops passed over since the last step end at their end value before the next.
        apply(loopType_ == LoopType::Yoyo && (lastLoop_ % 2 == 1) ? 0.0f : 1.0f, lastLoop_);
        const int crossed = loop - lastLoop_;
        completedLoops_ = loop;
        rewind();
        // One call per loop passed, so a long frame going from loop 0 to 2 calls it twice. The
        // final loop does not count here, because its end keeps loop at loops_ - 1: three loops
        // give two calls.
        for (int i = 0; i < crossed && isActive(); ++i) call(onLoop_);
        if (!isActive()) return;
    }
    lastLoop_ = loop;
    const bool back = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    // A Yoyo tween with an even number of loops therefore finishes on its start value.
    apply(back ? 1.0f - t : t, loop);
    // apply can run callbacks that destroy a target, so this is checked again before onStep.
    if (lost()) {
        endQuietly();
        return;
    }
    if (!isActive()) return;
    call(onStep_);
    if (done && isActive()) {
        completedLoops_ = endless ? completedLoops_ + 1 : loops_;
        finish();
    }
}

}  // namespace engine
