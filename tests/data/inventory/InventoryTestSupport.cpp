/*
 * Builds the items, effects and owners the inventory tests work on, and records the change events
 * of one inventory. A recorder appends what both event channels announce to one list, which on()
 * filters and net() sums. The journal is a single static list shared by the effects, so SetUp has
 * to empty it before each test.
 */
#include "data/inventory/InventoryTestSupport.h"

#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

ENGINE_KIND_NAMED(inventory_test::JournalEffect, "InventoryTest.JournalEffect");

namespace inventory_test {

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

std::shared_ptr<JournalEffect> effect(const std::string& id, DurationType type, float duration) {
    auto e = std::make_shared<JournalEffect>();
    e->id = id;
    e->durationType = type;
    e->duration = ProgressValue(duration);
    return e;
}

ChangeRecorder::ChangeRecorder(Inventory& inventory) : inventory_(inventory) {
    shared_ = InventoryUltis::onInventoryChangeEvent.add([this](const BehaviorInventoryEvent& e) {
        // The shared channel also carries events of other inventories, so only those of the
        // recorded one are kept.
        if (e.inventory == &inventory_) changes.push_back({true, e.currentSlot.get(), e.previousQuantity, e.currentSlot->quantity});
    });
    own_ = inventory.OnInventoryChangeEvent().add([this](const BehaviorInventoryEvent& e) {
        changes.push_back({false, e.currentSlot.get(), e.previousQuantity, e.currentSlot->quantity});
    });
}

// Both handlers hold this, so they must go before the recorder does; the inventory has to outlive
// it.
ChangeRecorder::~ChangeRecorder() {
    InventoryUltis::onInventoryChangeEvent.remove(shared_);
    inventory_.OnInventoryChangeEvent().remove(own_);
}

std::vector<Change> ChangeRecorder::on(bool shared) const {
    std::vector<Change> out;
    for (const Change& c : changes)
        if (c.shared == shared) out.push_back(c);
    return out;
}

// Reads one channel only, so a change announced on both counts once: 0 to 5, then 5 to 3, gives 5
// - 2 = 3.
long long ChangeRecorder::net() const {
    long long n = 0;
    for (const Change& c : on(true)) n += c.current - c.previous;
    return n;
}

void InventoryTest::SetUp() {
    DataTest::SetUp();
    journal().clear();
}

BaseItem& InventoryTest::thing(const std::string& id, float weight, const std::string& categoryID) {
    BaseItem& made = item<BaseItem>(id, &category(categoryID));
    made.weightInventory = weight;
    return made;
}

RPG::Scripts::Inventory::CharacterInventory& InventoryTest::owner(const std::string& name) {
    engine::SceneObject& o = engine::SceneObject::create(name);
    // equipOf() relies on finding this component.
    o.addComponent<CountingEquip>();
    return o.addComponent<RPG::Scripts::Inventory::CharacterInventory>();
}

std::vector<int> InventoryTest::amounts(const Inventory& inventory, const std::string& itemID) {
    std::vector<int> out;
    for (const auto& s : inventory.slots)
        if (s && s->item == itemID) out.push_back(s->quantity);
    return out;
}

}  // namespace inventory_test
