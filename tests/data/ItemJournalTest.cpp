// The journal of the player's items: each grant and payment is a row of the save that holds
// it, with its placement; a save the disk refuses writes no row, and the next one writes them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/HubTest.h"
#include "data/ItemJournal.h"
#include "data/inventory/ItemWithQuantity.h"

namespace hub_test {
namespace {

class ItemJournalTest : public HubTest {
protected:
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (const auto& row : ItemJournal::Rows(store()))
            out.push_back(row.item + " " + std::to_string(row.amount) + " " + row.why);
        return out;
    }
    std::string balance() { return ItemJournal::Check(store(), ItemJournal::TotalsOf(saved())); }
};

TEST_F(ItemJournalTest, EveryGrantAndPaymentIsARowOfItsSave) {
    startManager();
    EXPECT_EQ(ItemJournal::Check(store(), ItemJournal::TotalsOf(live())), "") << "the start totals are written at once";
    GameManager::AddItem(coin, 50, "Shop");
    GameManager::AddItem(coin, -30, "Upgrade");
    GameManager::AddItem(coin, -1000, "Upgrade");  // refused: no row
    GameManager::ClaimReward(std::vector<ItemWithQuantity>{{gem, 5}, {coin, 10}}, "Chest");
    hub->SetGem(hub->Gem() + 4, "Cheat");
    // A change behind the manager's back is still journalled when the record is saved.
    live().mainGameInventory->slots.push_back(std::make_shared<SlotInventory>("Key2", "Currency", 3));
    record->RaiseChanged();

    EXPECT_EQ(rows(), (std::vector<std::string>{"Currency/Coin 50 Shop", "Currency/Coin -30 Upgrade",
                                                "Currency/Gem 5 Chest", "Currency/Coin 10 Chest",
                                                "Currency/Gem 4 Cheat", "Currency/Key2 3 other"}));
    EXPECT_EQ(balance(), "");
    EXPECT_EQ(ItemJournal::Rows(store()).front().day.size(), 10u);
}

TEST_F(ItemJournalTest, ARefusedSaveWritesNoRowAndTheNextSaveWritesThem) {
    startManager();
    GameManager::AddItem(coin, 1, "Shop");
    store().database().limitPages(1);  // the disk is full
    // A change big enough to need new pages.
    const std::string big(100000, 'x');
    GameManager::ChangeRecord([&] {
        GameManager::AddItem(coin, 50, "Shop");
        live().mainGameInventory->slots.push_back(std::make_shared<SlotInventory>(big, "Currency", 1));
    });
    EXPECT_EQ(rows(), (std::vector<std::string>{"Currency/Coin 1 Shop"}));
    EXPECT_EQ(balance(), "") << "neither the record nor the rows were written";

    store().database().limitPages(0);
    GameManager::AddItem(coin, 2, "Shop");
    const auto written = rows();
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[1], "Currency/Coin 50 Shop");
    EXPECT_EQ(written[2], "Currency/Coin 2 Shop");
    EXPECT_EQ(written[3], "Currency/" + big + " 1 other");
    EXPECT_EQ(balance(), "");
}

}  // namespace
}  // namespace hub_test
