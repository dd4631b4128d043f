#pragma once
// What an inventory needs of its owner: something that equips its stacks and runs the use
// effects of its items. Implemented by components (the fighter's inventory component).

#include <memory>
#include <vector>

#include "engine/scene/SceneObject.h"

class IBaseUseItemController;
class IEquipBehavior;
class Inventory;
class SlotInventory;

class IOwnerInventory {
public:
    virtual ~IOwnerInventory() = default;

    // Null when the owner has nothing that equips.
    virtual IEquipBehavior* EquipBehavior() const = 0;
    virtual void AddUseItemController(std::shared_ptr<IBaseUseItemController> controller) = 0;
    // The running use effects of that very stack.
    virtual std::vector<std::shared_ptr<IBaseUseItemController>> GetUseItemController(const SlotInventory* slot) const = 0;
    virtual void RemoveUseItemController(const std::shared_ptr<IBaseUseItemController>& controller) = 0;
    virtual engine::SceneObject& sceneObject() const = 0;
    virtual ::Inventory* Inventory() const = 0;
    virtual void Inventory(::Inventory* value) = 0;
};
