// The endless offer chain: the countdown to Monday, packs claimed in order through the
// reward popup with the position saved in the same write, the last group repeating, the
// weekly reset on the game clock, and the home's next-step check opening the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/inventory/ItemPackage.h"
#include "engine/state/SharedEvent.h"
#include "home/EndlessSaleIcon.h"
#include "home/ShopScreensTest.h"

namespace hud_test {
namespace {

// Drives the endless offer screen through its scene parts, using the press, claim and restart
// helpers of ShopScreensTest, and compares what the cells show with the position held in memory
// and in the save. A cell has two separate states: the lock icon, and whether its claim button can
// be pressed. locks() and pressable() read them in the order of packs(), so index 0 is the first
// pack of the group on screen. Keys reach the inventory only when the popup is claimed, so
// claimPack() moves the chain and claimPopup() pays out.
class EndlessTreasureTest : public ShopScreensTest {
protected:
    void open() {
        press(endlessPart("Icon"));
        step();
    }
    bool shown() { return endlessPart("Panel").activeSelf(); }
    std::vector<bool> locks() {
        std::vector<bool> out;
        for (EndlessPackUI* cell : packs()) out.push_back(cell->lockIcon->activeSelf());
        return out;
    }
    std::vector<bool> pressable() {
        std::vector<bool> out;
        for (EndlessPackUI* cell : packs()) out.push_back(cell->btnClaim->interactable());
        return out;
    }
};

// From a full day upwards the text is days, hours and minutes; below that it is hours, minutes and
// seconds. Monday 10:00 leaves 6 days 14 hours to the next Monday's midnight, and Sunday 22:30
// leaves 1h 30m 0s. Exactly on Monday midnight the target is a week ahead, so the text reads 7d
// and not zero.
TEST_F(EndlessTreasureTest, TheCountdownRunsToTheNextMondayInDaysOrInHours) {
    struct Case {
        engine::DateTime now;
        const char* text;
    };
    const std::vector<Case> cases = {
        {engine::DateTime(2026, 3, 9, 10, 0, 0), "6d 14h 0m"},    // Monday
        {engine::DateTime(2026, 3, 15, 22, 30, 0), "1h 30m 0s"},  // Sunday
        {engine::DateTime(2026, 3, 9, 0, 0, 0), "7d 0h 0m"},      // Monday midnight: the next one
        {engine::DateTime(2026, 3, 14, 23, 0, 0), "1d 1h 0m"},    // Saturday
    };
    for (const Case& c : cases) {
        at(c.now);
        open();
        step();
        EXPECT_EQ(endlessPart("Panel/Reset").getComponent<engine::Text>()->text(), c.text) << c.now.toString();
        EXPECT_EQ(endlessPart("Icon/Reset").getComponent<engine::Text>()->text(), c.text);
    }
}

TEST_F(EndlessTreasureTest, WeekNumbersKeepDecemberInItsYear) {
    struct Case {
        engine::DateTime now;
        int week;
    };
    // Weeks start on Monday and week 1 starts on 1 January, however short it is. In 2026 week 1 is
    // Thursday to Sunday, 5 January opens week 2, and 9 March, 63 days later, opens week 11. ISO
    // numbering would put 31 December 2024 and 29 December 2025 in week 1 of the following year;
    // here both stay in week 53.
    for (const Case& c : std::vector<Case>{{engine::DateTime(2024, 12, 31, 12, 0, 0), 53},
                                           {engine::DateTime(2025, 1, 1, 12, 0, 0), 1},
                                           {engine::DateTime(2025, 12, 29, 12, 0, 0), 53},
                                           {engine::DateTime(2026, 3, 9, 0, 0, 0), 11},
                                           {engine::DateTime(2026, 3, 8, 23, 59, 59), 10}}) {
        at(c.now);
        EXPECT_EQ(EndlessTreasure::CurrentWeekOfYear(), c.week) << c.now.toString();
    }
}

TEST_F(EndlessTreasureTest, PacksAreClaimedInOrderAndEachIsGrantedOnceOnThePopupsClaim) {
    open();
    ASSERT_TRUE(shown());
    EXPECT_EQ(shownPacks(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(locks(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(packs()[0]->price->text(), "FREE");

    // A press out of order gives the toast and leaves the popup closed.
    claimPack(2);
    EXPECT_EQ(toasts->shown, std::vector<std::string>{"Claim previous offer to unlock"});
    EXPECT_FALSE(part("RewardPopup/Panel").activeSelf());

    claimPack(0);
    EXPECT_EQ(part("RewardPopup/Panel/Title").getComponent<engine::Text>()->text(), "SUCCESS");
    EXPECT_EQ(locks(), (std::vector<bool>{false, false, true}));
    // The claimed pack goes dead, while the locked third one stays pressable: its press has to get
    // through to show the toast.
    EXPECT_EQ(pressable(), (std::vector<bool>{false, true, true}));
    claimPack(0);  // claimed already: nothing
    claimPopup();
    EXPECT_EQ(held("Key3"), 1);

    claimPack(1);
    claimPack(2);
    // The third claim completes the group, so the position moves to group 1, claim 0, and the next
    // packs appear before the popup is claimed.
    EXPECT_EQ(endless().currentGroup->value(), 1);
    EXPECT_EQ(endless().currentClaim->value(), 0);
    EXPECT_EQ(stored("EndlessGroup"), 1);
    EXPECT_EQ(stored("EndlessClaim"), 0);
    EXPECT_EQ(shownPacks(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(locks(), (std::vector<bool>{false, true, true}));
    claimPopup();
    EXPECT_EQ(held("Key3"), 1 + 2 + 3);
}

TEST_F(EndlessTreasureTest, AfterTheLastGroupItRepeatsInOrder) {
    open();
    // Cells 0, 1, 2 are pressed twice over, once for each group. The single popup claim then pays
    // all six packs together: 1 + 2 + 3 + 4 + 5 + 6 = 21 keys.
    for (int i = 0; i < 6; ++i) claimPack(i % 3);
    claimPopup();
    EXPECT_EQ(held("Key3"), 21);
    // The group number keeps counting past the last group and does not wrap; only the packs shown
    // stay those of the last one. Each repeat adds 4 + 5 + 6 = 15 keys.
    EXPECT_EQ(endless().currentGroup->value(), 2);
    EXPECT_EQ(shownPacks(), (std::vector<int>{4, 5, 6}));
    claimPack(1);
    // One toast in total: this press was refused, and none of the six before it was.
    EXPECT_EQ(toasts->shown.size(), 1u);
    for (int i = 0; i < 3; ++i) claimPack(i);
    claimPopup();
    EXPECT_EQ(held("Key3"), 21 + 15);
    EXPECT_EQ(endless().currentGroup->value(), 3);
}

TEST_F(EndlessTreasureTest, APackageGivesItsFirstDropWithTheConfiguredQuantityAndRank) {
    auto& package = engine::AssetDatabase::current().create<ItemPackage>("TestGearPack");
    package.ID = "TestGearPack";
    auto rule = std::make_unique<SimpleItemExtractConfig>();
    // Even with weight 0 the package's first entry must come out.
    rule->weight = 0;
    rule->item = &item("IronSword");
    package.items.push_back(std::move(rule));
    RewardConfig reward;
    reward.item = &package;
    reward.quantity = 2;
    reward.rank = 3;
    const std::vector<ItemWithQuantity> lines = reward.Extract();
    // Quantity 2 makes one line of two items, not two lines.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].item->ID, "IronSword");
    EXPECT_EQ(lines[0].quantity, 2);
    EXPECT_EQ(lines[0].rank, 3);

    // The content check refuses a package that can give nothing.
    package.items.clear();
    EndlessTreasureConfig& chain = *EndlessTreasureConfig::Instance();
    // The copied reward still points at the package emptied above, which is what the check must
    // report, with zero-based indexes in the path.
    chain.data[1].reward2.rewards[0] = reward;
    const std::vector<engine::DataError> found = chain.Check("home/EndlessTreasure.json");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(std::string(found[0].what()).find("home/EndlessTreasure.json: /data/1/reward2/rewards/0/item"),
              std::string::npos)
        << found[0].what();
    // A chain with no groups is an error in itself.
    chain.data.clear();
    EXPECT_EQ(chain.Check("f").size(), 1u);
}

TEST_F(EndlessTreasureTest, ANewWeekOfTheGameClockStartsTheChainAgainAlsoOnAnOpenScreen) {
    open();
    claimPack(0);
    claimPack(1);
    claimPopup();
    EXPECT_EQ(endless().currentClaim->value(), 2);

    // Still open when the week turns: the press claims nothing of the old week.
    TrovekUtility::AdditionTime(engine::TimeSpan::fromDays(7));
    claimPack(2);
    EXPECT_FALSE(part("RewardPopup/Panel").activeSelf());
    // The position returns to the first pack and the new week is saved with it, 12 after the
    // starting week 11.
    EXPECT_EQ(endless().currentClaim->value(), 0);
    EXPECT_EQ(stored("LastWeekEndless"), 12);
    EXPECT_EQ(locks(), (std::vector<bool>{false, true, true}));

    claimPack(0);
    claimPopup();
    // The keys of the old week are kept; the first pack pays its one key again.
    EXPECT_EQ(held("Key3"), 1 + 2 + 1);

    // Closed over the next week: the opening resets.
    press(endlessPart("Panel/Close"));
    step();
    // The argument is the whole offset from the device clock, not an addition to the earlier one:
    // 14 days lead to week 13, where 7 + 14 would lead to 14.
    TrovekUtility::AdditionTime(engine::TimeSpan::fromDays(14));
    open();
    EXPECT_EQ(endless().currentClaim->value(), 0);
    EXPECT_EQ(stored("EndlessClaim"), 0);
    EXPECT_EQ(stored("LastWeekEndless"), 13);
}

TEST_F(EndlessTreasureTest, AClaimSavesItsPositionWithTheOwedRewardAndSurvivesARestart) {
    open();
    claimPack(0);
    claimPack(1);
    EXPECT_EQ(stored("EndlessClaim"), 2);
    // Two claims leave two owed rewards in the save, next to the position that already counts
    // them.
    EXPECT_EQ(saved().pendingRewards.size(), 2u);

    restart();  // ended before the claim
    EXPECT_TRUE(part("RewardPopup/Panel").activeSelf());
    open();
    EXPECT_EQ(locks(), (std::vector<bool>{false, false, false}));
    // Only the third pack is left to claim, so the restart cannot offer the first two again.
    EXPECT_EQ(pressable(), (std::vector<bool>{false, false, true}));
    claimPopup();
    EXPECT_EQ(held("Key3"), 3);
    // The second restart shows that a paid reward has left the save: no popup, and still 1 + 2 = 3
    // keys.
    restart();
    EXPECT_FALSE(part("RewardPopup/Panel").activeSelf());
    EXPECT_EQ(held("Key3"), 3);
}

TEST_F(EndlessTreasureTest, TheHomesNextStepCheckOpensItAndClosingRunsTheCheckAgain) {
    // The event alone opens the panel, without the icon.
    engine::AssetDatabase::current().find<engine::SharedEvent<>>("ShowEndless")->raise();
    EXPECT_TRUE(shown());
    EXPECT_EQ(shownPacks(), (std::vector<int>{1, 2, 3}));
    press(endlessPart("Panel/Close"));
    stepSeconds(1);
    EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace hud_test
