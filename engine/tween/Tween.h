#pragma once
// One tween: a change over time with a delay, an ease, loops and callbacks, driven by the
// tween system (TweenSystem) or by the sequence it was put in. Tweens are made by the
// functions of Tweens (Tweens.h) and configured in a chain:
//   TweenHandle h = Tweens::localMove(t, {0, 1, 0}, 0.4f).ease(Ease::OutExpo).onComplete(done);
// The reference a factory returns is for configuring at once; a finished tween is freed,
// so keep a TweenHandle to reach it later.
//
// Timing: a tween made during frame N takes its first time step in frame N + 1. Its clock
// is game time (scaled) or real time; it is stepped in the frame's per-frame phase (after
// the per-frame steps) or in the late phase (after the after-all-updates steps). The start
// value is read when the delay has run out, so a tween starts from wherever its target is
// then. The last step of a finite tween sets the end value exactly.
//
// Targets: a tween made for an engine object (transform, graphic, canvas group...) holds it
// by handle. When the object is destroyed the tween ends quietly: no value is written and
// no callback runs. The same holds for a sequence holding such a tween.
//
// Callbacks (start, every step, each loop, completion, kill) run inside the frame's tween
// phase; an exception thrown by one is logged and the tween goes on.

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class TweenUpdate { Normal, Late };
enum class LoopType { Restart, Yoyo };

// An id to find tweens by: none, a number, a text or an engine object.
using TweenId = std::variant<std::monostate, long long, std::string, ObjectId>;

class Sequence;
class TweenSystem;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- Configuration ----
    Tween& ease(Ease value);
    Tween& ease(AnimationCurve curve);
    Tween& overshoot(float value);
    Tween& delay(float seconds);
    // count −1 loops for ever; values below 1 (other than −1) mean once.
    Tween& loops(int count, LoopType type = LoopType::Restart);
    // Game (scaled) or real time; a wall-clock base counts as real time.
    Tween& timeBase(TimeBase base);
    Tween& unscaled(bool value = true) { return timeBase(value ? TimeBase::Real : TimeBase::Game); }
    Tween& update(TweenUpdate phase);
    Tween& id(long long value);
    Tween& id(std::string value);
    Tween& id(const Object& value);
    // The object this tween belongs to: kill by target finds it; its destruction ends it.
    Tween& target(const Object* value);
    // The duration given is a speed (units per second); the duration follows from the
    // distance once the start value is known.
    Tween& speedBased(bool value = true);
    // The end value is an offset from the start value.
    Tween& relative(bool value = true);

    Tween& onStart(std::function<void()> f);
    Tween& onStep(std::function<void()> f);
    Tween& onLoop(std::function<void()> f);
    Tween& onComplete(std::function<void()> f);
    Tween& onKill(std::function<void()> f);

    // ---- Control ----
    // Stops the tween where it is (complete: jumps to the end first, with its callbacks).
    void kill(bool complete = false);
    // Jumps to the end: end value, remaining sequence callbacks, completion callback. An
    // endless tween ends at the end of its current loop.
    void complete();
    void pause() { playing_ = false; }
    void play() { playing_ = true; }

    // ---- State ----
    bool isActive() const { return !killed_ && !completed_; }
    bool isPlaying() const { return isActive() && playing_; }
    bool isComplete() const { return completed_; }
    bool started() const { return started_; }
    bool inSequence() const { return parent_ != nullptr; }
    // Seconds since the first step, delay included.
    float elapsed() const { return static_cast<float>(position_); }
    // One loop, without the delay (speed-based tweens know it once started).
    float duration() const { return duration_; }
    // Delay plus every loop; a large number for endless tweens.
    float fullDuration() const;
    int completedLoops() const { return completedLoops_; }
    const TweenId& idValue() const { return id_; }
    ObjectId targetId() const { return target_.objectId(); }
    TimeBase timeBase() const { return timeBase_; }
    TweenUpdate updatePhase() const { return update_; }
    // Whether this tween (or, for a sequence, one inside it) belongs to the object.
    virtual bool hasTarget(ObjectId object) const;

    // ---- Driving (the system and sequences) ----
    // Moves to this many seconds from the first step, delay included, applying values and
    // running callbacks on the way. Nothing happens before the delay has run out.
    void goTo(double position);
    int createdFrame() const { return createdFrame_; }

protected:
    explicit Tween(float duration);
    float easeOf(float t) const;
    bool targetLost() const { return target_.wasSet() && !target_.get(); }
    // Reads start values; a speed-based tween sets its duration here.
    virtual void startup() {}
    // Applies progress t (0..1, before easing) of loop `loop` (0-based). Yoyo loops are
    // already reversed when this is called.
    virtual void apply(float t, int loop) = 0;
    // True when something this tween drives has gone (a sequence asks its children).
    virtual bool lost() const { return targetLost(); }
    // Called when a sequence loop restarts or the tween is rewound.
    virtual void rewind() {}
    void setDuration(float d) { duration_ = d; }
    bool isSpeedBased() const { return speedBased_; }
    bool isRelative() const { return relative_; }
    void endQuietly() { killed_ = true; }
    static void call(const std::function<void()>& f);

private:
    friend class Sequence;
    friend class TweenSystem;
    void finish();
    // Files the tween (and the sequences holding it) under an object for kill by target.
    void addKey(ObjectId key);

    float duration_ = 0.0f;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Default;
    AnimationCurve curve_;
    bool useCurve_ = false;
    float overshoot_ = Easing::DefaultOvershoot;
    TimeBase timeBase_ = TimeBase::Game;
    TweenUpdate update_ = TweenUpdate::Normal;
    TweenId id_;
    Ref<Object> target_;
    // The scene object of a component target, kept so kill by target needs no cast.
    ObjectId targetOwner_{};
    bool speedBased_ = false;
    bool relative_ = false;

    std::function<void()> onStart_, onStep_, onLoop_, onComplete_, onKill_;

    double position_ = 0.0;
    int lastLoop_ = -1;
    int completedLoops_ = 0;
    int createdFrame_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool playing_ = true;
    Sequence* parent_ = nullptr;
    // The system indexing this tween while it is in the system's list; null otherwise.
    TweenSystem* system_ = nullptr;
    uint64_t serial_ = 0;          // creation order, the order kill by target goes in
    std::vector<ObjectId> keys_;   // objects it is filed under (its own and its children's)
};

// A kept reference to a tween; reads as inactive once the tween ended or was killed.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween& tween) : tween_(tween.shared_from_this()) {}

    bool active() const { return tween_ && tween_->isActive(); }
    explicit operator bool() const { return active(); }
    void kill(bool complete = false) {
        if (active()) tween_->kill(complete);
    }
    void complete() {
        if (active()) tween_->complete();
    }
    Tween* get() const { return tween_.get(); }
    Tween* operator->() const { return tween_.get(); }

private:
    std::shared_ptr<Tween> tween_;
};

}  // namespace engine
