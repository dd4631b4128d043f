/*
 * Shows a list of elements one after another from a single routine, whose handle is kept in
 * running_. PlayAnimation stops an earlier run, closes the elements and starts play; onDisable
 * stops it.
 */
#include "home/AnimationQueue.h"

#include "engine/data/Kinds.h"

void AnimationQueue::onEnable() { PlayAnimation(); }

void AnimationQueue::onDisable() {
    if (running_) stopRoutine(running_);
    running_ = {};
}

void AnimationQueue::PlayAnimation() {
    // Two runs at once would mix their shows and closes.
    if (running_) stopRoutine(running_);
    for (const auto& ref : elements)
        if (UIElement* element = ref.get()) element->close(true);
    running_ = startRoutine(play());
}

engine::Routine AnimationQueue::play() {
    // The list may change while the sequence waits; it is read again at every step.
    for (size_t i = 0; i < elements.size(); ++i) {
        UIElement* element = elements[i].get();
        if (!element) continue;
        element->show();
        // With a delay of 0.1, the third element appears 0.2 s after the first.
        co_await engine::WaitForSeconds{delay};
    }
}

void AnimationQueue::describe(engine::FieldList<AnimationQueue>& f) {
    f.field("elements", &AnimationQueue::elements);
    f.field("delay", &AnimationQueue::delay);
}

ENGINE_KIND(AnimationQueue);
