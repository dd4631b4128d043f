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
    uint32_t framePhases() const override { return phaseBit(FramePhase::Update); }
    void add(Animator& a);
    void remove(Animator& a);
    size_t animatorCount() const { return animators_.size(); }

private:
    // A pass walks the list in place; an add or remove while it runs first hands it the rest
    // of the list as it was, so the pass still sees the list as it began.
    struct Pass {
        size_t next = 0;
        bool copied = false;
        std::vector<Ref<Animator>> rest;
    };
    void beforeChange();

    std::vector<Animator*> animators_;  // by creation order
    std::vector<Pass*> passes_;         // running, innermost last
    std::vector<Ref<Animator>> spare_;
};

}  // namespace engine
