#pragma once
// Show and close of a panel, popup or animated widget. Screens never switch such an object
// on and off themselves: they call show, close or ShowBool, and the element decides whether
// an animation runs first and when the object really goes inactive.
//
// Animations (tween players on real time, both optional):
//   localTweenShow  played forward to show; played backward to close when there is no
//                   close animation
//   tweenClose      played forward to close
// The after-load step (onAfterLoad: content load and template copies) adds the listeners
// that deactivate the object when a close animation arrives. An element built by code runs
// it at its creation, and an animated close makes sure of its listener, so every element
// hides once its close animation arrives.
//
// IsActive is the intended visibility: true from the start of every show, false from the
// start of every close, so during a close animation it already reads false.
//
// show(false): activates the object; a running close animation is put back to its start
//   (so it can no longer hide the element); with both animations the show restarts from
//   its start, with only a show animation a close in progress turns around where it is.
// show(true): as above, but the show animation jumps to its end and stays there.
// close(): nothing more than IsActive = false on an inactive object; on an object whose
//   hierarchy is inactive (its animations could not run) the close finishes at once, as
//   close(true); otherwise the close animation (or the show animation backward) runs and its
//   arrival deactivates the object, or the object goes inactive at once without animations.
// close(true): the arrival of the close animation (or the back arrival of the show
//   animation) is raised at once, every listener included, then the object goes inactive.
//
// Each time the object becomes enabled onShowEvent then _onShowWiredEvent run; each time
// it becomes disabled onHideEvent then _onHideWiredEvent, whoever switched it.

#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenPlayer.h"
#include "framework/ui/IBackBehaviour.h"

class UIElement : public engine::Component, public IBackBehaviour {
public:
    engine::Ref<engine::TweenPlayer> localTweenShow;
    engine::Ref<engine::TweenPlayer> tweenClose;
    engine::WiredEvent<> _onShowWiredEvent;
    engine::WiredEvent<> _onHideWiredEvent;
    engine::Signal<> onShowEvent;
    engine::Signal<> onHideEvent;
    bool isActive = false;
    bool RegisterOnBack = false;
    int indexLayer = 0;

    void show() { show(false); }
    void show(bool imediately);
    // A target for scene bindings.
    void showRelative() { show(false); }
    void ShowBool(bool value);
    void close();
    // false behaves as the animated close, so a binding passing it still hides the element.
    void close(bool imediately);
    // A target for scene bindings: the animated close.
    void hideRelative() { close(); }

    bool IsActive() const { return isActive; }
    void IsActive(bool value) { isActive = value; }

    void OnBack() override;
    int GetIndex() override { return indexLayer; }
    bool BlockHere() override { return RegisterOnBack; }

    void onAfterLoad() override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<UIElement>& f);

private:
    void deactivateOnArrival();
};
