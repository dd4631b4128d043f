/*
 * Keeps a fighter's running use effects and takes them through start, step and end.
 * AddUseItemController starts an effect and stores it only if it needs updates; onUpdate steps the
 * stored ones and passes completed ones to RemoveUseItemController, which runs the end hook. Those
 * hooks can call back and change the list, so the walks use a copy or check the index again.
 */
#include "data/inventory/CharacterInventory.h"

#include <algorithm>

#include "data/inventory/BaseItem.h"
#include "engine/data/Kinds.h"

namespace RPG::Scripts::Inventory {

IEquipBehavior* CharacterInventory::EquipBehavior() const { return getComponent<IEquipBehavior>(); }

void CharacterInventory::AddUseItemController(std::shared_ptr<IBaseUseItemController> controller) {
    if (!controller) return;
    if (controller->isSingleton()) {
        auto running = std::find_if(useItemControllers.begin(), useItemControllers.end(), [&](const auto& c) {
            return c && c != controller && c->MainItem() == controller->MainItem() && c->Owner() == controller->Owner();
        });
        // The copied pointer stays valid while the call moves the entry out of the list and erases
        // it.
        if (running != useItemControllers.end()) RemoveUseItemController(std::shared_ptr(*running));
    }
    // The start hook runs before the effect is stored, so a lookup from inside it does not find
    // the effect yet.
    controller->OnStart();
    if (!controller->NeedUpdate()) {
        controller->OnDestroy();
        return;
    }
    useItemControllers.push_back(std::move(controller));
}

std::vector<std::shared_ptr<IBaseUseItemController>> CharacterInventory::GetUseItemController(
    const SlotInventory* slot) const {
    std::vector<std::shared_ptr<IBaseUseItemController>> out;
    for (const auto& c : useItemControllers)
        if (c && c->SlotInventory().get() == slot) out.push_back(c);
    return out;
}

void CharacterInventory::RemoveUseItemController(const std::shared_ptr<IBaseUseItemController>& controller) {
    auto it = std::find(useItemControllers.begin(), useItemControllers.end(), controller);
    if (it == useItemControllers.end()) return;
    // Dropped before its end hook runs, so an end hook that reaches back here cannot end it twice.
    std::shared_ptr<IBaseUseItemController> ending = std::move(*it);
    useItemControllers.erase(it);
    ending->OnDestroy();
}

::Inventory* CharacterInventory::Inventory() const {
    auto link = inventory_.lock();
    return link ? *link : nullptr;
}

// Null clears the binding. The link is held weakly, so the component never keeps it alive.
void CharacterInventory::Inventory(::Inventory* value) {
    inventory_ = value ? value->link() : std::weak_ptr<::Inventory*>();
}

void CharacterInventory::RefreshDataExtension() {
    const auto running = useItemControllers;
    for (const auto& c : running)
        if (c && !c->InstanceObject()) c->RefreshData();
}

void CharacterInventory::onUpdate() {
    if (useItemControllers.empty()) return;   // most fighters carry no item effect: no copy to make
    const auto running = useItemControllers;  // effects may add or end others while they step
    for (const auto& c : running)
        if (c) c->UpdateController();
    // Going backwards, a removal leaves the lower positions alone. If an end hook at i = 4 cuts
    // the list to two entries, 3 and 2 are skipped and the walk goes on at 1.
    for (size_t i = useItemControllers.size(); i-- > 0;) {
        if (i >= useItemControllers.size()) continue;
        const std::shared_ptr<IBaseUseItemController> c = useItemControllers[i];
        if (c && c->isComplete()) RemoveUseItemController(c);
    }
}

void CharacterInventory::onDestroy() {
    const auto running = useItemControllers;
    for (const auto& c : running)
        if (c) c->OnDestroy();
}

}  // namespace RPG::Scripts::Inventory

ENGINE_KIND(RPG::Scripts::Inventory::CharacterInventory);
