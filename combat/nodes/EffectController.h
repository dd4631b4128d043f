#pragma once
// The wrapper that carries one running status effect under the affected fighter: a scene
// object with this component and a CombatNode, kept in the process-wide effect pool and free
// while its object is off.
#include <memory>

#include "combat/fighter/IEffectWrapper.h"
#include "combat/nodes/CombatNodeBehavior.h"
#include "combat/nodes/IBaseEffectController.h"

class EffectController final : public CombatNodeBehavior, public IEffectWrapper {
public:
    // Kept until the next attachment replaces it.
    std::shared_ptr<IBaseEffectController> Controller;

    // Starts the controller.
    void ActiveEffect();
    // Stops the controller, leaves the fighter's list, despawns the node (releasing its
    // symbiotics) and switches the object off. Safe to call twice.
    void DeActiveEffect() override;
    // Free for a new cast: its object is off.
    bool IsFree() const;
    // The node on the wrapper's object, found once and kept.
    ::CombatNode* Node();
    // This wrapper as a fighter's list holds it, made once: the interface handle costs a cast.
    const engine::Ref<IEffectWrapper>& WrapperRef();

    void onUpdate() override;

private:
    bool running_ = false;
    engine::Ref<::CombatNode> node_;
    engine::Ref<IEffectWrapper> self_;
};
