/*
 * Checks the inventory, a list of stacks whose size is limited by the item's weight. Grants top up
 * a stack with room and then open new ones, payments take from the back, and both change
 * everything asked for or nothing. Changed stacks are announced on a channel shared by all
 * inventories and on the inventory's own, and a ChangeRecorder listens to both so that tests can
 * compare announcements with the stored amounts. Further tests cover the data carried by stacks,
 * effects and equipping tied to an owner, and saving, copying and moving.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/inventory/InventoryTestSupport.h"
#include "data/inventory/EquipmentItem.h"
#include "data/inventory/ItemInstance.h"
#include "engine/data/JsonCodec.h"

namespace inventory_test {
namespace {

// Every stack of the item holds between 1 and the stack limit, and all but the last are full.
void expectWellFormed(const Inventory& inventory, const BaseItem& item) {
    // Empty for a weightless item, which has no upper limit per stack.
    const auto limit = Inventory::StackLimit(item);
    std::vector<int> held;
    for (const auto& s : inventory.slots) {
        ASSERT_NE(s, nullptr);
        if (s->item != item.ID) continue;
        EXPECT_GE(s->quantity, 1);
        if (limit) {
            EXPECT_LE(s->quantity, *limit);
        }
        // The back link is what leads from a stack to its inventory, so it must be right after any
        // change.
        EXPECT_EQ(s->MainInventory(), &inventory);
        held.push_back(s->quantity);
    }
    if (!limit) return;
    // Written as i + 1 < size because size() - 1 would wrap to a huge number when the item has no
    // stacks.
    for (size_t i = 0; i + 1 < held.size(); ++i) EXPECT_EQ(held[i], *limit) << "stack " << i;
}

TEST_F(InventoryTest, StackLimitIsWholeUnitsOfTheWeight) {
    // The limit is how many units fit into a total weight of 1, rounded down. As a float, 0.1 is
    // slightly more than a tenth, so cutting off the plain quotient could give 9 where 10 is
    // meant. Zero or negative weight means no limit, more than 1 means that not even one unit
    // fits, and a tiny weight is held at the largest int.
    const std::vector<std::pair<float, std::optional<int>>> cases = {
        {0.0f, std::nullopt}, {-1.0f, std::nullopt}, {0.1f, 10}, {0.2f, 5}, {0.25f, 4}, {1.0f / 3.0f, 3},
        {0.3f, 3},            {0.5f, 2},             {1.0f, 1},  {1.01f, 0}, {2.0f, 0},  {1e-12f, std::numeric_limits<int>::max()},
    };
    for (const auto& [weight, expected] : cases) {
        BaseItem probe;
        probe.weightInventory = weight;
        EXPECT_EQ(Inventory::StackLimit(probe), expected) << "weight " << weight;
    }
}

// Grants and payments around the stack limit: what is asked is stored or taken whole, or
// nothing changes at all; never a unit more or less.
TEST_F(InventoryTest, GrantsAndPaymentsNeitherCreateNorLoseUnits) {
    struct Case {
        float weight;
        int start;
        int delta;
        bool accepted;
        std::vector<int> after;
    };
    // At weight 0.1 a stack holds 10: 6 held plus 5 gives 10 and 1. At 0.25 it holds 4: 5 held are
    // 4 and 1, and taking 2 empties the last stack and leaves 3. A payment larger than what is
    // held leaves the stacks as they were.
    const std::vector<Case> cases = {
        {0.1f, 6, 5, true, {10, 1}},      {0.1f, 9, 5, true, {10, 4}},   {0.1f, 10, 1, true, {10, 1}},
        {0.1f, 9, 1, true, {10}},         {0.1f, 11, -2, true, {9}},     {0.1f, 20, -10, true, {10}},
        {0.1f, 5, -6, false, {5}},        {0.1f, 9, 0, true, {9}},       {0.25f, 3, 6, true, {4, 4, 1}},
        {0.25f, 4, 4, true, {4, 4}},      {0.25f, 5, -1, true, {4}},     {0.25f, 5, -2, true, {3}},
        {0.25f, 8, -8, true, {}},         {0.25f, 9, -6, true, {3}},     {0.25f, 3, -4, false, {3}},
        {1.0f, 1, 1, true, {1, 1}},       {1.0f, 3, -2, true, {1}},      {1.0f, 0, -1, false, {}},
        {1.0f, 2, -2, true, {}},          {2.0f, 0, 1, false, {}},       {2.0f, 0, -1, false, {}},
        {0.0f, 5, 5, true, {10}},         {0.0f, 10, -10, true, {}},     {0.0f, 10, -11, false, {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight << ", start " << c.start << ", delta " << c.delta);
        // The position of the case within the table makes the item id unique, so no two cases
        // share an item with different weights.
        BaseItem& item = thing("Ore" + std::to_string(&c - cases.data()), c.weight);
        Inventory inventory;
        if (c.start > 0) {
            ASSERT_NE(inventory.AddItem(&item, c.start), nullptr);
        }
        const int before = inventory.GetQuantity(&item);
        // Attached after the starting amount went in, so the recorder sees only the change under
        // test.
        ChangeRecorder recorder(inventory);
        const auto result = inventory.AddItem(&item, c.delta);

        // A change of 0 is accepted but touches no amount; it returns a stack only if the item
        // already has one.
        EXPECT_EQ(result != nullptr, c.accepted && (c.delta != 0 || !amounts(inventory, item.ID).empty()));
        EXPECT_EQ(inventory.GetQuantity(&item), c.accepted ? before + c.delta : before);
        EXPECT_EQ(amounts(inventory, item.ID), c.after);
        // The announced differences must add up to the change, so a listener that keeps its own
        // total stays right.
        EXPECT_EQ(recorder.net(), c.accepted ? c.delta : 0);
        // Each announcement on the shared channel has its partner on the own channel.
        EXPECT_EQ(recorder.on(true).size(), recorder.on(false).size());
        expectWellFormed(inventory, item);
    }
}

// A long run of mixed grants and payments keeps the inventory equal to a ledger.
TEST_F(InventoryTest, AMixedRunMatchesItsLedger) {
    // The weights stand for no limit and for stacks of 10, 4 and 1.
    for (float weight : {0.0f, 0.1f, 0.25f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "weight " << weight);
        BaseItem& item = thing("Dust" + std::to_string(weight), weight);
        Inventory inventory;
        ChangeRecorder recorder(inventory);
        long long ledger = 0;
        for (int i = 0; i < 300; ++i) {
            const int delta = engine::Random::range(-15, 16);
            // The ledger decides beforehand whether a payment can succeed, so the inventory is
            // compared with a separate account and not with its own answer.
            const bool affordable = delta >= 0 || ledger >= -delta;
            if (affordable) ledger += delta;
            // Payments in odd rounds go through TrySpend and those in even rounds through a
            // negative AddItem, because both ways must follow the same rule.
            if (delta < 0 && i % 2 == 1) {
                EXPECT_EQ(inventory.TrySpend(&item, -delta), affordable);
            } else if (delta != 0) {
                EXPECT_EQ(inventory.AddItem(&item, delta) != nullptr, affordable);
            }
            // Stops at the first difference; later rounds would only repeat the same error.
            ASSERT_EQ(inventory.GetQuantity(&item), ledger) << "after operation " << i;
        }
        // The recorder was there from the start, so its sum equals everything the inventory holds.
        EXPECT_EQ(recorder.net(), ledger);
        expectWellFormed(inventory, item);
    }
}

TEST_F(InventoryTest, EachChangedStackIsAnnouncedOnTheSharedChannelThenTheOwn) {
    BaseItem& shard = thing("Shard", 0.25f);
    Inventory inventory;
    // Leaves a stack with room for one more unit, so the next grant has to top up before it opens
    // new stacks.
    inventory.AddItem(&shard, 3);
    ChangeRecorder recorder(inventory);
    // The shared channel runs first and sees the stack already settled.
    std::vector<int> seenTotals;
    auto peek = InventoryUltis::onInventoryChangeEvent.add(
        [&](const BehaviorInventoryEvent& e) { seenTotals.push_back(e.inventory->GetQuantity(&shard)); });

    const auto first = inventory.AddItem(&shard, 6);
    // The listener hears changes of any inventory, so it must go before the coins below would add
    // to the totals it collects.
    InventoryUltis::onInventoryChangeEvent.remove(peek);

    // Three stacks changed, with one announcement per channel for each.
    ASSERT_EQ(recorder.changes.size(), 6u);
    // Of the 6 units, 1 fills the stack from 3 to 4, then 4 and 1 go into new stacks, which start
    // from 0.
    const std::vector<std::pair<int, int>> expected = {{3, 4}, {0, 4}, {0, 1}};
    for (size_t i = 0; i < expected.size(); ++i) {
        const Change& shared = recorder.changes[2 * i];
        const Change& own = recorder.changes[2 * i + 1];
        EXPECT_TRUE(shared.shared);
        EXPECT_FALSE(own.shared);
        EXPECT_EQ(shared.slot, own.slot);
        EXPECT_EQ(std::make_pair(shared.previous, shared.current), expected[i]);
    }
    // A grant returns the first stack it touched, here the one that was topped up and not the
    // newest.
    EXPECT_EQ(first.get(), recorder.changes[0].slot);
    // Grants are announced stack by stack: the total is 4 after the top-up, then 8, then 9.
    // Payments behave differently and settle the whole price first.
    EXPECT_EQ(seenTotals, (std::vector<int>{4, 8, 9}));

    // A weightless item never opens a second stack.
    BaseItem& coin = thing("Coin", 0, "Currency");
    ChangeRecorder coins(inventory);
    inventory.AddItem(&coin, 5);
    inventory.AddItem(&coin, 5);
    EXPECT_EQ(amounts(inventory, "Coin"), std::vector<int>{10});
    ASSERT_EQ(coins.on(true).size(), 2u);
    EXPECT_EQ(coins.on(true)[0].previous, 0);
    EXPECT_EQ(coins.on(true)[1].previous, 5);
}

TEST_F(InventoryTest, AnItemHeavierThanAStackIsRefusedAndLogged) {
    BaseItem& boulder = thing("Boulder", 2.0f);
    Inventory inventory;
    ChangeRecorder recorder(inventory);
    // A weight of 2 gives a stack limit of 0. The grant must stop there, since no number of new
    // stacks could ever hold a unit.
    EXPECT_EQ(inventory.AddItem(&boulder, 1), nullptr);
    EXPECT_TRUE(inventory.slots.empty());
    EXPECT_TRUE(recorder.changes.empty());
    EXPECT_TRUE(log().containsSubstring("\"Boulder\" (Material) weighs more than a stack holds"));
}

TEST_F(InventoryTest, PaymentsTakeFromTheLastStackFirstAndRefuseWhole) {
    BaseItem& shard = thing("Shard", 0.25f);
    auto& hero = owner();
    Inventory inventory;
    inventory.Owner(&hero);
    inventory.AddItem(&shard, 9);  // 4, 4, 1
    ChangeRecorder recorder(inventory);

    // The 6 units are the 1 of the last stack, the 4 of the middle one and 1 from the first, which
    // leaves 3.
    const auto paid = inventory.AddItem(&shard, -6);
    ASSERT_NE(paid, nullptr);
    // The returned pointer keeps the emptied stack alive although the list no longer holds it.
    EXPECT_EQ(paid->quantity, 0) << "the first stack touched was the last one, now emptied";
    EXPECT_EQ(amounts(inventory, "Shard"), std::vector<int>{3});
    const auto shared = recorder.on(true);
    ASSERT_EQ(shared.size(), 3u);
    EXPECT_EQ(std::make_pair(shared[0].previous, shared[0].current), std::make_pair(1, 0));
    EXPECT_EQ(std::make_pair(shared[1].previous, shared[1].current), std::make_pair(4, 0));
    EXPECT_EQ(std::make_pair(shared[2].previous, shared[2].current), std::make_pair(4, 3));

    recorder.changes.clear();
    // One more than is held: neither form takes the 3 that are there.
    EXPECT_EQ(inventory.AddItem(&shard, -4), nullptr);
    EXPECT_FALSE(inventory.TrySpend(&shard, 4));
    // A negative price is refused, because taking it would hand out units.
    EXPECT_FALSE(inventory.TrySpend(&shard, -1));
    EXPECT_FALSE(inventory.TrySpend("Nothing", "Material", 1));
    EXPECT_EQ(inventory.GetQuantity(&shard), 3);
    EXPECT_TRUE(recorder.changes.empty());
    EXPECT_TRUE(log().containsSubstring("a payment of 4 \"Shard\" (Material) is refused; 3 held"));

    // Paying nothing succeeds, so a free offer needs no special case.
    EXPECT_TRUE(inventory.TrySpend(&shard, 0));
    EXPECT_TRUE(inventory.TrySpend("Shard", "Material", 3));
    EXPECT_TRUE(inventory.slots.empty());
    EXPECT_TRUE(equipOf(hero).unequipped.empty()) << "payments never unequip";
}

// A listener that spends the same item while a payment is announced meets the whole price
// already taken: the payment is never reported paid for less than it took.
TEST_F(InventoryTest, ASpendInsideAPaymentsAnnouncementCannotCutItShort) {
    BaseItem& shard = thing("Shard", 0.1f);
    Inventory inventory;
    inventory.AddItem(&shard, 15);  // 10, 5
    std::vector<int> seen;
    // Starts as true, so that the false checked below can come only from the spend inside the
    // listener.
    bool spent = true;
    auto spender = inventory.OnInventoryChangeEvent().add([&](const BehaviorInventoryEvent& e) {
        seen.push_back(e.inventory->GetQuantity(&shard));
        // Only the first announcement triggers the nested spend; without this condition a spend
        // that went through would announce and spend again.
        if (seen.size() == 1) spent = inventory.TrySpend(&shard, 10);
    });

    // The 12 units are all 5 of the last stack and 7 of the first. That leaves 3, too few for the
    // 10 the listener asks for.
    EXPECT_TRUE(inventory.TrySpend(&shard, 12));
    // The listener refers to local variables of this test, so it is removed as soon as the payment
    // is done.
    inventory.OnInventoryChangeEvent().remove(spender);
    EXPECT_EQ(seen.front(), 3) << "the first announcement already sees the whole price taken";
    EXPECT_FALSE(spent) << "the listener's own spend meets what is left";
    EXPECT_EQ(inventory.GetQuantity(&shard), 3);
    expectWellFormed(inventory, shard);
}

TEST_F(InventoryTest, EveryNewStackGetsItsOwnCopyOfTheGivenData) {
    BaseItem& relic = thing("Relic", 1.0f);
    Inventory inventory;
    ItemInstance given;
    given.rank = 3;
    given.levelItem = 7;
    // At weight 1 the three units need three stacks, and the caller keeps the object it passed in.
    inventory.AddItem(&relic, 3, &given);

    ASSERT_EQ(inventory.slots.size(), 3u);
    for (const auto& s : inventory.slots) {
        ASSERT_NE(s->dataExtend, nullptr);
        EXPECT_NE(s->dataExtend.get(), static_cast<IExtendData*>(&given));
        EXPECT_EQ(s->Rank(), 3);
        EXPECT_EQ(s->dataExtend->Level(), 7);
    }
    // Raising the level in one stack must not reach the others or the caller's object, which it
    // would if they shared the data.
    inventory.slots[0]->dataExtend->Level(9);
    EXPECT_EQ(inventory.slots[1]->dataExtend->Level(), 7);
    EXPECT_EQ(given.levelItem, 7);

    // Without data a stack gets the item's fresh data; an existing stack keeps its own.
    BaseItem& dust = thing("Dust", 0.5f);
    inventory.AddItem(&dust, 1, &given);
    // The first unit of dust fills half a stack. One of these two tops it up without touching its
    // data and the other opens a new stack, which starts with fresh data.
    inventory.AddItem(&dust, 2);
    const auto stacks = amounts(inventory, "Dust");
    ASSERT_EQ(stacks, (std::vector<int>{2, 1}));
    // The relics occupy positions 0 to 2, so the dust stacks are 3 and 4. Rank 3 comes from the
    // given data, rank 0 and level 1 from a new object.
    EXPECT_EQ(inventory.slots[3]->Rank(), 3);
    EXPECT_EQ(inventory.slots[4]->Rank(), 0);
    EXPECT_EQ(inventory.slots[4]->dataExtend->Level(), 1);
}

TEST_F(InventoryTest, RemoveItemNeverLeavesAnEmptyOrNegativeStack) {
    BaseItem& gem = thing("Gem", 0, "Currency");
    Inventory inventory;
    inventory.AddItem(&gem, 2);
    // A copy of the pointer, so the stack can still be examined after it has left the inventory.
    const auto stack = inventory.slots[0];
    ChangeRecorder recorder(inventory);

    // More than the stack holds, or a negative number, is refused whole and without an
    // announcement.
    EXPECT_FALSE(inventory.RemoveItem(stack, 3));
    EXPECT_FALSE(inventory.RemoveItem(stack, -1));
    EXPECT_EQ(stack->quantity, 2);
    EXPECT_TRUE(recorder.changes.empty());

    EXPECT_TRUE(inventory.RemoveItem(stack, 1));
    EXPECT_EQ(stack->quantity, 1);
    // The argument refers to the very list entry that the call erases, so RemoveItem must not rely
    // on that reference after the erase.
    EXPECT_TRUE(inventory.RemoveItem(inventory.slots[0], 1));  // an element of the list itself
    EXPECT_TRUE(inventory.slots.empty());
    EXPECT_EQ(recorder.on(true).size(), 2u);
    EXPECT_EQ(recorder.on(false).size(), 2u);

    // Whether the stack is held is checked even when 0 units are to go.
    EXPECT_FALSE(inventory.RemoveItem(stack, 0)) << "a stack that left is not held any more";
    Inventory other;
    other.AddItem(&gem, 5);
    // A stack of another inventory is refused, although it holds the same item; otherwise the
    // units would vanish from an inventory that announced nothing.
    EXPECT_FALSE(inventory.RemoveItem(other.slots[0], 1));
    EXPECT_EQ(other.GetQuantity(&gem), 5);
}

TEST_F(InventoryTest, RemovingEquipmentUnequipsItOncePerUnit) {
    auto& sword = item<EquipmentItem>("Sword", &category("Equipment"));
    auto& hero = owner();
    Inventory inventory;
    inventory.Owner(&hero);
    // The sword has no weight set here, so all three units share one stack.
    inventory.AddItem(&sword, 3);
    EXPECT_TRUE(equipOf(hero).equipped.empty()) << "not marked as equipped";
    const auto stack = inventory.slots[0];
    EXPECT_TRUE(inventory.RemoveItem(stack, 2));
    // Two units removed give two calls for the same stack, even though it was not marked as worn.
    // The equipment side has to cope with repeated calls.
    EXPECT_EQ(equipOf(hero).unequipped, (std::vector<const SlotInventory*>{stack.get(), stack.get()}));
}

TEST_F(InventoryTest, SetQuantityOverwritesTheFirstStackOnTheSharedChannelOnly) {
    BaseItem& coin = thing("Coin", 0, "Currency");
    Inventory inventory;
    ChangeRecorder recorder(inventory);

    // Null does not mean failure here: with no stack to overwrite, the amount is granted through
    // the normal way and the result stays empty.
    EXPECT_EQ(inventory.SetQuantity("Coin", "Currency", 40), nullptr) << "no stack yet: added";
    EXPECT_EQ(inventory.GetQuantity("Coin", "Currency"), 40);
    recorder.changes.clear();

    const auto stack = inventory.SetQuantity(&coin, 15);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(inventory.GetQuantity(&coin), 15);
    // Overwriting announces once, on the shared channel. A listener on the inventory's own channel
    // does not hear of it.
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_TRUE(recorder.changes[0].shared);
    EXPECT_EQ(recorder.changes[0].previous, 40);

    // A negative amount changes nothing, and the old 15 stay.
    EXPECT_EQ(inventory.SetQuantity(&coin, -3), nullptr);
    EXPECT_EQ(inventory.GetQuantity(&coin), 15);
    // The stack is returned although it leaves the list, so the caller can still tell which one
    // was emptied.
    EXPECT_EQ(inventory.SetQuantity(&coin, 0), stack);
    EXPECT_TRUE(inventory.slots.empty()) << "a stack set to 0 leaves";
    // One announcement for 15 and one for 0; the refused -3 made none.
    EXPECT_EQ(recorder.changes.size(), 2u);
}

TEST_F(InventoryTest, QuantitiesSumEveryStackAndUnknownCategoriesGiveZero) {
    BaseItem& shard = thing("Shard", 0.25f);
    Inventory inventory;
    inventory.AddItem(&shard, 6);
    EXPECT_EQ(inventory.GetQuantity("Shard", "Material"), 6);
    EXPECT_EQ(inventory.GetQuantity("Shard", &category("Material")), 6);
    EXPECT_EQ(inventory.GetQuantity("Shard", "NoSuchCategory"), 0);
    // The cast picks the overload that takes a category, to show that a null category counts as
    // holding nothing.
    EXPECT_EQ(inventory.GetQuantity("Shard", static_cast<const CategoryItem*>(nullptr)), 0);
    EXPECT_EQ(inventory.GetQuantity(nullptr), 0);
    // The second stack holds the 2 units left over from 6, and 2 * 0.25 is 0.5.
    EXPECT_FLOAT_EQ(inventory.GetWeight(*inventory.slots[1]), 0.5f);

    // Id forms look the item up; an unknown one changes nothing.
    inventory.AddItem("Shard", "Material", 2);
    inventory.AddItem("Shard", &category("Material"), 1);
    inventory.AddItem("Nothing", "Material", 5);
    EXPECT_EQ(inventory.GetQuantity(&shard), 9);
    // Nine units in stacks of 4 make 4, 4 and 1; the unknown item added no stack.
    EXPECT_EQ(inventory.slots.size(), 3u);

    // A 64-bit amount past the int range is clamped, never wrapped into a payment.
    BaseItem& coin = thing("Coin", 0, "Currency");
    inventory.AddItem(&coin, std::int64_t{3'000'000'000});
    EXPECT_EQ(inventory.GetQuantity(&coin), std::numeric_limits<int>::max());
    // The coin stack is full at the largest int, so even a weightless item opens a second stack
    // here and does not overflow the first.
    inventory.AddItem(&coin, 10);
    EXPECT_EQ(amounts(inventory, "Coin"), (std::vector<int>{std::numeric_limits<int>::max(), 10}));
    // The sum of both stacks does not fit into an int, so it is held at the maximum. It can
    // therefore be less than what is stored.
    EXPECT_EQ(inventory.GetQuantity(&coin), std::numeric_limits<int>::max()) << "the total saturates";
}

TEST_F(InventoryTest, SwapExchangesTwoHeldStacks) {
    Inventory inventory;
    inventory.AddItem(&thing("A"), 1);
    inventory.AddItem(&thing("B"), 1);
    const auto a = inventory.slots[0];
    const auto b = inventory.slots[1];
    inventory.Swap(a, b);
    EXPECT_EQ(inventory.slots[0], b);
    EXPECT_EQ(inventory.slots[1], a);
    // Both stacks have to be in this inventory; a stack from elsewhere has no position to swap
    // with.
    EXPECT_THROW(inventory.Swap(a, std::make_shared<SlotInventory>()), engine::IndexOutOfRange);
}

TEST_F(InventoryTest, UseOnEntryItemsRunTheirEffectsAndConsumeThemselves) {
    BaseItem& potion = thing("Potion", 0.5f, "Buff");
    potion.useIfExistInventory = true;
    potion.removeAfterUse = true;
    potion.useItemControllers.push_back(effect("heal"));
    Inventory inventory;
    ChangeRecorder recorder(inventory);

    // The result is not null although nothing of the potion remains, so it tells that the grant
    // was accepted, not that a stack is still there.
    EXPECT_NE(inventory.AddItem(&potion, 3), nullptr);
    // One use per stack entered (2 + 1), without an owner started and ended at once.
    EXPECT_EQ(journal(), (std::vector<std::string>{"heal:start", "heal:end", "heal:start", "heal:end"}));
    EXPECT_TRUE(inventory.slots.empty());
    // Stacks used up on entry are not announced, so listeners do not see an item that comes and
    // goes within one call.
    EXPECT_TRUE(recorder.changes.empty());

    // Kept when it is not consumed; an item without effects is simply stored.
    potion.removeAfterUse = false;
    journal().clear();
    inventory.AddItem(&potion, 1);
    // The single new stack gives one start and one end, and the potion is kept this time.
    EXPECT_EQ(journal().size(), 2u);
    EXPECT_EQ(inventory.GetQuantity(&potion), 1);
    potion.useItemControllers.clear();
    potion.removeAfterUse = true;
    // With no effects nothing is used, so the remove-after-use flag does not take effect and the
    // unit joins the stored one.
    inventory.AddItem(&potion, 1);
    EXPECT_EQ(inventory.GetQuantity(&potion), 2);
}

TEST_F(InventoryTest, NewEquippedStacksAreEquippedOnlyWithAnOwner) {
    auto& sword = item<EquipmentItem>("Sword", &category("Equipment"));
    // A weight of 1 puts each sword in its own stack, so the calls can be told apart by stack.
    sword.weightInventory = 1.0f;
    ItemInstance worn;
    worn.isEquip = true;

    Inventory loose;
    // Without an owner there is nobody to wear the sword; it is stored as usual, with its worn
    // mark.
    loose.AddItem(&sword, 1, &worn);
    EXPECT_EQ(loose.slots.size(), 1u);

    auto& hero = owner();
    Inventory carried;
    carried.Owner(&hero);
    carried.AddItem(&sword, 2, &worn);
    ASSERT_EQ(carried.slots.size(), 2u);
    // Once per unit asked for in each add (2, then 1 for the remainder's stack).
    const auto* first = carried.slots[0].get();
    const auto* second = carried.slots[1].get();
    EXPECT_EQ(equipOf(hero).equipped, (std::vector<const SlotInventory*>{first, first, second}));
}

TEST_F(InventoryTest, InitDropsEmptyStacksUsesEntryItemsAndEquipsWornStacks) {
    auto& sword = item<EquipmentItem>("Sword", &category("Equipment"));
    BaseItem& coin = thing("Coin", 0, "Currency");
    BaseItem& scroll = thing("Scroll", 0, "Buff");
    scroll.useIfExistInventory = true;
    scroll.removeAfterUse = true;
    scroll.useItemControllers.push_back(effect("scroll"));

    Inventory inventory;
    auto worn = std::make_unique<ItemInstance>();
    worn->isEquip = true;
    // The list is filled directly, as loading a save would do, so none of the steps that AddItem
    // takes have run yet.
    inventory.slots.push_back(std::make_shared<SlotInventory>("Sword", "Equipment", 1, std::move(worn)));
    inventory.slots.push_back(std::make_shared<SlotInventory>("Coin", "Currency", 0));
    inventory.slots.push_back(nullptr);
    inventory.slots.push_back(std::make_shared<SlotInventory>("Scroll", "Buff", 2));
    inventory.slots.push_back(std::make_shared<SlotInventory>("Gone", "Material", 4));
    auto& hero = owner();
    // The owner is set before Init, because equipping and the effects used on entry need one.
    inventory.Owner(&hero);
    ChangeRecorder recorder(inventory);

    inventory.Init();

    EXPECT_EQ(hero.Inventory(), &inventory);
    // The empty coin stack and the null entry are dropped, and the scroll is used up. A stack
    // whose item is unknown stays, so its units are not lost.
    EXPECT_EQ(inventory.slots.size(), 2u) << "the sword and the stack of an item no longer in the game";
    EXPECT_EQ(inventory.GetQuantity(&coin), 0);
    EXPECT_EQ(equipOf(hero).equipped, (std::vector<const SlotInventory*>{inventory.slots[0].get()}));
    // One start is recorded for a stack of two scrolls: Init uses it once and the whole stack
    // leaves. With an owner the effect goes on running, so there is no end yet.
    EXPECT_EQ(journal(), (std::vector<std::string>{"scroll:start"})) << "run by the owner, still running";
    // Setting up a loaded inventory is not a change, so listeners must not take it for new items.
    EXPECT_TRUE(recorder.changes.empty());
    // Stacks put into the list by hand have no back link until Init sets it.
    for (const auto& s : inventory.slots) EXPECT_EQ(s->MainInventory(), &inventory);
    (void)sword;
}

TEST_F(InventoryTest, UseItemNeedsAnOwnerAndConsumesOneUnit) {
    BaseItem& bomb = thing("Bomb", 0, "Buff");
    bomb.removeAfterUse = true;
    bomb.useItemControllers.push_back(effect("boom"));
    Inventory inventory;
    inventory.AddItem(&bomb, 2);

    // With no owner the use is ignored, and the unit is not consumed.
    inventory.UseItem(inventory.slots[0]);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(inventory.GetQuantity(&bomb), 2);

    auto& hero = owner();
    inventory.Owner(&hero);
    inventory.UseItem(inventory.slots[0]);
    EXPECT_EQ(inventory.GetQuantity(&bomb), 1);
    // The last unit takes its stack out of the list; the argument is again a reference into that
    // list.
    inventory.UseItem(inventory.slots[0]);
    EXPECT_TRUE(inventory.slots.empty());
    // Two uses leave two entries on the hero, so a second use does not replace the first.
    EXPECT_EQ(hero.useItemControllers.size(), 2u);
}

// A custom kind of per-stack data, to see that saving keeps kinds.
class TaggedData : public ItemInstance {
public:
    std::string tag;
    // The base fields come first, so the level, rank and worn mark are saved together with the
    // tag.
    static void describe(engine::FieldList<TaggedData>& f) {
        f.base<ItemInstance>();
        f.field("tag", &TaggedData::tag);
    }
};

}  // namespace
}  // namespace inventory_test

// Placed at global scope between the two namespace blocks and ahead of the test that saves this
// kind. The name given here is what the saved data carries.
ENGINE_KIND_NAMED(inventory_test::TaggedData, "InventoryTest.TaggedData");

namespace inventory_test {
namespace {

TEST_F(InventoryTest, SavedStacksKeepTheKindOfTheirData) {
    BaseItem& relic = thing("Relic", 1.0f);
    Inventory inventory;
    TaggedData tagged;
    tagged.tag = "blessed";
    tagged.rank1 = -1;
    // Two stacks of one relic come first, so the coins are at position 2.
    inventory.AddItem(&relic, 2, &tagged);
    inventory.AddItem(&thing("Coin", 0, "Currency"), 30);

    const engine::Json json = engine::toJson(inventory);
    EXPECT_EQ(json["slots"][0]["dataExtend"]["$type"], "InventoryTest.TaggedData");
    // The coins were added without data and received a plain ItemInstance, which is saved under
    // its own kind.
    EXPECT_EQ(json["slots"][2]["dataExtend"]["$type"], "ItemInstance");
    // Whether a stack is empty is not written into the save.
    EXPECT_FALSE(json["slots"][0].contains("isEmpty"));

    Inventory loaded;
    engine::fromJsonText(engine::writeJson(json), loaded);
    // Init restores the back links checked below. The inventory has no owner, so nothing is
    // equipped.
    loaded.Init();
    ASSERT_EQ(loaded.slots.size(), 3u);
    // The second relic stack is used, so the check also proves that the copies made by AddItem
    // kept their concrete class.
    const auto* data = dynamic_cast<const TaggedData*>(loaded.slots[1]->dataExtend.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->tag, "blessed");
    EXPECT_EQ(loaded.slots[1]->Rank1(), 0) << "a stored -1 reads as 0";
    // The accessor raises the negative value to 0 while the stored number stays, so loading does
    // not rewrite the data.
    EXPECT_EQ(data->rank1, -1);
    EXPECT_EQ(loaded.GetQuantity("Coin", "Currency"), 30);
    EXPECT_EQ(loaded.slots[0]->MainInventory(), &loaded);

    // A copy owns its own stacks and data; a move keeps the back links pointing at the stacks' holder.
    Inventory copy = loaded;
    copy.slots[0]->dataExtend->Level(5);
    EXPECT_NE(copy.slots[0], loaded.slots[0]);
    EXPECT_EQ(loaded.slots[0]->dataExtend->Level(), 1);
    // Copied stacks must point to the copy; a link taken over from the original would send changes
    // to the wrong inventory.
    EXPECT_EQ(copy.slots[0]->MainInventory(), &copy);
    // Holding the stack itself lets the test follow its back link through the move and past the
    // end of its inventory.
    const auto kept = copy.slots[0];
    Inventory moved = std::move(copy);
    // The move hands over the same stack objects, so their links have to be turned to the new
    // inventory or they would point at the emptied one.
    EXPECT_EQ(kept->MainInventory(), &moved);
    { Inventory gone = std::move(moved); }
    // The link is cleared when the inventory is destroyed, so a stack that outlives it gives null
    // and not a dangling pointer.
    EXPECT_EQ(kept->MainInventory(), nullptr) << "reads absent once its inventory is gone";
}

TEST_F(InventoryTest, StackRanksFallBackToTheItem) {
    BaseItem& rune = thing("Rune");
    rune.rank = 2;
    SlotInventory bare("Rune", "Material", 1);
    // The stack stores only the item and category ids, and the item is looked up from them.
    EXPECT_EQ(bare.GetItem(), &rune);
    // Without data the item's own rank of 2 is used, and the sub-rank is 0.
    EXPECT_EQ(bare.Rank(), 2);
    EXPECT_EQ(bare.Rank1(), 0);
    bare.dataExtend = std::make_unique<ItemInstance>();
    // As soon as the stack has data, the data decides, even when its rank of 0 is lower than the
    // item's 2.
    EXPECT_EQ(bare.Rank(), 0);
    bare.Empty(true);
    // An empty stack reports -1 for both ranks, which tells it from a real rank of 0.
    EXPECT_EQ(bare.Rank(), -1);
    EXPECT_EQ(bare.Rank1(), -1);
    EXPECT_TRUE(SlotInventory().Empty());
    // An id that names no item gives null, so callers have to test the result before using it.
    EXPECT_EQ(SlotInventory("Missing", "Material", 1).GetItem(), nullptr);
    EXPECT_EQ(bare.GetItem<EquipmentItem>(), nullptr);
}

}  // namespace
}  // namespace inventory_test
