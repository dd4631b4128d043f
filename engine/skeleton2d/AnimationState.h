#pragma once
// Which animation each track of a 2D skeleton plays, and where in it. Track entries are
// owned by the state; a pointer to one stays valid until that entry is replaced, ends or its
// track is cleared. An unknown animation name is logged and changes nothing.
//   setAnimation       replaces the track's animation now (queued ones are dropped)
//   addAnimation       queues one to start `delay` seconds after the previous one started;
//                      a delay of 0 or less counts from the end of the previous animation
//   setEmptyAnimation  puts the empty animation on the track (the pose lets go of it)
//   clearTrack         removes the track's animations; nothing plays there any more

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/skeleton2d/SkeletonData.h"

namespace engine {

class TrackEntry {
public:
    static constexpr const char* EmptyAnimation = "<empty>";

    const std::string& animationName() const { return name_; }
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    bool isEmpty() const { return name_ == EmptyAnimation; }
    float duration() const { return duration_; }
    // Seconds since the entry started.
    float trackTime() const { return trackTime_; }
    void trackTime(float t) { trackTime_ = t; }
    // Where in the animation the pose is: trackTime wrapped for loops, held at the end otherwise.
    float animationTime() const;
    // Played through at least once.
    bool isComplete() const { return trackTime_ >= duration_; }
    float delay() const { return delay_; }
    float mixDuration = 0.0f;
    float timeScale = 1.0f;

private:
    friend class AnimationState;
    std::string name_;
    int track_ = 0;
    bool loop_ = false;
    float duration_ = 0.0f;
    float trackTime_ = 0.0f;
    float delay_ = 0.0f;
    int completions_ = 0;
};

class AnimationState {
public:
    explicit AnimationState(const SkeletonData* data = nullptr) : data_(data) {}
    void data(const SkeletonData* value) { data_ = value; }

    float timeScale = 1.0f;
    Signal<TrackEntry&> onStart;
    Signal<TrackEntry&> onComplete;  // every time an entry plays through (each loop)
    Signal<TrackEntry&> onEnd;       // an entry was replaced, cleared or followed by the next

    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* setEmptyAnimation(int track, float mixDuration);
    TrackEntry* addEmptyAnimation(int track, float mixDuration, float delay);
    void clearTrack(int track);
    void clearTracks();
    // Null when nothing plays on the track.
    TrackEntry* getCurrent(int track) const;
    std::vector<int> tracks() const;

    void update(float delta);

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;
    };
    std::unique_ptr<TrackEntry> makeEntry(int track, std::string_view name, bool loop, float duration);
    void start(Track& t, std::unique_ptr<TrackEntry> entry);
    const SkeletonData* data_;
    std::map<int, Track> tracks_;
};

}  // namespace engine
