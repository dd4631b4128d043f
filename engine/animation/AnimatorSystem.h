#pragma once
// Updates every enabled animator of the world once per frame, after the per-frame steps
// (FramePhase::Update), in creation order.

#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

class Animator;

class AnimatorSystem final : public WorldSystem {
public:
    void onPhase(FramePhase phase) override;
    void add(Animator& a);
    void remove(Animator& a);
    size_t animatorCount() const { return animators_.size(); }

private:
    std::vector<Animator*> animators_;  // by creation order
    std::vector<Ref<Animator>> spare_;
};

}  // namespace engine
