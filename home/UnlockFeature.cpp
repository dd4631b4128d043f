/*
 * Plays a feature's unlock in two strands that do not wait for each other: a routine closes the
 * popup after a fixed time, while two tweens carry a copy of the icon to its target. The end of
 * the flight leads to arrive(), which removes the copy, tells the requester and then the event
 * bus. With the default timeMove of 1, the icon lands about two seconds before the popup closes.
 */
#include "home/UnlockFeature.h"

#include "data/GlobalVariables.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/Tweens.h"

void UnlockFeature::onEnable() { engine::EventBus::Subscribe<UnlockFeatureAnimationEvent>(this); }
void UnlockFeature::onDisable() { engine::EventBus::Unsubscribe<UnlockFeatureAnimationEvent>(this); }

void UnlockFeature::OnBusEvent(const UnlockFeatureAnimationEvent& evt) {
    if (engine::Text* text = nameFeature.get()) text->text(evt.nameFeature);
    engine::Image* image = icon.get();
    if (image) {
        image->sprite(evt.icon.get());
        // The previous flight left the icon hidden, so it must be switched on again before it is
        // shown and copied.
        image->sceneObject().setActive(true);
    }
    if (UIElement* panel = container.get()) panel->show();
    startRoutine(DelayAnimation(evt));

    engine::SceneObject* target = evt.pos.get();
    if (!target || !image) {
        // The requester still gets its completion when there is no flight, so a caller waiting on
        // it is not left hanging.
        if (evt.onComplete) evt.onComplete();
        return;
    }
    engine::SceneObject& copy = engine::instantiate(image->sceneObject(), &transform());
    // Hidden only after copying, so that the copy is made from an active object and just one icon
    // is seen.
    image->sceneObject().setActive(false);
    // A tween player carried over from the original could animate the copy against the flight.
    if (auto* player = copy.getComponent<engine::TweenPlayer>()) engine::Object::destroy(player);
    const engine::Vector3 goal = target->transform().position();
    engine::Ref<engine::SceneObject> flying(&copy);
    engine::Tweens::moveY(copy.transform(), goal.y, timeMove).ease(curveY).target(&copy);
    // Only the x tween reports completion; both run for timeMove, and a second callback would run
    // arrive() twice. The event is captured by value because the reference ends with this method,
    // and the copy is held as a Ref so arrive() can tell whether it still exists.
    engine::Tweens::moveX(copy.transform(), goal.x, timeMove)
        .ease(curveX)
        .target(&copy)
        .onComplete([this, evt, flying] { arrive(evt, flying); });
}

void UnlockFeature::arrive(const UnlockFeatureAnimationEvent& evt, engine::Ref<engine::SceneObject> flying) {
    if (engine::SceneObject* copy = flying.get()) engine::Object::destroy(copy);
    if (evt.onComplete) evt.onComplete();
    engine::EventBus::Raise(UnlockFeatureCompleteEvent{});
    GlobalVariables* hub = GlobalVariables::Instance().get();
    if (!hub) return;
    if (evt.feature == GAME_FEATURE::TALENT && hub->showRate) hub->showRate->raise();
    if (evt.feature == GAME_FEATURE::DAILY_LOGIN && hub->showDaily) hub->showDaily->raise();
}

engine::Routine UnlockFeature::DelayAnimation(UnlockFeatureAnimationEvent) {
    engine::WaitForSeconds shown{ShowSeconds};
    co_await shown;
    if (UIElement* panel = container.get()) panel->close();
}

void UnlockFeature::describe(engine::FieldList<UnlockFeature>& f) {
    f.field("container", &UnlockFeature::container);
    f.field("icon", &UnlockFeature::icon);
    f.field("nameFeature", &UnlockFeature::nameFeature);
    f.field("timeMove", &UnlockFeature::timeMove);
    f.field("curveX", &UnlockFeature::curveX);
    f.field("curveY", &UnlockFeature::curveY);
}

ENGINE_KIND(UnlockFeature);
