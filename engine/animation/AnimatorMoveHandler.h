#pragma once
// Receiver of the animator's move: components implementing it on the animator's object are
// called once per animator update with the frame's root-motion delta, and then the animator
// moves nothing itself.

namespace engine {

class Animator;

class AnimatorMoveHandler {
public:
    virtual ~AnimatorMoveHandler() = default;
    virtual void onAnimatorMove(Animator& animator) = 0;
};

}  // namespace engine
