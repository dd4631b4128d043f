/*
 * Does two separate jobs while enabled. Marker events toggle the touch block and the hand, raise
 * the focused object above its surroundings, and leave the hand's reparenting to a routine that
 * runs a frame later. Changes of the saved tutorial progress are checked against the queue, which
 * moves the saved key to the next sequence once the current one is passed.
 */
#include "home/TutorialManager.h"

#include "data/TrovekUtility.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

void TutorialConfig::describe(engine::FieldList<TutorialConfig>& f) {
    f.field("key", &TutorialConfig::key);
    f.field("countStep", &TutorialConfig::countStep);
}

void TutorialManager::onEnable() {
    engine::EventBus::Subscribe<TutorialEvent>(this);
    TrovekUtility::OnChangeTutorialEvent.add(this, &TutorialManager::OnChangeTutorialEvent);
}

void TutorialManager::onDisable() {
    engine::EventBus::Unsubscribe<TutorialEvent>(this);
    TrovekUtility::OnChangeTutorialEvent.remove(this, &TutorialManager::OnChangeTutorialEvent);
}

void TutorialManager::OnBusEvent(const TutorialEvent& e) {
    if (engine::SceneObject* block = blockTouch.get()) block->setActive(e.isShow);
    if (engine::SceneObject* h = hand.get()) h->setActive(e.isShow);
    // On hide the hand returns to the manager's own object, so it does not stay a child of
    // something that may be destroyed.
    startRoutine(DelayParent(e.isShow ? e.parentFocus : engine::Ref<engine::SceneObject>(&sceneObject())));
    engine::SceneObject* focused = e.tutorialObject.get();
    if (e.isShow) {
        if (engine::SceneObject* h = hand.get()) {
            h->transform().localPosition(engine::Vector3{});
            h->transform().localScale(engine::Vector3{1, 1, 1});
        }
        if (focused) {
            auto* canvas = focused->getComponent<engine::Canvas>();
            // An existing canvas is reused, so showing a marker twice on one object does not stack
            // components.
            if (!canvas) canvas = &focused->addComponent<engine::Canvas>();
            canvas->overrideSorting = true;
            canvas->sortingOrder = 1000;
            if (!focused->getComponent<engine::GraphicRaycaster>()) focused->addComponent<engine::GraphicRaycaster>();
        }
        tutorialObject = e.tutorialObject;
        return;
    }
    if (focused) {
        // Taken off in the reverse order of adding: the touch receiver first, then the canvas.
        if (auto* receiver = focused->getComponent<engine::GraphicRaycaster>()) engine::Object::destroy(receiver);
        if (auto* canvas = focused->getComponent<engine::Canvas>()) engine::Object::destroy(canvas);
    }
}

engine::Routine TutorialManager::DelayParent(engine::Ref<engine::SceneObject> parent) {
    co_await engine::WaitForNextFrame{};
    // Both references are resolved after the wait, because either object may have been destroyed
    // during that frame.
    engine::SceneObject* h = hand.get();
    engine::SceneObject* p = parent.get();
    if (!h || !p) co_return;
    h->transform().setParent(&p->transform());
    // Local values are relative to the parent, so they are set again once the new parent is in
    // place.
    h->transform().localPosition(engine::Vector3{});
    h->transform().localScale(engine::Vector3{1, 1, 1});
}

std::optional<int> TutorialManager::CountStep(const std::string& key) const {
    for (const TutorialConfig& entry : queueTutorial)
        if (entry.key == key) return entry.countStep;
    return std::nullopt;
}

void TutorialManager::OnChangeTutorialEvent() {
    const std::string key = TrovekUtility::TutorialKey();
    for (size_t i = 0; i < queueTutorial.size(); ++i) {
        if (queueTutorial[i].key != key) continue;
        // With countStep 3, a saved step of 3 is still inside the sequence and 4 moves on. The
        // second condition keeps i + 1 within the queue, so the last sequence stays as it is.
        if (queueTutorial[i].countStep < TrovekUtility::TutorialStep() && i + 1 < queueTutorial.size()) {
            // The step is reset before the key changes. The other way round, the new key would
            // briefly pair with the old step 4, which already passes a next sequence with
            // countStep 2.
            TrovekUtility::TutorialStep(0);
            TrovekUtility::TutorialKey(queueTutorial[i + 1].key);
        }
        return;
    }
}

void TutorialManager::describe(engine::FieldList<TutorialManager>& f) {
    f.field("blockTouch", &TutorialManager::blockTouch);
    f.field("hand", &TutorialManager::hand);
    f.field("queueTutorial", &TutorialManager::queueTutorial);
}

ENGINE_KIND(TutorialManager);
