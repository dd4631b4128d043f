/*
 * Plays a time-sorted list of tweens and callbacks as a single tween. The building methods place
 * entries and keep the inherited duration equal to end_, so Tween::goTo can work out loops and
 * progress as for any tween. It then calls apply, which turns progress into a time on the timeline
 * and drives each child through the child's own goTo. Between loops goTo calls rewind, which
 * readies the entries to play again.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Error.h"

namespace engine {

// Linear is set explicitly because the default ease, OutQuad, would bend the timeline.
Sequence::Sequence() : Tween(0.0f) { ease(Ease::Linear); }

Tween& Sequence::adopt(Tween& tween) {
    // Both checks come before any change, so a refused tween is left as it was.
    if (&tween == this) throw InvalidOperation("a sequence cannot hold itself");
    if (tween.parent_) throw InvalidOperation("the tween is already in a sequence");
    tween.parent_ = this;
    // The sequence answers for its children's targets.
    for (ObjectId key : tween.keys_) addKey(key);
    return tween;
}

void Sequence::add(Entry entry) {
    // Stable by time: entries at the same time keep the order they were added in.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), entry.at,
                               [](double at, const Entry& e) { return at < e.at; });
    entries_.insert(it, std::move(entry));
}

Sequence& Sequence::insert(float at, Tween& tween) {
    adopt(tween);
    Entry e;
    e.at = at < 0.0f ? 0.0 : at;
    e.tween = tween.shared_from_this();
    // An endless tween counts as its delay plus one loop, since fullDuration() would stretch the
    // timeline to the largest float. The span is read once, so set delay and loops before adding
    // the tween.
    const double span = tween.loops_ < 0 ? double(tween.delay_) + tween.duration_ : tween.fullDuration();
    end_ = std::max(end_, e.at + span);
    add(std::move(e));
    setDuration(static_cast<float>(end_));
    return *this;
}

Sequence& Sequence::append(Tween& tween) {
    // Must come before insert, which moves end_: with end_ at 2, a one-second tween starts at 2
    // and a later join also starts at 2, not 3.
    lastStart_ = end_;
    return insert(static_cast<float>(end_), tween);
}

Sequence& Sequence::join(Tween& tween) { return insert(static_cast<float>(lastStart_), tween); }

Sequence& Sequence::appendInterval(float seconds) {
    if (seconds > 0.0f) end_ += seconds;
    setDuration(static_cast<float>(end_));
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (seconds <= 0.0f) return *this;
    for (Entry& e : entries_) e.at += seconds;
    end_ += seconds;
    // Shifted too, so a later join still lines up with the last appended tween.
    lastStart_ += seconds;
    setDuration(static_cast<float>(end_));
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) { return insertCallback(static_cast<float>(end_), std::move(callback)); }

Sequence& Sequence::insertCallback(float at, std::function<void()> callback) {
    Entry e;
    e.at = at < 0.0f ? 0.0 : at;
    e.callback = std::move(callback);
    add(std::move(e));
    return *this;
}

bool Sequence::hasTarget(ObjectId object) const {
    if (Tween::hasTarget(object)) return true;
    for (const Entry& e : entries_)
        if (e.tween && e.tween->hasTarget(object)) return true;
    return false;
}

bool Sequence::lost() const {
    if (targetLost()) return true;
    // Killed children are skipped: losing the target of a tween stopped earlier does not end the
    // sequence.
    for (const Entry& e : entries_)
        if (e.tween && !e.tween->killed_ && e.tween->lost()) return true;
    return false;
}

void Sequence::rewind() {
    // Goes backwards so that when several tweens drive one value, the earliest one writes its
    // start value last.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        it->fired = false;
        Tween* t = it->tween.get();
        if (!t || !t->started_ || t->killed_) continue;
        // Comes before the nested rewind, while a nested sequence's fired flags are still set;
        // otherwise its callbacks at time 0 would run here. started_ stays true, so start values
        // are not read again.
        t->apply(0.0f, 0);
        t->rewind();
        t->position_ = 0.0;
        t->lastLoop_ = 0;
        t->completedLoops_ = 0;
        t->completed_ = false;
    }
}

void Sequence::apply(float t, int loop) {
    // goTo has already reversed odd Yoyo loops, and this turns them forward again.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1.0f - t;  // sequences only restart
    const double at = double(easeOf(t)) * end_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.at > at) break;
        if (e.callback) {
            if (e.fired) continue;
            e.fired = true;
            call(e.callback);
        } else if (Tween* child = e.tween.get()) {
            if (!child->isActive()) continue;
            if (child->lost()) {
                endQuietly();
                return;
            }
            // Capped so a finite child lands on its end: at 3 s, a 1.5 s child placed at 1 gets
            // 1.5, not 2.
            child->goTo(std::min(at - e.at, double(child->fullDuration())));
            // Tells a child whose target vanished during its step from one merely killed, which
            // lets the sequence go on.
            if (child->killed_ && child->lost()) {
                endQuietly();
                return;
            }
        }
        // A callback may have killed this sequence, so no later entry runs.
        if (!isActive()) return;
    }
}

}  // namespace engine
