/*
 * Turns a back request and a debug-panel toggle into actions on the current world's UI. Back tries
 * its candidates in a fixed order and stops at the first that applies: a blocking UI element, a
 * close control, an open pause popup, then the pause button. Buttons on that path are pressed by a
 * pointer tap at the centre of their rectangle, after checking that the tap would land on them.
 * The debug toggle skips that check and works on the panel and its trigger directly.
 */
#include "app/WindowKeys.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle/GameBattleManager.h"
#include "battle/PausePopup.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIElement.h"

namespace Trovek::App {

namespace {

// Matched by exact object name, so renaming such an object in the content takes it out of Back's
// search.
bool isCloseControl(const engine::Button& button) {
    const std::string& name = button.sceneObject().name();
    return name == "Close" || name == "TouchToClose";
}

// The button's own rectangle, if it has one.
const engine::RectTransform* rectOf(const engine::Component* c) {
    return c ? c->getComponent<engine::RectTransform>() : nullptr;
}

// True means the tap was sent. A null button is covered by the null rectangle it yields.
bool pressButton(engine::Button* button) {
    const engine::RectTransform* rect = rectOf(button);
    if (!button || !rect || !button->isActiveAndEnabled() || !button->isInteractable() ||
        !WindowKeys::Pressable(*rect))
        return false;
    WindowKeys::Tap(*rect);
    return true;
}

}  // namespace

engine::Rect WindowKeys::ScreenRect(const engine::RectTransform& rect) {
    return engine::RectTransformUtility::screenRect(rect);
}

// The hit may be a child of the rectangle, such as a label on a button. Only the centre is probed:
// a button covered there counts as not pressable even if its edges are free.
bool WindowKeys::Pressable(const engine::RectTransform& rect) {
    if (!rect.sceneObject().activeInHierarchy()) return false;
    const engine::Rect screen = ScreenRect(rect);
    const engine::RaycastResult hit = engine::EventSystem::current().pointerTarget(screen.center());
    const engine::SceneObject* object = hit.object.get();
    return object && object->transform().isChildOf(rect.transform());
}

// Checks nothing itself: whatever lies at the centre receives the touch, so test Pressable first.
void WindowKeys::Tap(const engine::RectTransform& rect) {
    const engine::Vector2 at = ScreenRect(rect).center();
    auto& events = engine::EventSystem::current();
    events.pointerDown(at, TapPointer);
    events.pointerUp(at, TapPointer);
}

BackAction WindowKeys::Back() {
    engine::World& world = engine::World::current();

    std::vector<UIElement*> receivers;
    for (UIElement* element : world.findObjectsOfType<UIElement>())
        if (element->IsActive() && element->BlockHere()) receivers.push_back(element);
    if (!receivers.empty()) {
        // The highest index wins, and on a tie the first one found. The result is Receiver
        // whatever OnBack does, so a blocking element keeps Back from reaching the steps below.
        UIElement* top = *std::max_element(receivers.begin(), receivers.end(),
                                           [](UIElement* a, UIElement* b) { return a->GetIndex() < b->GetIndex(); });
        top->OnBack();
        return BackAction::Receiver;
    }

    engine::Button* close = nullptr;
    int closeOrder = 0;
    for (engine::Button* button : world.findObjectsOfType<engine::Button>()) {
        const engine::RectTransform* rect = rectOf(button);
        if (!isCloseControl(*button) || !button->isInteractable() || !rect || !Pressable(*rect)) continue;
        const int order = engine::EventSystem::current().pointerTarget(ScreenRect(*rect).center()).sortingOrder;
        // Later in the hierarchy draws on top among equals.
        if (!close || order >= closeOrder) {
            close = button;
            closeOrder = order;
        }
    }
    // If the press is refused here, control falls through to the pause popup.
    if (close && pressButton(close)) return BackAction::Closed;

    Trovek::PausePopup* pause = world.findObjectOfType<Trovek::PausePopup>(true);
    if (pause && pause->content && pause->content->IsActive()) {
        // Its continue button when a finger could press it, else what the button calls.
        if (!pressButton(pause->continueButton.get())) pause->Continue();
        return BackAction::Continued;
    }
    // Pausing needs a running battle manager and a pause button that can be reached; otherwise
    // Back reports None.
    if (pause && Trovek::GameBattleManager::Instance() && pressButton(pause->pauseButton.get()))
        return BackAction::Paused;
    return BackAction::None;
}

// Returns true once a "CheatPanel" directly under "Cheat" was found and toggled, false when there
// is none.
bool WindowKeys::ToggleDebugPanel() {
    for (UIElement* element : engine::World::current().findObjectsOfType<UIElement>(true)) {
        const engine::SceneObject& object = element->sceneObject();
        const engine::Transform* parent = object.transform().parent();
        if (object.name() != "CheatPanel" || !parent || parent->sceneObject().name() != "Cheat") continue;
        if (element->IsActive()) {
            element->close();
            return true;
        }
        // Opened the way its hidden trigger opens it (which also fills in what it shows).
        const engine::Transform* trigger = parent->find("CheatTrigger");
        engine::Button* button = trigger ? trigger->sceneObject().getComponent<engine::Button>() : nullptr;
        // Stops as soon as the panel is active, so no surplus press reaches the trigger. With no
        // trigger button the loop does nothing and show() below opens the panel.
        for (int taps = 0; button && taps < TriggerTaps && !element->IsActive(); ++taps) button->press();
        if (!element->IsActive()) element->show();
        return true;
    }
    return false;
}

}  // namespace Trovek::App
