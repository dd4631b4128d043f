#include "framework/ui/UIElement.h"

#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

void UIElement::show(bool imediately) {
    isActive = true;
    if (!sceneObject().activeSelf()) sceneObject().setActive(true);
    // A close still running would hide the element after this show; put it back at its start.
    if (engine::TweenPlayer* close = tweenClose.get()) close->restartAndStop();
    engine::TweenPlayer* open = localTweenShow.get();
    if (!open) return;
    if (imediately) {
        open->stop();
        open->normalizedTime(1.0f);
        return;
    }
    if (tweenClose) open->restartAndStop();
    open->playForward();
}

void UIElement::ShowBool(bool value) {
    if (value) show(false);
    else close();
}

void UIElement::close() {
    isActive = false;
    if (!sceneObject().activeSelf()) return;
    // Animations do not run under an inactive parent: the close would never arrive.
    if (!sceneObject().activeInHierarchy()) {
        close(true);
        return;
    }
    if (engine::TweenPlayer* close = tweenClose.get()) {
        onAfterLoad();  // its arrival must hide the element, however it was built
        close->restartAndStop();
        close->playForward();
    } else if (engine::TweenPlayer* open = localTweenShow.get()) {
        onAfterLoad();
        open->playBackward();
    } else {
        sceneObject().setActive(false);
    }
}

void UIElement::close(bool imediately) {
    if (!imediately) {
        close();
        return;
    }
    // Screens read IsActive as the intended visibility, so the immediate close clears it too.
    isActive = false;
    if (engine::TweenPlayer* close = tweenClose.get()) {
        close->stop();
        close->normalizedTime(1.0f);
        close->onForwardArrived.invoke();
    } else if (engine::TweenPlayer* open = localTweenShow.get()) {
        open->stop();
        open->normalizedTime(0.0f);
        open->onBackArrived.invoke();
    }
    sceneObject().setActive(false);
}

void UIElement::OnBack() {
    if (RegisterOnBack) close();
}

void UIElement::onAfterLoad() {
    // A second load must not stack a second listener.
    if (engine::TweenPlayer* open = localTweenShow.get())
        if (!open->onBackArrived.contains(this, &UIElement::deactivateOnArrival))
            open->onBackArrived.add(this, &UIElement::deactivateOnArrival);
    if (engine::TweenPlayer* close = tweenClose.get())
        if (!close->onForwardArrived.contains(this, &UIElement::deactivateOnArrival))
            close->onForwardArrived.add(this, &UIElement::deactivateOnArrival);
}

// Built by code, no load ran the after-load step; it is idempotent.
void UIElement::onCreate() { onAfterLoad(); }

void UIElement::onEnable() {
    onShowEvent.invoke();
    _onShowWiredEvent.invoke();
}

void UIElement::onDisable() {
    onHideEvent.invoke();
    _onHideWiredEvent.invoke();
}

void UIElement::deactivateOnArrival() { sceneObject().setActive(false); }

void UIElement::describe(engine::FieldList<UIElement>& f) {
    f.field("localTweenShow", &UIElement::localTweenShow);
    f.field("tweenClose", &UIElement::tweenClose);
    f.field("isActive", &UIElement::isActive);
    f.field("RegisterOnBack", &UIElement::RegisterOnBack);
    f.field("indexLayer", &UIElement::indexLayer);
}

ENGINE_KIND(UIElement);
