// The game's currencies as content.

#include <gtest/gtest.h>

#include "data/GameDatabase.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/RPGUltis.h"
#include "engine/assets/AssetDatabase.h"
#include "support/WorldTest.h"

namespace {

class CurrencyContentTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Loads the real content folder, whose path is fixed at build time, so the test fails when
        // the content itself is wrong.
        engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    }
};

TEST_F(CurrencyContentTest, TheCurrenciesAreWeightlessInventoryItems) {
    for (const char* id : {"Coin", "Gem", "Energy", "Star", "Exp", "Key2", "Key3", "BossTicket", "SlotItem",
                            "MineTicket"}) {
        auto* currency = RPG::Scripts::Inventory::RPGUltis::GetItem(id, "Currency");
        ASSERT_NE(currency, nullptr) << id;
        // No stack limit means that a currency of this kind gathers in one stack.
        EXPECT_FALSE(Inventory::StackLimit(*currency).has_value()) << id;
    }
    // The count matches the list above. A currency added to the content has to be added there as
    // well.
    EXPECT_EQ(GameDatabase::Instance()->GetItems<RPG::Scripts::Inventory::BaseItem>("Currency").size(), 10u);

    Inventory wallet;
    wallet.AddItem("Coin", "Currency", 120);
    EXPECT_TRUE(wallet.TrySpend("Coin", "Currency", 100));
    // Only 20 are left after the first payment, so the second is refused whole and takes nothing.
    EXPECT_FALSE(wallet.TrySpend("Coin", "Currency", 100));
    EXPECT_EQ(wallet.GetQuantity("Coin", "Currency"), 20);
    EXPECT_EQ(wallet.slots.size(), 1u);
}

}  // namespace
