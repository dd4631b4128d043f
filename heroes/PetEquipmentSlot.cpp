/*
 * Decides which stack a pet slot shows and keeps the shared list of registered slot widgets, which
 * a world reset empties.
 */
#include "heroes/PetEquipmentSlot.h"

#include "engine/data/Kinds.h"
#include "engine/scene/World.h"
#include "heroes/PetEquipment.h"

bool PetEquipmentSlot::Holds(const ::SlotInventory& stack) const {
    return stack.GetItem<PetEquipment>() && stack.dataExtend->IndexSlot() == indexSlot;
}

void PetEquipmentSlot::Register(bool enabled) {
    // Removing this widget first keeps a repeated enable from listing it twice; null refs go in
    // the same pass.
    std::erase_if(equipmentSlot, [this](const engine::Ref<PetEquipmentSlot>& r) { return !r || r.get() == this; });
    if (enabled) equipmentSlot.emplace_back(this);
}

void PetEquipmentSlot::describe(engine::FieldList<PetEquipmentSlot>& f) {
    f.base<BaseEquipmentSlot>();
    f.field("indexSlot", &PetEquipmentSlot::indexSlot);
}

ENGINE_KIND(PetEquipmentSlot);
[[maybe_unused]] static const bool resetPetSlots =
    (engine::World::onReset([] { PetEquipmentSlot::equipmentSlot.clear(); }), true);
