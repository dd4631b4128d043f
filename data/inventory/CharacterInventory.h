#pragma once
// The inventory owner on a fighter: binds an inventory to the fighter and runs the use
// effects of its items. Every frame each running effect steps (in list order), then the
// completed ones are removed from the last to the first. When the component is destroyed
// every running effect gets its end hook.
//
// Adding an effect: a singleton effect first ends (and drops) the running effect of the same
// item and owner; the new one starts; a one-shot effect ends at once and is not kept.

#include <memory>
#include <vector>

#include "data/inventory/IBaseUseItemController.h"
#include "data/inventory/IEquipBehavior.h"
#include "data/inventory/IOwnerInventory.h"
#include "data/inventory/Inventory.h"
#include "data/stats/IUpdateData.h"
#include "engine/scene/Component.h"

namespace RPG::Scripts::Inventory {

class CharacterInventory : public engine::Component, public IOwnerInventory, public IUpdateData {
public:
    // The running use effects.
    std::vector<std::shared_ptr<IBaseUseItemController>> useItemControllers;

    // The equip behaviour on the same object, looked up on every call.
    IEquipBehavior* EquipBehavior() const override;
    void AddUseItemController(std::shared_ptr<IBaseUseItemController> controller) override;
    std::vector<std::shared_ptr<IBaseUseItemController>> GetUseItemController(const SlotInventory* slot) const override;
    std::vector<std::shared_ptr<IBaseUseItemController>> GetAllUseItemController() const { return useItemControllers; }
    // Ends and drops a running effect; nothing for one not running here.
    void RemoveUseItemController(const std::shared_ptr<IBaseUseItemController>& controller) override;
    engine::SceneObject& sceneObject() const override { return Component::sceneObject(); }
    // Set by Inventory::Init; absent once that inventory is gone.
    ::Inventory* Inventory() const override;
    void Inventory(::Inventory* value) override;

    // RefreshData of every running effect that acts through no live scene object.
    void RefreshDataExtension();
    void UpdateData() override { RefreshDataExtension(); }

    void onUpdate() override;
    void onDestroy() override;

private:
    std::weak_ptr<::Inventory*> inventory_;
};

}  // namespace RPG::Scripts::Inventory
