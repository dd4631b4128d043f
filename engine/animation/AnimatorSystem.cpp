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
    // The list as the pass began, in a buffer kept between frames; a nested pass gets its own.
    std::vector<Ref<Animator>> now = std::move(spare_);
    now.assign(animators_.begin(), animators_.end());
    for (const Ref<Animator>& r : now)
        if (Animator* a = r.get(); a && a->isActiveAndEnabled())
            a->update(a->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    now.clear();
    spare_ = std::move(now);
}

}  // namespace engine
