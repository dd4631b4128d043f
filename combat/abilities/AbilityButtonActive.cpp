/*
 * Binds one ability entry to a button and passes the player's input on to it. setData fills in the
 * icons, subscribes to the controller's state and clones an input adapter from the ability's
 * config. From then on state changes show or hide the cooldown overlay, the frame update sets its
 * fill, and pointer events go to the adapter. Subscription and adapter both belong to the current
 * controller, so they are dropped when it changes or the button is destroyed.
 */
#include "combat/abilities/AbilityButtonActive.h"

#include <algorithm>

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/abilities/ControlAbilityController.h"
#include "combat/abilities/IAbilityController.h"
#include "engine/data/Kinds.h"
#include "engine/ui/PointerEventData.h"

namespace {
// Null when there is no controller or it has no ability logic yet, so callers need a single check.
AbilityStateHolder* StateOf(AbilityController* controller) {
    return controller && controller->abilityControler ? controller->abilityControler->State() : nullptr;
}
}  // namespace

AbilityButtonActive::AbilityButtonActive() = default;
AbilityButtonActive::~AbilityButtonActive() = default;

void AbilityButtonActive::setData(std::shared_ptr<AbilityActiveData> data) {
    BaseItem::setData(data);
    AbilityItem* item = data ? data->Ability.get() : nullptr;
    if (engine::SceneObject* unlock = unlockIcon.get()) unlock->setActive(item != nullptr);
    if (engine::SceneObject* lock = lockIcon.get()) lock->setActive(item == nullptr);
    if (engine::Image* icon = iconAbility.get()) icon->sprite(item ? item->Icon() : nullptr);

    AbilityController* controller = data ? data->controller.get() : nullptr;
    // Runs before _controller is reassigned, because Unsubscribe finds the old state through that
    // field. Setting the same controller again skips this block, which avoids adding the handler
    // twice.
    if (controller && !(_controller == controller)) {
        Unsubscribe();
        if (AbilityStateHolder* state = StateOf(controller)) state->onStateChange.add(this, &AbilityButtonActive::OnStateChange);
    }
    if (!(_controller == controller)) {
        // An adapter works for one ability; rebinding to another (or none) drops it.
        if (!controller) Unsubscribe();
        ReleaseAdapter();
    }
    _controller = controller;

    // Also runs when the same controller is set again, replacing its adapter with a fresh one. The
    // config's object serves as a prototype: each button initialises its own clone, so two buttons
    // sharing a config do not share input state.
    if (controller && controller->abilityConfig && controller->abilityConfig->controlType != ControlType::NONE) {
        ReleaseAdapter();
        if (const auto& prototype = controller->abilityConfig->controllerConfig) {
            _controlInput = prototype->Clone();
            _controlInput->Init(controller, this);
        }
    }

    if (item && currentMana) {
        // An exact match is enough: with a cost of 30, mana of 30 raises enoughMana and 29 raises
        // notEnoughMana. Without a mana variable neither event fires and the flag keeps its value.
        isEnoughMana = currentMana->value() >= Cost();
        if (isEnoughMana) enoughMana.invoke();
        else notEnoughMana.invoke();
    }
}

void AbilityButtonActive::OnStateChange() {
    engine::Image* fill = fillCooldown.get();
    const AbilityStateHolder* state = StateOf(_controller.get());
    if (!fill || !state) return;
    // The overlay covers both Playing and Cooldown; every other state hides it.
    const bool show = state->CurrentState == StateAbility::Cooldown || state->CurrentState == StateAbility::Playing;
    fill->sceneObject().setActive(show);
}

// Runs on each mana change while the button is enabled. It refreshes only the flag; the two events
// are raised from setData alone.
void AbilityButtonActive::UpdateMana() {
    const auto& data = Data();
    if (!data || !data->Ability || !currentMana) return;
    isEnoughMana = currentMana->value() >= Cost();
}

// Without ability logic the cost is 0, so any mana that is not negative counts as enough.
double AbilityButtonActive::Cost() const {
    const AbilityController* controller = _controller.get();
    return controller && controller->abilityControler ? controller->abilityControler->ManaCost() : 0.0;
}

void AbilityButtonActive::onPointerDown(engine::PointerEventData& eventData) {
    // Accepts a press only when the object under the pointer is the button itself; a hit on a
    // child object is ignored.
    if (!_controlInput || eventData.objectUnderPointer() != &sceneObject()) return;
    _controlInput->OnPressButton();
    holding = true;
}

void AbilityButtonActive::onPointerUp(engine::PointerEventData&) {
    // The holding flag pairs each release with an accepted press, so the adapter gets no release
    // for a press it never saw.
    if (!_controlInput || !holding) return;
    _controlInput->OnUnPressButton();
    holding = false;
}

void AbilityButtonActive::onPointerClick(engine::PointerEventData&) {
    if (_controlInput) _controlInput->OnClickButton();
}

void AbilityButtonActive::onEnable() {
    if (auto* mana = currentMana.get()) mana->changed.add(this, &AbilityButtonActive::UpdateMana);
}

void AbilityButtonActive::onDisable() {
    if (auto* mana = currentMana.get()) mana->changed.remove(this, &AbilityButtonActive::UpdateMana);
}

void AbilityButtonActive::onUpdate() { EveryFrame(); }

void AbilityButtonActive::EveryFrame() {
    engine::Image* fill = fillCooldown.get();
    AbilityController* controller = _controller.get();
    // Turns progress into the part still to wait: 0.25 gives a fill of 0.75, and 1.2 is clamped to
    // 0. A hidden overlay is skipped.
    if (fill && fill->sceneObject().activeInHierarchy() && controller && controller->abilityControler)
        fill->fillAmount(std::clamp(1.0f - controller->abilityControler->ProcessCoolDown(), 0.0f, 1.0f));
    if (holding && _controlInput) _controlInput->OnHoldButton();
}

// The state holder may outlive the button, so the handler bound to this object must be removed
// here.
void AbilityButtonActive::onDestroy() {
    Unsubscribe();
    ReleaseAdapter();
}

void AbilityButtonActive::ReleaseAdapter() {
    // Release lets the adapter finish before it is destroyed; a second call finds it empty and
    // does nothing.
    if (_controlInput) _controlInput->Release();
    _controlInput.reset();
}

void AbilityButtonActive::Unsubscribe() {
    // Does nothing if the controller is already gone, as its state can no longer be reached.
    if (AbilityStateHolder* state = StateOf(_controller.get()))
        state->onStateChange.remove(this, &AbilityButtonActive::OnStateChange);
}

// Registers only the configured references and events; the controller, adapter and holding flag
// are runtime state and stay out.
void AbilityButtonActive::describe(engine::FieldList<AbilityButtonActive>& f) {
    f.field("iconAbility", &AbilityButtonActive::iconAbility);
    f.field("fillCooldown", &AbilityButtonActive::fillCooldown);
    f.field("lockIcon", &AbilityButtonActive::lockIcon);
    f.field("unlockIcon", &AbilityButtonActive::unlockIcon);
    f.field("currentMana", &AbilityButtonActive::currentMana);
    f.field("enoughMana", &AbilityButtonActive::enoughMana);
    f.field("notEnoughMana", &AbilityButtonActive::notEnoughMana);
}

ENGINE_KIND(AbilityButtonActive);
