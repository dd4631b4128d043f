// A week and a day of the daily shop and the endless chain on a manual clock: a purchase and
// two pack claims every day, a second purchase of the same entry, a reopening an hour back,
// midnight with the shop open, a new week on Monday and a run ended before a claim. Every
// reward is granted exactly once.

#include <gtest/gtest.h>

#include <vector>

#include "home/ShopScreensTest.h"

namespace hud_test {
namespace {

class ShopDaysTest : public ShopScreensTest {
protected:
    void openEndless() {
        press(endlessPart("Icon"));
        step();
    }
    void closeEndless() {
        press(endlessPart("Panel/Close"));
        step();
    }
};

TEST_F(ShopDaysTest, EveryDaysPurchaseAndPacksAreGrantedOnceAcrossMidnightMondayAndARestart) {
    struct Day {
        int day;   // of March 2026
        int key3;  // what the day's two packs give
        bool restartBeforeClaim;
    };
    const std::vector<Day> days = {
        {6, 1 + 2, false},                                           // Friday, week 10
        {7, 3 + 4, false},  {8, 5 + 6, true},                        // Sunday: the run ends with the rewards owed
        {9, 1 + 2, false},                                           // Monday, week 11: the chain starts again
        {10, 3 + 4, false}, {11, 5 + 6, false}, {12, 4 + 5, false},  // past the last group: it repeats
        {13, 6 + 4, false},
    };
    at(engine::DateTime(2026, 3, 6, 10, 0, 0));
    setHeld("Gem", 1000);
    setHeld("Coin", 0);
    setHeld("Key3", 0);
    int gems = 1000, coins = 0, keys = 0;
    for (const Day& d : days) {
        SCOPED_TRACE("March " + std::to_string(d.day));
        at(engine::DateTime(2026, 3, d.day, 10, 0, 0));
        openShop();
        ASSERT_FALSE(soldShown(0)) << "a new day, a new row";
        EXPECT_EQ(refreshLabel(), "Refresh(3)");
        const int price = shop().shopInfoSave[0].price;
        press(shopPart("Panel/Cells/Cell0/Buy"));
        press(shopPart("Panel/Cells/Cell0/Buy"));  // the second time it is sold
        gems -= price;
        EXPECT_EQ(held("Gem"), gems);

        // An hour back on the same day: the same row, still sold.
        closeShop();
        at(engine::DateTime(2026, 3, d.day, 9, 0, 0));
        openShop();
        EXPECT_TRUE(soldShown(0));
        EXPECT_EQ(shop().shopInfoSave[0].price, price);
        closeShop();

        openEndless();
        claimPack(endless().currentClaim->value());
        claimPack(endless().currentClaim->value());
        closeEndless();
        if (d.restartBeforeClaim) restart();
        claimPopup();
        coins += 100;
        keys += d.key3;
        EXPECT_EQ(held("Coin"), coins);
        EXPECT_EQ(held("Key3"), keys);
        EXPECT_EQ(held("Gem"), gems);
        EXPECT_TRUE(saved().pendingRewards.empty());

        // Open across midnight: the row of the day before until the next opening.
        at(engine::DateTime(2026, 3, d.day, 23, 59, 59));
        openShop();
        EXPECT_TRUE(soldShown(0));
        closeShop();
    }
    claimPopup();
    EXPECT_EQ(held("Coin"), coins);
    EXPECT_EQ(held("Key3"), keys);
}

}  // namespace
}  // namespace hud_test
