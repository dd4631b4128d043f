#pragma once
// What equips stacks on an inventory's owner (the fighter's equipment module). Equipping a
// stack it already holds does nothing.

#include <memory>

#include "engine/scene/SceneObject.h"

class SlotInventory;

class IEquipBehavior {
public:
    virtual ~IEquipBehavior() = default;

    virtual void EquipItem(const std::shared_ptr<SlotInventory>& slot) = 0;
    virtual void UnEquipItem(const std::shared_ptr<SlotInventory>& slot) = 0;
    virtual engine::SceneObject& sceneObject() const = 0;
};
