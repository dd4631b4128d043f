// The daily shop: the row rolled once a device-clock day from its rules, video rerolls
// limited per day and checked when the video reports, a purchase saved whole with its sold
// flag, and the content check of the rules.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/inventory/ItemExtractConfig.h"
#include "home/RandomItemDailyShop.h"
#include "home/ShopContentCheck.h"
#include "home/ShopScreensTest.h"

namespace hud_test {
namespace {

// The body is empty because the fixture state comes from ShopScreensTest; the separate class gives
// these tests their own suite name.
class DailyShopTest : public ShopScreensTest {};

TEST_F(DailyShopTest, SixCellsRollTheFiveFixedRulesThenOneFromThePool) {
    openShop();
    // This refers to the live row, not a copy. The size is asserted rather than expected because
    // the fixed indexes below would read past the end of a shorter row.
    const std::vector<ShopElementShop>& row = shop().shopInfoSave;
    ASSERT_EQ(row.size(), 6u);
    const std::vector<std::string> ids = {row[0].id, row[1].id, row[2].id, row[3].id, row[4].id, row[5].id};
    EXPECT_EQ(ids, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    const std::vector<std::string> items = {row[0].item, row[1].item, row[2].item, row[3].item, row[4].item};
    EXPECT_EQ(items, (std::vector<std::string>{"Coin", "Energy", "Key2", "UpgradeScroll", "Exp"}));
    // The last cell is drawn from a pool, so either item is right; the five before it follow their
    // rules in order.
    EXPECT_TRUE(row[5].item == "Key3" || row[5].item == "Gem") << row[5].item;
    EXPECT_EQ(row[1].quantity, 5);
    EXPECT_EQ(row[1].category, "Currency");
    // What the cells show is the row.
    EXPECT_EQ(buyButton(3).priceItems[0].price->text(), "5");
    EXPECT_EQ(buyButton(3).priceItems[0].icon->sprite(), item("Gem").Icon());
    EXPECT_EQ(buyButton(1).priceItems[0].icon->sprite(), item("Coin").Icon());
    // Opening alone must have saved the row, since nothing has been bought or rerolled yet.
    EXPECT_EQ(storedRow().size(), 6u);
}

TEST_F(DailyShopTest, PricesStayInsideTheirRangeAndTheCurrencyDecidesGem) {
    // The upper bound is exclusive: a 100 to 200 rule yields 100 to 199. With 400 draws over those
    // 100 values, more than 50 distinct prices are as good as certain if the draw is even, while a
    // stuck or narrowed roll fails.
    std::set<int> seen;
    const ShopConfigElement coins = rule("Coin", 1, "Coin", 100, 200);
    for (int i = 0; i < 400; ++i) seen.insert(coins.ToItemShop("0")->price);
    EXPECT_GE(*seen.begin(), 100);
    EXPECT_LE(*seen.rbegin(), 199);
    EXPECT_GT(seen.size(), 50u);
    EXPECT_FALSE(coins.ToItemShop("0")->gem);
    EXPECT_TRUE(rule("Coin", 1, "Gem", 7, 7).ToItemShop("0")->gem);
    EXPECT_EQ(rule("Coin", 1, "Gem", 7, 7).ToItemShop("0")->price, 7);  // equal bounds
}

TEST_F(DailyShopTest, OneRollADeviceDayWithItsRerollsRestoredAfterMidnight) {
    openShop();
    // A copy taken before the reopenings, so the later saves can be compared with the first roll.
    const std::vector<ShopElementShop> first = storedRow();
    EXPECT_EQ(refreshLabel(), "Refresh(3)");
    EXPECT_TRUE(refreshEnabled());
    // Reopening twice in the last second of the same date must keep the row, however late in the
    // day it is.
    for (int i = 0; i < 2; ++i) {
        closeShop();
        at(engine::DateTime(2026, 3, 10, 23, 59, 59));
        openShop();
    }
    EXPECT_EQ(storedRow().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(storedRow()[i].price, first[i].price);
    step();
    EXPECT_EQ(shopPart("Panel/CountDown").getComponent<engine::Text>()->text(), "00:00:01");

    // The game clock's offset is not the shop's clock.
    closeShop();
    // Thirty hours is more than a full day, so a shop that followed the game clock would see a new
    // date here and roll again.
    TrovekUtility::AdditionTime(engine::TimeSpan::fromHours(30));
    openShop();
    EXPECT_EQ(storedRow()[0].price, first[0].price);
    press(shopPart("Panel/Refresh"));
    // The saved number counts rerolls used, while the label shows those left: 1 used of 3 gives
    // "Refresh(2)". The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::SaveStore::current().load("FreeDailyRefresh", -1), 1);
    EXPECT_EQ(refreshLabel(), "Refresh(2)");

    for (int i = 0; i < 2; ++i) press(shopPart("Panel/Refresh"));
    EXPECT_EQ(refreshLabel(), "Refresh");
    EXPECT_FALSE(refreshEnabled());
    shop().Refresh();  // refused in itself, not only by the button
    // The three presses account for three videos; a fourth would mean the direct call had still
    // started one.
    EXPECT_EQ(videos, 3);

    closeShop();
    // Only two seconds have passed since the last set time, but the date has changed, so the reset
    // goes by calendar day and not by 24 hours elapsed.
    at(engine::DateTime(2026, 3, 11, 0, 0, 1));
    openShop();
    EXPECT_EQ(refreshLabel(), "Refresh(3)");
    EXPECT_TRUE(refreshEnabled());
    EXPECT_EQ(engine::SaveStore::current().load("FreeDailyRefresh", -1), 0);
    EXPECT_EQ(engine::SaveStore::current().load("FreeDailyRefreshTime", engine::DateTime::minValue()),
              engine::DateTime(2026, 3, 11, 0, 0, 1));
}

TEST_F(DailyShopTest, AVideoThatReportsAfterTheDaysRerollsRanOutRollsNothing) {
    openShop();
    // The success callbacks are held here so the test decides when each video reports.
    std::vector<std::function<void()>> waiting;
    RewardedVideo::Replace([&](std::function<void()> success, std::optional<std::string> placement) {
        EXPECT_EQ(placement, std::optional<std::string>("DailyShop"));
        waiting.push_back(std::move(success));
    });
    for (int i = 0; i < 4; ++i) press(shopPart("Panel/Refresh"));  // the button is still enabled
    ASSERT_EQ(waiting.size(), 4u);
    // The count moves on a report, not on a press, which is why four presses got through. The
    // first three reports take it from 0 to 3; the fourth finds none left and must not make it 4.
    for (auto& report : waiting) report();
    EXPECT_EQ(engine::SaveStore::current().load("FreeDailyRefresh", -1), 3);
    EXPECT_EQ(refreshLabel(), "Refresh");
}

TEST_F(DailyShopTest, AnEmptyOrMisfitRowIsRolledOnTheFirstOfJanuaryToo) {
    // A fresh save on 1 January: the earliest date is day 1 as well.
    at(engine::DateTime(2027, 1, 1, 9, 0, 0));
    openShop();
    // Comparing day numbers alone would match 1 with 1 and leave the row empty, so an empty row
    // has to force a roll by itself.
    EXPECT_EQ(shop().shopInfoSave.size(), 6u);
    EXPECT_EQ(refreshLabel(), "Refresh(3)");
    EXPECT_TRUE(buyButton(0).priceItems[0].price->sceneObject().activeSelf());

    // A row saved for another layout is rolled again the same day, rerolls untouched.
    press(shopPart("Panel/Refresh"));
    closeShop();
    // The saved row is cut to three entries and written back while the shop is closed, so the next
    // opening loads a row that does not fit six cells.
    std::vector<ShopElementShop> shorter = storedRow();
    shorter.resize(3);
    engine::SaveStore::current().save("DailyShop", shorter);
    openShop();
    EXPECT_EQ(storedRow().size(), 6u);
    // One reroll was used before the misfit, so two remain: the forced roll neither spends one nor
    // gives one back.
    EXPECT_EQ(refreshLabel(), "Refresh(2)");
}

TEST_F(DailyShopTest, ABoughtEntryIsSavedSoldWithItsPaymentAndOwedRewardAndStaysSoldAfterARestart) {
    setHeld("Coin", 1000);
    openShop();
    // The price is random within its rule, so it is read from the rolled row before buying.
    const int price = shop().shopInfoSave[2].price;
    press(shopPart("Panel/Cells/Cell2/Buy"));
    EXPECT_TRUE(soldShown(2));
    // One write: the payment, the popup's owed line and the sold flag.
    const GameData written = saved();
    EXPECT_EQ(written.mainGameInventory->GetQuantity("Coin", "Currency"), 1000 - price);
    // Payment and owed reward must be in the save together; otherwise a run that ended between
    // them would lose either the coins' worth or the item.
    ASSERT_EQ(written.pendingRewards.size(), 1u);
    EXPECT_TRUE(storedRow()[2].sold);

    // The run ends before the claim.
    restart();
    openShop();
    EXPECT_TRUE(soldShown(2));
    // The neighbouring cell shows that the sold flag belongs to one entry, not to the whole row.
    EXPECT_FALSE(soldShown(1));
    press(shopPart("Panel/Cells/Cell2/Buy"));  // sold: nothing paid again
    EXPECT_EQ(held("Coin"), 1000 - price);
    claimPopup();
    EXPECT_EQ(held("Key2"), 1);
    // A second claim must add nothing, which shows that the owed reward was used up by the first.
    claimPopup();
    EXPECT_EQ(held("Key2"), 1);

    // Short of coins: refused, not paid, not sold.
    setHeld("Coin", 0);
    press(shopPart("Panel/Cells/Cell1/Buy"));
    EXPECT_FALSE(soldShown(1));
    EXPECT_FALSE(storedRow()[1].sold);
    EXPECT_EQ(toasts->shown, std::vector<std::string>{"Not enough <color=\"red\">Coin</color>"});
    // The earlier reward has been claimed, so an entry here could only come from the refused
    // purchase.
    EXPECT_TRUE(saved().pendingRewards.empty());
    EXPECT_FALSE(part("RewardPopup/Panel").activeSelf());
}

TEST_F(DailyShopTest, TheRandomRuleGivesAKeyThreeTimesInTenElseOneEquipment) {
    RandomItemDailyShop roll;
    // The key needs a draw strictly below 0.3: 0.29 gives it, while exactly 0.3 already falls to
    // equipment.
    engine::Random::scriptUnits({0.29f});
    EXPECT_EQ(roll.ExtractData()->item->ID, "Key2");
    engine::Random::scriptUnits({0.3f});
    const std::optional<ItemTreasureInfo> gear = roll.ExtractData();
    ASSERT_TRUE(gear);
    EXPECT_EQ(gear->item->CategoryID(), "Equipment");
    EXPECT_EQ(gear->quantity, 1);
    EXPECT_EQ(gear->rank, 0);
}

// Runs the check under a fixed file name and path and keeps only the message texts, in the order
// reported; an empty result means the rules passed.
std::vector<std::string> problems(const DailyShopConfig& config) {
    std::vector<std::string> out;
    for (const engine::DataError& e : config.Check("game/GameConfig.json", "/dailyShopConfig")) out.push_back(e.what());
    return out;
}

TEST_F(DailyShopTest, TheContentCheckNamesTheFileAndTheRuleAtFault) {
    // The untouched rules must pass first, so that a problem found below comes from the case's own
    // change.
    EXPECT_TRUE(ShopContentCheck::CheckLoaded().empty());
    EXPECT_TRUE(problems(*shopRules()).empty());

    struct Case {
        const char* what;
        std::function<void(DailyShopConfig&)> spoil;
        const char* expected;
    };
    // Each case makes one change and expects the path of the faulty entry, with zero-based
    // indexes: spoiling dailySlots[2] is reported under dailySlots/2. A list of the wrong length
    // is reported on the list itself.
    const std::vector<Case> cases = {
        {"four fixed rules", [](DailyShopConfig& c) { c.dailySlots.pop_back(); }, "/dailyShopConfig/dailySlots"},
        {"a blueprint price", [](DailyShopConfig& c) { c.dailySlots[2] = rule("Key2", 1, "BluePrintKnight", 1, 2); },
         "/dailyShopConfig/dailySlots/2/item"},
        {"a key price in the pool", [](DailyShopConfig& c) { c.lastSlotRandom[1] = rule("Gem", 1, "Key2", 1, 2); },
         "/dailyShopConfig/lastSlotRandom/1/item"},
        {"no roll", [](DailyShopConfig& c) { c.dailySlots[0].reward = nullptr; },
         "/dailyShopConfig/dailySlots/0/reward"},
        {"no positive weight",
         [](DailyShopConfig& c) {
             auto roll = std::make_shared<SimpleItemExtractConfig>();
             roll->configRank = true;
             roll->quantityConfig = {IntRandomConfig{}, IntRandomConfig{}};
             // The loop takes each row by reference so the zero weights reach the config. With no
             // positive weight no row can be drawn, and the error names the whole list.
             for (IntRandomConfig& row : roll->quantityConfig) row.weight = 0;
             c.dailySlots[4].reward = roll;
         },
         "/dailyShopConfig/dailySlots/4/reward/quantityConfig"},
    };
    for (const Case& c : cases) {
        // The rules are fetched anew for each case; a change carried over from an earlier case
        // would raise the count above one.
        std::shared_ptr<DailyShopConfig> config = shopRules();
        c.spoil(*config);
        const std::vector<std::string> found = problems(*config);
        // Exactly one problem is wanted, so a single bad rule must not set off further errors; the
        // assert also guards the reads of found[0].
        ASSERT_EQ(found.size(), 1u) << c.what;
        EXPECT_NE(found[0].find("game/GameConfig.json"), std::string::npos) << found[0];
        EXPECT_NE(found[0].find(c.expected), std::string::npos) << c.what << ": " << found[0];
    }
}

}  // namespace
}  // namespace hud_test
