/*
 * Runs one status effect from start to stop: ActiveEffect starts the controller, onUpdate drives
 * it until it reports its end, and DeActiveEffect stops it and switches the object off.
 */
#include "combat/nodes/EffectController.h"

#include "combat/fighter/Character.h"
#include "combat/nodes/CombatNode.h"
#include "engine/data/Kinds.h"

void EffectController::ActiveEffect() {
    if (!Controller) return;
    running_ = true;
    Controller->OnStart();
}

void EffectController::DeActiveEffect() {
    if (Controller && running_) {
        // Cleared before OnStop, so a stop that leads back here does not stop the controller
        // twice.
        running_ = false;
        // Held: the stop may release the last other owner of the controller.
        auto controller = Controller;
        controller->OnStop();
        if (Character* affected = controller->AffectedCharacter()) affected->RemoveEffect(this);
    }
    if (auto* node = Node()) node->OnDespawn();
    sceneObject().setActive(false);
}

::CombatNode* EffectController::Node() {
    if (::CombatNode* n = node_.get()) return n;
    node_ = getComponent<::CombatNode>();
    return node_.get();
}

const engine::Ref<IEffectWrapper>& EffectController::WrapperRef() {
    if (!self_.wasSet()) self_ = static_cast<IEffectWrapper*>(this);
    return self_;
}

bool EffectController::IsFree() const { return !sceneObject().activeSelf(); }

void EffectController::onUpdate() {
    if (!Controller || !running_) return;
    auto controller = Controller;
    controller->OnUpdate();
    // The flag is read again because OnUpdate may itself have ended the effect.
    if (running_ && controller->EndEffect()) DeActiveEffect();
}
