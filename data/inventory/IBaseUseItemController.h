#pragma once
// A use effect of an inventory item: what happens when the item is used, enters an
// inventory or sits equipped on a fighter. Items hold prototypes; every use clones one,
// binds the clone to its owner, item and stack, and hands it to the owner, which starts it,
// steps it every frame while it needs updating and ends it when it completes or is replaced.
//
// Calling order for one use: Clone → InstanceObject → Init(owner, item, stack) → with an
// owner AddUseItemController (OnStart; a one-shot effect gets OnDestroy at once) → every
// frame UpdateController → when isComplete, OnDestroy. Without an owner: OnStart, OnDestroy.

#include <memory>
#include <string>

namespace engine {
class SceneObject;
}
namespace RPG::Scripts::Inventory {
class BaseItem;
}
class IOwnerInventory;
class SlotInventory;

class IBaseUseItemController {
public:
    virtual ~IBaseUseItemController() = default;

    virtual bool IsActive() const = 0;
    virtual void IsActive(bool value) = 0;
    virtual const std::string& ID() const = 0;
    virtual std::string Description() const = 0;
    // An optional scene object the effect acts through.
    virtual engine::SceneObject* InstanceObject() const = 0;
    virtual void InstanceObject(engine::SceneObject* value) = 0;
    virtual IOwnerInventory* Owner() const = 0;
    virtual void Owner(IOwnerInventory* value) = 0;
    // The item that carries the effect.
    virtual RPG::Scripts::Inventory::BaseItem* MainItem() const = 0;
    virtual void MainItem(RPG::Scripts::Inventory::BaseItem* value) = 0;
    // The stack the effect came from.
    virtual const std::shared_ptr<::SlotInventory>& SlotInventory() const = 0;
    virtual void SlotInventory(std::shared_ptr<::SlotInventory> value) = 0;

    // False for a one-shot effect, which is never kept running.
    virtual bool NeedUpdate() const = 0;
    virtual bool isComplete() const = 0;
    // A new effect of this kind replaces a running one of the same item and owner.
    virtual bool isSingleton() const = 0;
    virtual void OnStart() = 0;
    virtual void OnDestroy() = 0;
    virtual void UpdateController() = 0;
    virtual void RefreshData() = 0;
    virtual std::shared_ptr<IBaseUseItemController> Clone() const = 0;
    virtual std::string ToString() const = 0;
    virtual std::string GetStringAtLevel(int level) const = 0;
    virtual void Init(IOwnerInventory* owner, RPG::Scripts::Inventory::BaseItem* mainItem,
                      std::shared_ptr<::SlotInventory> slot) = 0;
};
