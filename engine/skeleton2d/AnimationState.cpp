/*
 * Keeps a time cursor per track and moves it forward each update, raising signals as entries
 * start, play through and end. Setting or adding looks the clip up in the skeleton data, builds an
 * entry and either starts it or queues it behind the last one. Update then advances the current
 * entry, reports completions and promotes queued entries that are due. Signal handlers may call
 * back in and change tracks, so the code detaches entries before signalling and looks tracks up
 * again afterwards.
 */
#include "engine/skeleton2d/AnimationState.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

float TrackEntry::animationTime() const {
    // Empty animations have duration 0; returning here also keeps fmod from dividing by zero.
    if (duration_ <= 0.0f) return 0.0f;
    if (loop_) return std::fmod(trackTime_, duration_);
    return trackTime_ < duration_ ? trackTime_ : duration_;
}

std::unique_ptr<TrackEntry> AnimationState::makeEntry(int track, std::string_view name, bool loop, float duration) {
    auto e = std::make_unique<TrackEntry>();
    e->name_ = std::string(name);
    e->track_ = track;
    e->loop_ = loop;
    e->duration_ = duration;
    return e;
}

void AnimationState::start(Track& t, std::unique_ptr<TrackEntry> entry) {
    if (t.current) {
        // Moved into a local so the entry outlives its onEnd handlers; meanwhile getCurrent gives
        // null for this track.
        auto old = std::move(t.current);
        onEnd.invoke(*old);
    }
    t.current = std::move(entry);
    onStart.invoke(*t.current);
}

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    const SkeletonAnimationClip* clip = data_ ? data_->findAnimation(name) : nullptr;
    if (!clip) {
        Log::error("Animation not found: " + std::string(name));
        return nullptr;
    }
    Track& t = tracks_[track];
    // Dropped entries never started, so they raise no onEnd.
    t.queue.clear();
    start(t, makeEntry(track, name, loop, clip->duration));
    return t.current.get();
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    const SkeletonAnimationClip* clip = data_ ? data_->findAnimation(name) : nullptr;
    if (!clip) {
        Log::error("Animation not found: " + std::string(name));
        return nullptr;
    }
    Track& t = tracks_[track];
    if (!t.current) {
        start(t, makeEntry(track, name, loop, clip->duration));
        // Negative time serves as the wait: a delay of 0.5 starts at -0.5, though onStart has
        // already fired.
        t.current->trackTime_ = delay > 0.0f ? -delay : 0.0f;
        return t.current.get();
    }
    const TrackEntry& previous = t.queue.empty() ? *t.current : *t.queue.back();
    auto e = makeEntry(track, name, loop, clip->duration);
    // With a previous duration of 2, a delay of -0.5 gives 1.5 seconds after that entry's start; a
    // looping one counts from its first pass.
    e->delay_ = delay > 0.0f ? delay : previous.duration_ + delay;
    if (e->delay_ < 0.0f) e->delay_ = 0.0f;
    t.queue.push_back(std::move(e));
    return t.queue.back().get();
}

TrackEntry* AnimationState::setEmptyAnimation(int track, float mixDuration) {
    Track& t = tracks_[track];
    t.queue.clear();
    start(t, makeEntry(track, TrackEntry::EmptyAnimation, false, 0.0f));
    t.current->mixDuration = mixDuration;
    return t.current.get();
}

TrackEntry* AnimationState::addEmptyAnimation(int track, float mixDuration, float delay) {
    Track& t = tracks_[track];
    if (!t.current) return setEmptyAnimation(track, mixDuration);
    const TrackEntry& previous = t.queue.empty() ? *t.current : *t.queue.back();
    auto e = makeEntry(track, TrackEntry::EmptyAnimation, false, 0.0f);
    e->mixDuration = mixDuration;
    e->delay_ = delay > 0.0f ? delay : std::max(0.0f, previous.duration_ + delay);
    t.queue.push_back(std::move(e));
    return t.queue.back().get();
}

void AnimationState::clearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    // Taken out of the map before signalling, so handlers find the track already gone.
    Track t = std::move(it->second);
    tracks_.erase(it);
    if (t.current) onEnd.invoke(*t.current);
}

void AnimationState::clearTracks() {
    // Walks a copied list of indices, since clearTrack erases from the map.
    for (int track : tracks()) clearTrack(track);
}

TrackEntry* AnimationState::getCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current.get();
}

std::vector<int> AnimationState::tracks() const {
    std::vector<int> out;
    for (const auto& [i, t] : tracks_)
        if (t.current) out.push_back(i);
    return out;
}

void AnimationState::update(float delta) {
    const float d = delta * timeScale;
    for (int index : tracks()) {
        auto it = tracks_.find(index);
        if (it == tracks_.end() || !it->second.current) continue;
        TrackEntry* e = it->second.current.get();
        e->trackTime_ += d * e->timeScale;
        if (e->duration_ > 0.0f && e->trackTime_ >= 0.0f) {
            // A 1-second loop at 2.5 gives 2, so a long frame still reports each pass it crossed.
            const int done = e->loop_ ? static_cast<int>(e->trackTime_ / e->duration_) : (e->trackTime_ >= e->duration_ ? 1 : 0);
            while (e->completions_ < done) {
                ++e->completions_;
                onComplete.invoke(*e);
                // A handler may have replaced and freed the entry, so only its address is
                // compared.
                if (getCurrent(index) != e) break;
            }
        }
        // Queued entries start once the current one has run for their delay.
        it = tracks_.find(index);
        // Track time isn't wrapped for loops, so delays longer than one pass work. Several entries
        // can start in one update.
        while (it != tracks_.end() && it->second.current && !it->second.queue.empty() &&
               it->second.current->trackTime_ >= it->second.queue.front()->delay_) {
            // The overshoot carries over: at 1.25 with a delay of 1, the next entry starts at
            // 0.25.
            const float over = it->second.current->trackTime_ - it->second.queue.front()->delay_;
            auto next = std::move(it->second.queue.front());
            it->second.queue.erase(it->second.queue.begin());
            next->trackTime_ = over;
            start(it->second, std::move(next));
            it = tracks_.find(index);
        }
    }
}

}  // namespace engine
