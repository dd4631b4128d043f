#pragma once
// One on-screen ability button: the ability's icon, lock state, cooldown fill and cost state,
// and the player's touches handed to its control adapter (a clone of the set-up's prototype,
// made at each binding with a control type).
//
// Binding (setData):
//   1. the datum is kept; unlockIcon shows exactly when it has an ability item, lockIcon
//      exactly when it has none; iconAbility shows the item's icon
//   2. a new controller: OnStateChange moves from the old one's state holder to the new one's
//   3. a controller whose control type is not NONE gets a fresh adapter; the earlier adapter
//      is released first (its listener and indicator go). With NONE the earlier adapter stays
//      while its ability is the bound one; bound to another ability or to none, it goes.
//   4. with an item and a resource variable: isEnoughMana = resource >= the ability's cost,
//      and enoughMana or notEnoughMana is raised
// Every frame, with a live fill and a controller: fill = 1 - cooldown progress, kept within
// [0, 1]; then, while held, the adapter's hold step. A button starts held, so the hold step
// runs every frame until the first release.
// A press counts only on the button's own object (not a child); a release only while held.
// Later changes of the resource only update isEnoughMana, raising nothing.
// The cost is compared, never charged.

#include <memory>

#include "combat/abilities/AbilityActiveData.h"
#include "engine/core/Signal.h"
#include "framework/ContentEvent.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "framework/ui/BaseItem.h"

class AbilityController;
class ControlAbilityController;

class AbilityButtonActive : public VeltEngine::UI::BaseItem<std::shared_ptr<AbilityActiveData>>,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerClickHandler {
public:
    AbilityButtonActive();
    ~AbilityButtonActive() override;

    engine::Ref<engine::Image> iconAbility;
    engine::Ref<engine::Image> fillCooldown;
    engine::Ref<engine::SceneObject> lockIcon;
    engine::Ref<engine::SceneObject> unlockIcon;
    // The resource the cost is compared with; a designer value that nothing in the game writes.
    engine::Ref<engine::SharedVariable<float>> currentMana;
    engine::Ref<AbilityController> _controller;
    std::shared_ptr<ControlAbilityController> _controlInput;
    // Raised when binding finds the resource enough, or not; content writes what they change.
    ContentEvent enoughMana;
    ContentEvent notEnoughMana;
    bool holding = true;
    bool isEnoughMana = true;

    void setData(std::shared_ptr<AbilityActiveData> data) override;
    virtual void OnStateChange();
    void UpdateMana();
    void Active() {}
    void Stop() {}

    void onPointerDown(engine::PointerEventData& eventData) override;
    void onPointerUp(engine::PointerEventData& eventData) override;
    void onPointerClick(engine::PointerEventData& eventData) override;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void onDestroy() override;

    static void describe(engine::FieldList<AbilityButtonActive>& f);

protected:
    // The every-frame step, for button kinds that extend it.
    virtual void EveryFrame();

private:
    void ReleaseAdapter();
    void Unsubscribe();
    double Cost() const;
};
