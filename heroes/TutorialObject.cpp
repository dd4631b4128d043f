/*
 * Shows a tutorial marker when the saved key and step match its own, and moves the step on after a
 * tap. CheckTutorial runs on enabling and on each tutorial change; _isShow then blocks further
 * shows until onDisable clears it. Click schedules the next step and raises the hide event at
 * once.
 */
#include "heroes/TutorialObject.h"

#include <chrono>

#include "data/TrovekUtility.h"
#include "engine/core/EventBus.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"
#include "heroes/TutorialEvent.h"

engine::Button* TutorialObject::button() {
    // Looked up on first need and kept in btn, which the other methods read directly to remove the
    // handler.
    if (!btn) btn = sceneObject().getComponentInChildren<engine::Button>();
    return btn.get();
}

void TutorialObject::onEnable() {
    TrovekUtility::OnChangeTutorialEvent.add(this, &TutorialObject::CheckTutorial);
    // The saved tutorial may already stand on this step, with no change event still to come.
    CheckTutorial();
}

void TutorialObject::onDisable() {
    TrovekUtility::OnChangeTutorialEvent.remove(this, &TutorialObject::CheckTutorial);
    if (engine::Button* b = btn.get()) b->onClick.remove(click_);
    // A tap does not clear _isShow, so disabling a tapped marker raises the hide event a second
    // time; listeners must accept that.
    if (_isShow) {
        _isShow = false;
        engine::EventBus::Raise(TutorialEvent{tutorialObject, parentFocus, false});
    }
}

void TutorialObject::CheckTutorial() {
    // Without the _isShow test, another change event on the same step would raise the show again
    // and add a second click handler.
    if (_isShow || TrovekUtility::TutorialKey() != key || TrovekUtility::TutorialStep() != step) return;
    engine::EventBus::Raise(TutorialEvent{tutorialObject, parentFocus, true});
    _isShow = true;
    if (engine::Button* b = button()) click_ = b->onClick.add([this] { Click(); }, this);
}

void TutorialObject::Click() {
    // If the step has already moved on, nothing is scheduled, but the marker is still hidden.
    if (nextStepOnClick && TrovekUtility::TutorialStep() == step) NexStep();
    engine::EventBus::Raise(TutorialEvent{tutorialObject, parentFocus, false});
    if (engine::Button* b = btn.get()) b->onClick.remove(click_);
}

void TutorialObject::NexStep() {
    // Only the marker's own step moves on: a step button tapped during the wait has moved it
    // already, and moving it again would skip one.
    engine::World::current().afterWallClock(std::chrono::milliseconds(100), [key = key, step = step] {
        // Works on copies of key and step, so the marker may be gone by now. The key is compared
        // too, because another tutorial can be at the same step number.
        if (TrovekUtility::TutorialKey() == key && TrovekUtility::TutorialStep() == step)
            TrovekUtility::TutorialStep(step + 1);
    });
}

void TutorialObject::describe(engine::FieldList<TutorialObject>& f) {
    f.field("key", &TutorialObject::key);
    f.field("step", &TutorialObject::step);
    f.field("tutorialObject", &TutorialObject::tutorialObject);
    f.field("parentFocus", &TutorialObject::parentFocus);
    f.field("btn", &TutorialObject::btn);
    f.field("_isShow", &TutorialObject::_isShow);
    f.field("nextStepOnClick", &TutorialObject::nextStepOnClick);
}

ENGINE_KIND(TutorialObject);
