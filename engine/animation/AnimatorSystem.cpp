#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/time/Time.h"

namespace engine {

void AnimatorSystem::beforeChange() {
    for (Pass* p : passes_)
        if (!p->copied) {
            p->rest.assign(animators_.begin() + static_cast<std::ptrdiff_t>(std::min(p->next, animators_.size())), animators_.end());
            p->copied = true;
        }
}

void AnimatorSystem::add(Animator& a) {
    auto at = std::lower_bound(animators_.begin(), animators_.end(), &a,
                               [](const Animator* x, const Animator* y) { return x->creationOrder() < y->creationOrder(); });
    if (at != animators_.end() && *at == &a) return;
    const auto index = at - animators_.begin();
    beforeChange();
    animators_.insert(animators_.begin() + index, &a);
}

void AnimatorSystem::remove(Animator& a) {
    auto it = std::find(animators_.begin(), animators_.end(), &a);
    if (it == animators_.end()) return;
    const auto index = it - animators_.begin();
    beforeChange();
    animators_.erase(animators_.begin() + index);
}

void AnimatorSystem::onPhase(FramePhase phase) {
    if (phase != FramePhase::Update || animators_.empty()) return;
    const auto step = [](Animator& a) { a.update(a.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); };
    Pass pass;
    pass.rest = std::move(spare_);
    passes_.push_back(&pass);
    // Off the list however the pass ends.
    struct Leave {
        std::vector<Pass*>& passes;
        ~Leave() { passes.pop_back(); }
    } leave{passes_};
    // Until the list changes, its entries are the ones the pass began with: each is alive, or
    // its removal would have changed the list.
    while (!pass.copied && pass.next < animators_.size()) {
        Animator* a = animators_[pass.next++];
        if (a->isActiveAndEnabled()) step(*a);
    }
    if (pass.copied)
        // By index: a nested pass or a change does not touch this copy.
        for (size_t i = 0; i < pass.rest.size(); ++i)
            if (Animator* a = pass.rest[i].get(); a && a->isActiveAndEnabled()) step(*a);
    pass.rest.clear();
    spare_ = std::move(pass.rest);
}

}  // namespace engine
