#pragma once
// Shared pieces of the inventory tests: items made by code, a recorder of change records on
// both channels, an equip behaviour that counts its calls, and a use effect that writes what
// happens to it into a journal.

#include <memory>
#include <string>
#include <vector>

#include "data/DataTest.h"
#include "data/inventory/BaseItem.h"
#include "data/inventory/BaseUseItemController.h"
#include "data/inventory/CharacterInventory.h"
#include "data/inventory/IEquipBehavior.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/InventoryUltis.h"
#include "data/inventory/SlotInventory.h"
#include "engine/scene/Component.h"

namespace inventory_test {

using RPG::Scripts::Inventory::BaseItem;

// Journal of the test effects, cleared by the fixture.
std::vector<std::string>& journal();

// A use effect that notes its hooks as "<id>:start", "<id>:end", "<id>:refresh".
class JournalEffect : public BaseUseItemController<JournalEffect> {
public:
    // A setting of the kind's own, to see that clones keep it.
    int power = 0;
    // Custom mode: complete once set.
    bool done = false;

    void OnStart() override { journal().push_back(id + ":start"); }
    void OnDestroy() override { journal().push_back(id + ":end"); }
    void RefreshData() override { journal().push_back(id + ":refresh"); }
    bool isComplete() const override { return done || BaseUseItemController::isComplete(); }

    static void describe(engine::FieldList<JournalEffect>& f) {
        f.base<BaseUseItemController<JournalEffect>>();
        f.field("power", &JournalEffect::power);
    }
};

std::shared_ptr<JournalEffect> effect(const std::string& id, DurationType type = DurationType::Custom,
                                      float duration = 1);

// Counts equip and unequip calls per stack.
class CountingEquip : public engine::Component, public IEquipBehavior {
public:
    std::vector<const SlotInventory*> equipped;
    std::vector<const SlotInventory*> unequipped;

    void EquipItem(const std::shared_ptr<SlotInventory>& slot) override { equipped.push_back(slot.get()); }
    void UnEquipItem(const std::shared_ptr<SlotInventory>& slot) override { unequipped.push_back(slot.get()); }
    engine::SceneObject& sceneObject() const override { return Component::sceneObject(); }
};

// One announced change: which channel, the stack, its amount before and after.
struct Change {
    bool shared;
    const SlotInventory* slot;
    int previous;
    int current;
};

// Records every change of one inventory on the shared channel and on its own, in call order.
class ChangeRecorder {
public:
    explicit ChangeRecorder(Inventory& inventory);
    ~ChangeRecorder();
    ChangeRecorder(const ChangeRecorder&) = delete;
    ChangeRecorder& operator=(const ChangeRecorder&) = delete;

    std::vector<Change> changes;
    std::vector<Change> on(bool shared) const;
    // The sum of (current − previous) over the shared channel's records.
    long long net() const;

private:
    Inventory& inventory_;
    engine::Connection shared_;
    engine::Connection own_;
};

class InventoryTest : public data_test::DataTest {
protected:
    void SetUp() override;

    // An inventory item with that unit weight in the given category (made when missing).
    BaseItem& thing(const std::string& id, float weight = 0, const std::string& categoryID = "Material");
    // A fighter-like owner: a scene object with the inventory component and an equip behaviour.
    RPG::Scripts::Inventory::CharacterInventory& owner(const std::string& name = "Hero");
    CountingEquip& equipOf(RPG::Scripts::Inventory::CharacterInventory& owner) {
        return *owner.getComponent<CountingEquip>();
    }

    static std::vector<int> amounts(const Inventory& inventory, const std::string& itemID);
};

}  // namespace inventory_test
