#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/time/Time.h"

namespace engine {

void AnimatorSystem::add(Animator& a) {
    auto at = std::lower_bound(animators_.begin(), animators_.end(), &a,
                               [](const Animator* x, const Animator* y) { return x->creationOrder() < y->creationOrder(); });
    if (at != animators_.end() && *at == &a) return;
    animators_.insert(at, &a);
}

void AnimatorSystem::remove(Animator& a) {
    auto it = std::find(animators_.begin(), animators_.end(), &a);
    if (it != animators_.end()) animators_.erase(it);
}

void AnimatorSystem::onPhase(FramePhase phase) {
    if (phase != FramePhase::Update || animators_.empty()) return;
    std::vector<Ref<Animator>> now(animators_.begin(), animators_.end());
    for (const Ref<Animator>& r : now)
        if (Animator* a = r.get(); a && a->isActiveAndEnabled())
            a->update(a->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
