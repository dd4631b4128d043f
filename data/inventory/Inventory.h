#pragma once
// Everything a player or a fighter owns: an ordered list of stacks. Used for the main game
// inventory in the save record, each hero record's own inventory and the battle and mine
// inventories. Only `slots` is saved; the owner and the callbacks are set at run time.
//
// Stacking. An item of weight w > 0 holds at most ⌊1/w⌋ whole units per stack (computed once
// in single precision, with a small allowance so that 0.1 gives 10); a stack is full at that
// count. A weightless item has no limit: one stack takes it all (up to the int range, past
// which a further stack opens rather than overflow). An item heavier than 1 cannot be stored:
// adding it is refused with a log line and an absent result.
//
// Grants (AddItem with a positive amount) fill the first non-full stack of the item, then
// the next, then open new stacks until the whole amount is stored; every new stack gets its
// own copy of the given per-stack data (or the item's fresh data). Payments (a negative
// amount) take from the item's stacks last first, whether full or not, and are refused whole
// (nothing changes, the result is absent) when less is held than asked; TrySpend says so as a
// bool. No stack is ever left with 0 or less: a stack that empties leaves the list.
//
// Every stack that changes is announced on InventoryUltis' shared channel first, then on this
// inventory's own, synchronously; callbacks may read or save the whole inventory. A grant
// announces each stack before it touches the next; a payment takes from every stack first
// and then announces each, so a callback spending the same item never cuts a payment short. SetQuantity announces on the shared channel only; UseItem and
// Init announce nothing.
//
// Use on entry: an item with useIfExistInventory and use effects that is not equipable is
// used once per stack it enters, and with removeAfterUse the units are taken off again.
// Equip on entry: a new stack of an equipable item whose per-stack data says IsEquip is
// equipped on the owner (EquipItem once per unit asked for; the equip behaviour ignores a
// stack it already holds).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/inventory/BaseItem.h"
#include "data/inventory/BehaviorInventoryEvent.h"
#include "data/inventory/IExtendData.h"
#include "data/inventory/IOwnerInventory.h"
#include "data/inventory/SlotInventory.h"
#include "engine/core/Signal.h"
#include "engine/data/Fields.h"

class CategoryItem;

class Inventory {
public:
    Inventory();
    ~Inventory();
    // A copy has its own stacks (and per-stack data), no owner and no callbacks.
    Inventory(const Inventory& other);
    Inventory& operator=(const Inventory& other);
    Inventory(Inventory&& other) noexcept;
    Inventory& operator=(Inventory&& other) noexcept;

    std::vector<std::shared_ptr<SlotInventory>> slots;

    engine::Signal<const BehaviorInventoryEvent&>& OnInventoryChangeEvent() { return onInventoryChangeEvent_; }
    // A component (a fighter's inventory owner); absent once it is gone.
    IOwnerInventory* Owner() const { return owner_.get(); }
    void Owner(IOwnerInventory* value) { owner_ = value; }

    // Whole units per stack: nullopt when the item has no limit, 0 when it never fits.
    static std::optional<int> StackLimit(const RPG::Scripts::Inventory::BaseItem& item);

    // Grant (quantity > 0) or payment (quantity < 0); see the top of this file. The result is
    // the first stack changed (it may have left the list), the first non-full stack for a
    // quantity of 0, or null when nothing was done (no item, refused, nothing held).
    std::shared_ptr<SlotInventory> AddItem(RPG::Scripts::Inventory::BaseItem* item, int quantity,
                                           const IExtendData* data = nullptr);
    // A 64-bit amount is clamped to the int range (never wrapped into a payment).
    std::shared_ptr<SlotInventory> AddItem(RPG::Scripts::Inventory::BaseItem* item, std::int64_t quantity,
                                           const IExtendData* data = nullptr);
    // By id: the database's item of that id and category; nothing when it is absent.
    void AddItem(std::string_view itemID, const CategoryItem* category, int quantity, const IExtendData* data = nullptr);
    void AddItem(std::string_view itemID, std::string_view categoryID, int quantity, const IExtendData* data = nullptr);

    // Takes `price` units if that many are held: true when paid (a price of 0 is paid at once),
    // false when refused with nothing changed (not enough held, a negative price, no item).
    bool TrySpend(RPG::Scripts::Inventory::BaseItem* item, int price);
    bool TrySpend(std::string_view itemID, std::string_view categoryID, int price);

    // Sets the amount of the first stack of that item (full or not) and announces it on the
    // shared channel only; a stack set to 0 leaves the list. Without a stack the amount is
    // added (AddItem by id) and the result is null. A negative amount is refused (null).
    std::shared_ptr<SlotInventory> SetQuantity(std::string_view itemID, std::string_view categoryID, int quantity,
                                               const IExtendData* data = nullptr);
    std::shared_ptr<SlotInventory> SetQuantity(RPG::Scripts::Inventory::BaseItem* item, int quantity,
                                               const IExtendData* data = nullptr);

    // Takes units off a stack of this inventory; with an owner, an equipable item is unequipped
    // once per unit. Refused (false, nothing changed) for a stack not held here, a negative
    // amount or more than the stack holds. Announced on both channels, also for 0 units.
    bool RemoveItem(std::shared_ptr<SlotInventory> slot, int quantity);

    // Uses the stack's item once on the owner; with removeAfterUse one unit is taken off. Does
    // nothing without an owner, for a stack not held here or one holding nothing.
    void UseItem(std::shared_ptr<SlotInventory> slot);

    // Total amount of the item over all its stacks; 0 for an unknown category or item.
    int GetQuantity(std::string_view itemID, std::string_view categoryID) const;
    int GetQuantity(std::string_view itemID, const CategoryItem* category) const;
    int GetQuantity(const RPG::Scripts::Inventory::BaseItem* item) const;

    // The item's unit weight times the stack's amount, in single precision; 0 without item.
    float GetWeight(const SlotInventory& slot) const;

    // Exchanges the positions of two stacks of this inventory; IndexOutOfRange when either is
    // not held here.
    void Swap(const std::shared_ptr<SlotInventory>& first, const std::shared_ptr<SlotInventory>& second);

    // Prepares the inventory after loading or after its owner was set: the owner learns its
    // inventory; from the last stack to the first, use-on-entry items are used (and consumed
    // with removeAfterUse), stacks holding 0 or less (or nothing at all) leave, and with an
    // owner the stacks marked as equipped are equipped.
    void Init();

    // A weak link that follows this inventory through moves and reads absent once it is gone.
    std::weak_ptr<Inventory*> link() const { return self_; }

    static void describe(engine::FieldList<Inventory>& f);

private:
    std::shared_ptr<SlotInventory> pay(RPG::Scripts::Inventory::BaseItem& item, std::int64_t price);
    std::shared_ptr<SlotInventory> firstOpen(const std::string& itemID, const std::string& categoryID, int limit) const;
    std::int64_t held(std::string_view itemID, std::string_view categoryID) const;
    bool holds(const SlotInventory* slot) const;
    void detach(const std::shared_ptr<SlotInventory>& slot);
    void announce(const std::shared_ptr<SlotInventory>& slot, int previous, bool ownChannel);
    void adoptSlots();

    std::shared_ptr<Inventory*> self_;
    engine::Ref<IOwnerInventory> owner_;
    engine::Signal<const BehaviorInventoryEvent&> onInventoryChangeEvent_;
};
