#pragma once
// A 2D skeletal animation on an object, as a logical model: the
// skin shown, the animation state of its tracks and the pose last applied. The state
// advances in the per-frame step (game time, or real time with unscaledTime) and the pose is
// applied after the updates; applyNow brings the pose up to date at once (the first frame of
// an animation just set shows without waiting for the frame).

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/skeleton2d/AnimationState.h"
#include "engine/skeleton2d/SkeletonData.h"

namespace engine {

// One track's share of an applied pose.
struct AppliedTrack {
    int track = 0;
    std::string animation;
    float time = 0.0f;
    bool operator==(const AppliedTrack&) const = default;
};

template <class T>
class FieldList;

// Configured: unscaledTime, timeScale, skeletonData, skin (kind "SkeletonAnimation").
class SkeletonAnimation : public Component {
public:
    bool unscaledTime = false;
    float timeScale = 1.0f;

    SkeletonData* skeletonData() const { return data_.get(); }
    void skeletonData(SkeletonData* value);
    AnimationState& state() { return state_; }

    const std::string& skin() const { return skin_; }
    // False (and an error logged) when the skeleton has no such skin; the skin stays.
    bool setSkin(std::string_view name);

    // Advances the state by delta seconds (before timeScale).
    void update(float delta);
    // Records the current pose of every track (empty animations hold no pose).
    void apply();
    // update(0) then apply().
    void applyNow();

    const std::vector<AppliedTrack>& appliedPose() const { return pose_; }
    int applyCount() const { return applies_; }

    // A configured skin the skeleton lacks is logged and the default one shown.
    void onAfterLoad() override;
    void onUpdate() override;
    void onLateUpdate() override { apply(); }

    static void describe(FieldList<SkeletonAnimation>& f);

private:
    Ref<SkeletonData> data_;
    AnimationState state_;
    std::string skin_ = SkeletonData::DefaultSkin;
    std::vector<AppliedTrack> pose_;
    int applies_ = 0;
};

}  // namespace engine
