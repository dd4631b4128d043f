/*
 * Keeps item stacks in one list, changes their amounts and tells listeners. Additions fill open
 * stacks before opening new ones, while negative additions and spends go through pay, which takes
 * from the back of the list. During AddItem and Init, items may be used or equipped on the owner,
 * and listeners may call back into the inventory; stacks are therefore held by shared pointer and
 * found again by identity. The shared cell self_ holds the inventory's current address for those
 * that link to it.
 */
#include "data/inventory/Inventory.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/CategoryCollection.h"
#include "data/CategoryItem.h"
#include "data/RPGUltis.h"
#include "data/inventory/IBaseUseItemController.h"
#include "data/inventory/IEquipBehavior.h"
#include "data/inventory/IEquipData.h"
#include "data/inventory/InventoryUltis.h"
#include "data/inventory/RPGUltis.h"
#include "engine/core/Log.h"
#include "engine/data/DeepCopy.h"
#include "engine/scene/World.h"

using RPG::Scripts::Inventory::BaseItem;

namespace {

// Doubles as the stack limit of items that have none, so even a weightless item fills a stack only
// up to what an int holds.
constexpr int MaxAmount = std::numeric_limits<int>::max();

// A deep copy, so that each stack owns its data and a change to one does not show in another.
std::unique_ptr<IExtendData> copyData(const IExtendData& data) { return engine::cloneObject<IExtendData>(data); }

// Totals are summed in 64 bits and pinned here: two stacks of 2,000,000,000 report 2,147,483,647
// instead of wrapping around.
int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), MaxAmount));
}

// Equippable items are excluded even when the flag is set; they are handled by the equip behaviour
// instead.
bool usedOnEntry(const BaseItem& item, const SlotInventory& slot) {
    return item.useIfExistInventory && !item.IsEquipAble() && !item.GetUseItemControllers(&slot).empty();
}

std::string describeItem(const BaseItem& item) { return "\"" + item.ID + "\" (" + item.CategoryID() + ")"; }

// Stars and currencies are read by category id every frame. The collection is content and is
// only ever appended to or cut, so a category found is trusted while the collection is the
// loaded one with the same list at the same length and the entry still sits in its place
// under that id; anything else (misses included) is looked up as before.
const CategoryItem* categoryNamed(std::string_view id) {
    struct Kept {
        engine::Ref<CategoryCollection> collection;
        const engine::Ref<BaseAbstractItem>* items = nullptr;
        size_t count = 0;
        size_t index = 0;
        CategoryItem* found = nullptr;
    };
    // Four entries, overwritten in turn, so a fifth id replaces the oldest. The table serves every
    // inventory and has no lock, so lookups belong on one thread.
    static Kept kept[4];
    static size_t next = 0;
    const engine::Ref<CategoryCollection> categories = CategoryCollection::Instance();
    const CategoryCollection* c = categories.get();
    if (!c) return nullptr;
    // The order of the tests matters: equal counts keep k.index in range, and the entry must still
    // be in its place before found is read for its id.
    for (const Kept& k : kept)
        if (k.found && k.collection == categories && k.items == c->items.data() && k.count == c->items.size() &&
            c->items[k.index].get() == k.found && k.found->ID == id)
            return k.found;
    CategoryItem* found = c->GetItem(id);
    if (!found) return nullptr;
    // The position is needed to check later hits; a category that is not found in the list itself
    // is returned but not kept.
    for (size_t i = 0; i < c->items.size(); ++i)
        if (c->items[i].get() == found) {
            kept[next] = Kept{categories, c->items.data(), c->items.size(), i, found};
            next = (next + 1) % 4;
            break;
        }
    return found;
}

}  // namespace

// The cell outlives any single address: whoever holds the link reads through it where the
// inventory is now.
Inventory::Inventory() : self_(std::make_shared<Inventory*>(this)) {}

// Blanks the cell, so a holder that still locks the link reads null rather than the address of a
// destroyed inventory.
Inventory::~Inventory() { *self_ = nullptr; }

// Gives the copy its own stacks, data and link cell. Null entries are dropped, and the owner is
// not carried over.
Inventory::Inventory(const Inventory& other) : self_(std::make_shared<Inventory*>(this)) {
    slots.reserve(other.slots.size());
    for (const auto& s : other.slots) {
        if (!s) continue;
        auto copy = std::make_shared<SlotInventory>(s->item, s->category, s->quantity,
                                                    s->dataExtend ? copyData(*s->dataExtend) : nullptr);
        copy->isEmpty = s->isEmpty;
        slots.push_back(std::move(copy));
    }
    adoptSlots();
}

// Copies into a temporary first, so a copy that throws leaves this inventory as it was. Owner and
// link cell stay; the new stacks were bound to the temporary and have to be adopted.
Inventory& Inventory::operator=(const Inventory& other) {
    if (this != &other) {
        Inventory copy(other);
        slots = std::move(copy.slots);
        adoptSlots();
    }
    return *this;
}

// Takes over the link cell and points it here, so links handed out earlier follow the stacks to
// their new home.
Inventory::Inventory(Inventory&& other) noexcept
    : slots(std::move(other.slots)), self_(std::move(other.self_)), owner_(other.owner_) {
    *self_ = this;
    // The source needs a fresh cell, because its destructor writes through self_ and would
    // otherwise meet a null pointer.
    other.self_ = std::make_shared<Inventory*>(&other);
    other.slots.clear();
}

// Unlike the move constructor, this keeps the link cell of each side: links to this inventory stay
// good, and links to the source lead to the source, now empty. The stacks must therefore be bound
// anew.
Inventory& Inventory::operator=(Inventory&& other) noexcept {
    if (this != &other) {
        slots = std::move(other.slots);
        other.slots.clear();
        owner_ = other.owner_;
        adoptSlots();
    }
    return *this;
}

void Inventory::adoptSlots() {
    for (const auto& s : slots)
        if (s) s->MainInventory(this);
}

// Gives how many units fit in a total weight of 1: a weight of 0.3 allows 3, a weight of 2 allows
// 0, which AddItem refuses. The negated test also sends a weight that is not a number to "no
// limit".
std::optional<int> Inventory::StackLimit(const BaseItem& item) {
    const float w = item.weightInventory;
    if (!(w > 0)) return std::nullopt;
    // The allowance keeps weights like 0.1 or 0.2 from losing a unit to rounding.
    const float units = std::floor(1.0f / w + 1e-4f);
    // Checked before the cast, since a tiny weight such as 1e-12 gives more units than an int can
    // represent.
    if (units >= static_cast<float>(MaxAmount)) return MaxAmount;
    return static_cast<int>(units);
}

// A stack that SetQuantity has put above the limit counts as full and is passed over.
std::shared_ptr<SlotInventory> Inventory::firstOpen(const std::string& itemID, const std::string& categoryID,
                                                    int limit) const {
    for (const auto& s : slots)
        if (s && s->item == itemID && s->category == categoryID && s->quantity < limit) return s;
    return nullptr;
}

// With a limit of 10 and an open stack of 7, adding 15 puts 3 into it and opens stacks of 10 and
// 2. The result is the first stack touched, which may already have left the list if its units were
// used up on entry.
std::shared_ptr<SlotInventory> Inventory::AddItem(BaseItem* item, int quantity, const IExtendData* data) {
    if (!item) {
        engine::Log::warning("Inventory: an add without an item is ignored");
        return nullptr;
    }
    // Widened before the sign is turned, because the lowest int has no positive counterpart in
    // int.
    if (quantity < 0) return pay(*item, -static_cast<std::int64_t>(quantity));

    const std::optional<int> stackLimit = StackLimit(*item);
    const int limit = stackLimit.value_or(MaxAmount);
    const std::string itemID = item->ID;
    const std::string categoryID = item->CategoryID();
    if (limit <= 0) {
        engine::Log::warning("Inventory: " + describeItem(*item) + " weighs more than a stack holds (" +
                             std::to_string(item->weightInventory) + "); " + std::to_string(quantity) +
                             " not stored");
        return nullptr;
    }
    // Adding 0 acts as a query for a stack with room; nothing is stored or announced.
    if (quantity == 0) return firstOpen(itemID, categoryID, limit);

    // Copied before anything changes, so a kind that cannot be copied leaves the inventory as it was.
    const std::unique_ptr<IExtendData> given = data ? copyData(*data) : nullptr;

    std::shared_ptr<SlotInventory> first;
    int remaining = quantity;
    while (remaining > 0) {
        const int requested = remaining;
        // Searched again on each pass, since effects and listeners of the previous one may have
        // filled, emptied or removed stacks.
        std::shared_ptr<SlotInventory> stack = firstOpen(itemID, categoryID, limit);
        bool opened = false;
        int previous = 0;
        int placed = 0;
        if (stack) {
            previous = stack->quantity;
            placed = static_cast<int>(std::min<std::int64_t>(remaining, std::int64_t{limit} - previous));
            stack->quantity += placed;
        } else {
            placed = std::min(remaining, limit);
            // Each new stack gets its own copy of the given data, or the item's default. Topping
            // up an existing stack leaves that stack's data alone.
            stack = std::make_shared<SlotInventory>(itemID, categoryID, placed, given ? copyData(*given) : item->Data());
            stack->MainInventory(this);
            slots.push_back(stack);
            opened = true;
        }
        remaining -= placed;
        if (!first) first = stack;

        // Runs once per stack filled, not once per unit. With removeAfterUse a stack raised from 7
        // to 10 falls back to 7, and if the effect changes nothing else, no event follows.
        if (usedOnEntry(*item, *stack)) {
            RPG::Scripts::Inventory::RPGUltis::UseItem(item, Owner(), nullptr, stack);
            if (item->removeAfterUse) stack->quantity -= placed;
        }

        IOwnerInventory* owner = Owner();
        // Only a stack opened in this pass is equipped; topping one up does not equip it.
        if (opened && owner && stack->quantity >= 1 && item->IsEquipAble()) {
            if (!stack->dataExtend) stack->dataExtend = item->Data();
            const auto* equip = dynamic_cast<const IEquipData*>(stack->dataExtend.get());
            if (equip && equip->IsEquip())
                if (IEquipBehavior* behaviour = owner->EquipBehavior())
                    for (int i = 0; i < requested; ++i) behaviour->EquipItem(stack);
        }

        // An emptied stack leaves the list before listeners run, so they find the inventory
        // already in its final state for this pass.
        if (stack->quantity <= 0) detach(stack);
        stack->MainInventory(this);
        if (stack->quantity != previous) announce(stack, previous, true);
    }
    return first;
}

// An amount beyond int is cut to its range: 3,000,000,000 is added as 2,147,483,647.
std::shared_ptr<SlotInventory> Inventory::AddItem(BaseItem* item, std::int64_t quantity, const IExtendData* data) {
    return AddItem(item, clampToInt(quantity), data);
}

void Inventory::AddItem(std::string_view itemID, const CategoryItem* category, int quantity, const IExtendData* data) {
    if (BaseItem* item = RPG::Scripts::Inventory::RPGUltis::GetItem(itemID, category)) AddItem(item, quantity, data);
}

void Inventory::AddItem(std::string_view itemID, std::string_view categoryID, int quantity, const IExtendData* data) {
    if (BaseItem* item = RPG::Scripts::Inventory::RPGUltis::GetItem(itemID, categoryID)) AddItem(item, quantity, data);
}

// Takes the whole price or nothing, starting at the last stack: from 10, 10 and 4, a price of 12
// removes the 4 and then 8, leaving 10 and 2. It returns the first stack taken from, here the
// emptied one. The price must be above 0, as null means refused.
std::shared_ptr<SlotInventory> Inventory::pay(BaseItem& item, std::int64_t price) {
    const std::string itemID = item.ID;
    const std::string categoryID = item.CategoryID();
    // Counts just the stacks the loop below may take from, so once this check passes the loop
    // cannot run short.
    const std::int64_t total = held(itemID, categoryID);
    if (total < price) {
        engine::Log::warning("Inventory: a payment of " + std::to_string(price) + " " + describeItem(item) +
                             " is refused; " + std::to_string(total) + " held");
        return nullptr;
    }
    // Every stack is taken from before any is announced: a callback that spends the same item
    // then meets the price already paid, never a payment it could cut short.
    struct Taken {
        std::shared_ptr<SlotInventory> stack;
        int previous;
    };
    std::vector<Taken> taken;
    std::int64_t remaining = price;
    // Detaching the stack at i shifts only higher positions, so the walk down stays correct.
    for (size_t i = slots.size(); remaining > 0 && i-- > 0;) {
        const std::shared_ptr<SlotInventory> stack = slots[i];
        if (!stack || stack->item != itemID || stack->category != categoryID || stack->quantity <= 0) continue;
        const int previous = stack->quantity;
        const int part = static_cast<int>(std::min<std::int64_t>(remaining, previous));
        stack->quantity -= part;
        remaining -= part;
        taken.push_back({stack, previous});
        if (stack->quantity <= 0) detach(stack);
        stack->MainInventory(this);
    }
    for (const Taken& t : taken) announce(t.stack, t.previous, true);
    return taken.empty() ? nullptr : taken.front().stack;
}

bool Inventory::TrySpend(BaseItem* item, int price) {
    if (!item || price < 0) {
        engine::Log::warning("Inventory: a spend needs an item and a price of 0 or more");
        return false;
    }
    // Settled before pay, which would take nothing, return null and make a free purchase look
    // refused.
    if (price == 0) return true;
    return pay(*item, price) != nullptr;
}

bool Inventory::TrySpend(std::string_view itemID, std::string_view categoryID, int price) {
    BaseItem* item = RPG::Scripts::Inventory::RPGUltis::GetItem(itemID, categoryID);
    if (!item) {
        engine::Log::warning("Inventory: a spend of the unknown item \"" + std::string(itemID) + "\" (" +
                             std::string(categoryID) + ") is refused");
        return false;
    }
    return TrySpend(item, price);
}

// Sets the first matching stack only; further stacks of the item keep their amounts and no stack
// limit is applied. The data is used only when a stack has to be opened, and in that case the
// result is null although the add may have succeeded.
std::shared_ptr<SlotInventory> Inventory::SetQuantity(std::string_view itemID, std::string_view categoryID, int quantity,
                                                      const IExtendData* data) {
    if (quantity < 0) {
        engine::Log::warning("Inventory: \"" + std::string(itemID) + "\" cannot be set to " + std::to_string(quantity));
        return nullptr;
    }
    std::shared_ptr<SlotInventory> stack;
    for (const auto& s : slots)
        if (s && s->item == itemID && s->category == categoryID) {
            stack = s;
            break;
        }
    if (!stack) {
        AddItem(itemID, categoryID, quantity, data);
        return nullptr;
    }
    const int previous = stack->quantity;
    stack->quantity = quantity;
    if (quantity <= 0) detach(stack);
    // Goes to the shared channel but not to this inventory's own listeners, and is sent even when
    // the amount stays the same.
    announce(stack, previous, false);
    return stack;
}

std::shared_ptr<SlotInventory> Inventory::SetQuantity(BaseItem* item, int quantity, const IExtendData* data) {
    if (!item) return nullptr;
    return SetQuantity(item->ID, item->CategoryID(), quantity, data);
}

// The stack is taken by value, so it survives being detached even if the caller passed an entry of
// the list itself. A quantity of 0 is accepted and still announced.
bool Inventory::RemoveItem(std::shared_ptr<SlotInventory> slot, int quantity) {
    if (!slot || !holds(slot.get())) {
        engine::Log::warning("Inventory: a removal from a stack this inventory does not hold is ignored");
        return false;
    }
    if (quantity < 0 || quantity > slot->quantity) {
        engine::Log::warning("Inventory: removing " + std::to_string(quantity) + " \"" + slot->item +
                             "\" from a stack of " + std::to_string(slot->quantity) + " is refused");
        return false;
    }
    // Unequipping comes first, once per removed unit, while the stack is still in the list with
    // its old amount.
    if (IOwnerInventory* owner = Owner()) {
        const BaseItem* item = slot->GetItem();
        if (item && item->IsEquipAble())
            if (IEquipBehavior* behaviour = owner->EquipBehavior())
                for (int i = 0; i < quantity; ++i) behaviour->UnEquipItem(slot);
    }
    const int previous = slot->quantity;
    slot->quantity -= quantity;
    if (slot->quantity <= 0) detach(slot);
    announce(slot, previous, true);
    return true;
}

// Does nothing without an owner, unlike use on entry. The effect runs before the unit is taken
// off, so it starts with the stack at its old amount.
void Inventory::UseItem(std::shared_ptr<SlotInventory> slot) {
    IOwnerInventory* owner = Owner();
    if (!owner || !slot || !holds(slot.get())) return;
    BaseItem* item = slot->GetItem();
    if (!item || slot->quantity < 1) return;
    RPG::Scripts::Inventory::RPGUltis::UseItem(item, owner, nullptr, slot);
    if (item->removeAfterUse) {
        slot->quantity -= 1;
        if (slot->quantity <= 0) detach(slot);
    }
}

// Stays in 64 bits, so pay compares a price with the true total rather than one cut to int.
std::int64_t Inventory::held(std::string_view itemID, std::string_view categoryID) const {
    std::int64_t total = 0;
    for (const auto& s : slots)
        if (s && s->item == itemID && s->category == categoryID && s->quantity > 0) total += s->quantity;
    return total;
}

// The id is resolved through the category collection first; a category unknown there gives 0 even
// if stacks carry its id.
int Inventory::GetQuantity(std::string_view itemID, std::string_view categoryID) const {
    return GetQuantity(itemID, categoryNamed(categoryID));
}

int Inventory::GetQuantity(std::string_view itemID, const CategoryItem* category) const {
    if (!category) return 0;
    std::int64_t total = 0;
    for (const auto& s : slots)
        if (s && s->item == itemID && s->category == category->ID) total += s->quantity;
    return clampToInt(total);
}

// Takes the category id from the item, so this count needs no lookup in the collection.
int Inventory::GetQuantity(const BaseItem* item) const {
    if (!item) return 0;
    std::int64_t total = 0;
    const std::string categoryID = item->CategoryID();
    for (const auto& s : slots)
        if (s && s->item == item->ID && s->category == categoryID) total += s->quantity;
    return clampToInt(total);
}

// A stack whose item cannot be found weighs nothing.
float Inventory::GetWeight(const SlotInventory& slot) const {
    const BaseItem* item = slot.GetItem();
    return item ? item->weightInventory * static_cast<float>(slot.quantity) : 0.0f;
}

// Stacks are located by identity, so two with the same item and amount are told apart; null or a
// foreign stack gives -1.
void Inventory::Swap(const std::shared_ptr<SlotInventory>& first, const std::shared_ptr<SlotInventory>& second) {
    const auto indexOf = [&](const std::shared_ptr<SlotInventory>& s) {
        for (size_t i = 0; i < slots.size(); ++i)
            if (s && slots[i] == s) return static_cast<int>(i);
        return -1;
    };
    RPG::Scripts::Core::Tool::RPGUltis::Swap(slots, indexOf(first), indexOf(second));
}

// Binds the inventory to its owner, then goes from the last stack to the first, using up entry
// items and equipping stacks flagged as worn. It sends no change events itself.
void Inventory::Init() {
    IOwnerInventory* owner = Owner();
    if (owner) owner->Inventory(this);
    std::erase(slots, nullptr);
    const auto visit = slots;  // use effects may change the list while it is walked
    for (size_t i = visit.size(); i-- > 0;) {
        const std::shared_ptr<SlotInventory>& stack = visit[i];
        // Skips a stack that an earlier effect has already removed from the list.
        if (!holds(stack.get())) continue;
        stack->MainInventory(this);
        BaseItem* item = stack->GetItem();
        if (item && usedOnEntry(*item, *stack) && stack->quantity >= 1) {
            // Fixed before the effect runs, so units the effect adds to this stack survive: with 3
            // held and 2 added, 2 remain.
            const int n = stack->quantity;
            RPG::Scripts::Inventory::RPGUltis::UseItem(item, owner, nullptr, stack);
            if (item->removeAfterUse) stack->quantity -= n;
        }
        // Also clears stacks that were already at 0 when Init began.
        if (stack->quantity <= 0) {
            detach(stack);
        } else if (item && item->IsEquipAble() && owner) {
            const auto* equip = dynamic_cast<const IEquipData*>(stack->dataExtend.get());
            if (equip && equip->IsEquip())
                if (IEquipBehavior* behaviour = owner->EquipBehavior()) behaviour->EquipItem(stack);
        }
    }
}

// Compares addresses, so another stack with equal content does not count as held.
bool Inventory::holds(const SlotInventory* slot) const {
    if (!slot) return false;
    return std::any_of(slots.begin(), slots.end(), [&](const auto& s) { return s.get() == slot; });
}

// Searches for the stack instead of relying on an index that callbacks may have made stale; one
// already gone is ignored. It neither unequips nor announces, which is left to the caller.
void Inventory::detach(const std::shared_ptr<SlotInventory>& slot) {
    auto it = std::find(slots.begin(), slots.end(), slot);
    if (it != slots.end()) slots.erase(it);
}

// Shared listeners hear of the change before the inventory's own. The event shares ownership of
// the stack, so a detached one stays readable while they run.
void Inventory::announce(const std::shared_ptr<SlotInventory>& slot, int previous, bool ownChannel) {
    const BehaviorInventoryEvent change{this, previous, slot, BehaviorType::Normal};
    InventoryUltis::onInventoryChangeEvent.invoke(change);
    if (ownChannel) onInventoryChangeEvent_.invoke(change);
}

// Only the stacks are content; the owner and the link cell are not, and Init binds loaded stacks
// to this inventory.
void Inventory::describe(engine::FieldList<Inventory>& f) { f.field("slots", &Inventory::slots); }

namespace {
// Listeners of the shared channel belong to the world that added them.
[[maybe_unused]] const bool channelReset =
    (engine::World::onReset([] { InventoryUltis::onInventoryChangeEvent.clear(); }), true);
}  // namespace
