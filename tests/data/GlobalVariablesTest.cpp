// The hub's currency accessors and its place as the chapter source of the formulas.

#include <gtest/gtest.h>

#include "data/HubTest.h"
#include "data/IChapterProgress.h"
#include "data/inventory/InventoryTestSupport.h"

namespace hub_test {
namespace {

// Checks the hub's currency accessors against the running manager, which is started in SetUp so
// that changes made through the hub are saved. Gems, coins and energy live in the record's
// inventory, while stars belong to the hero in battle. Amounts are set as totals, and the
// analytics recorder shows the difference that was reported.
class GlobalVariablesTest : public HubTest {
protected:
    void SetUp() override {
        // The base builds the hub and the variables that startManager wires, so it has to come
        // first.
        HubTest::SetUp();
        startManager();
    }
    // Needs at least one recorded event, since back() on an empty vector is undefined; the tests
    // assert the count first.
    const AnalyticsEvent& lastEvent() { return analytics->events.back(); }
    std::string parameter(const AnalyticsEvent& e, const std::string& name) {
        for (const auto& [key, value] : e.parameters)
            if (key == name) return value;
        // The marker lets a test tell a parameter that was left out from one with a value.
        return "(none)";
    }
};

TEST_F(GlobalVariablesTest, SettingGemsReportsTheDifference) {
    hub->SetGem(100, "Shop");
    // From 100 to 120 is reported as 20 with _in. The later drop from 120 to 80 is reported as 40
    // with _out: the value has no sign, and the action name carries the direction.
    hub->SetGem(120, "Shop");
    EXPECT_EQ(hub->Gem(), 120);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(parameter(lastEvent(), "value"), "20");
    EXPECT_EQ(parameter(lastEvent(), "action_name"), "_in");
    hub->SetGem(80, "Revive");
    EXPECT_EQ(parameter(lastEvent(), "value"), "40");
    EXPECT_EQ(parameter(lastEvent(), "action_name"), "_out");
    EXPECT_EQ(parameter(lastEvent(), "placement"), "Revive");
    // No change, no report.
    hub->SetGem(80, "Shop");
    EXPECT_EQ(analytics->events.size(), 3u);
    // A refused amount stores nothing and so reports nothing.
    hub->SetGem(-5, "Shop");
    EXPECT_EQ(hub->Gem(), 80);
    EXPECT_EQ(analytics->events.size(), 3u);
}

TEST_F(GlobalVariablesTest, CoinsAreTheRecordsAndAreSaved) {
    hub->SetCoin(40, "");
    EXPECT_EQ(hub->Coin(), 40);
    EXPECT_EQ(live().Coin(), 40);
    EXPECT_EQ(saved().Coin(), 40);
    EXPECT_TRUE(log().contains("Error"));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(lastEvent().name, "soft_currency");
    // The record starts with 100 coins, so setting 40 is a change of 60. The report goes out
    // without a placement.
    EXPECT_EQ(parameter(lastEvent(), "value"), "60");
    EXPECT_EQ(parameter(lastEvent(), "placement"), "(none)");
}

TEST_F(GlobalVariablesTest, EnergyWithoutAStackAddsOneOnBothChannels) {
    inventory_test::ChangeRecorder changes(mainInventory());
    // With no stack present, setting zero creates none and announces nothing.
    hub->Energy(0);
    EXPECT_TRUE(changes.changes.empty());
    hub->Energy(5);
    EXPECT_EQ(hub->Energy(), 5);
    EXPECT_EQ(changes.on(true).size(), 1u);
    EXPECT_EQ(changes.on(false).size(), 1u);
    // An existing stack is overwritten and told on the shared channel only.
    hub->Energy(2);
    EXPECT_EQ(changes.on(true).size(), 2u);
    EXPECT_EQ(changes.on(false).size(), 1u);
    EXPECT_EQ(saved().mainGameInventory->GetQuantity("Energy", "Currency"), 2);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(GlobalVariablesTest, StarsLiveInTheBattleHerosRecordOfTheMoment) {
    // No hero in battle yet: nothing to read or write.
    EXPECT_EQ(hub->Star(), 0);
    hub->Star(10);
    EXPECT_TRUE(log().containsSubstring("stars not set"));

    CharacterInstanceSave hero;
    hero.characterID = "Knight";
    battleHero->value(hero);
    hub->Star(35);
    EXPECT_EQ(hub->Star(), 35);
    EXPECT_EQ(battleHero->value().inventory->GetQuantity("Star", "Currency"), 35);

    CharacterInstanceSave next;
    next.characterID = "Archer";
    // Replacing the hero switches the inventory behind the accessor: Archer starts at 0 and the 35
    // stars of Knight are not carried over. The hub must look the hero up on each access instead
    // of keeping a pointer to the earlier inventory.
    battleHero->value(next);
    EXPECT_EQ(hub->Star(), 0);
    hub->Star(4);
    EXPECT_EQ(battleHero->value().inventory->GetQuantity("Star", "Currency"), 4);
    EXPECT_EQ(mainInventory().GetQuantity("Star", "Currency"), 0);
}

TEST_F(GlobalVariablesTest, TheHubIsTheChapterSourceOfTheFormulas) {
    currentChapter->value(4);
    currentWave->value(7);
    EXPECT_EQ(IChapterProgress::chapter(), 4);
    EXPECT_EQ(IChapterProgress::wave(), 7);
    // Disabling the hub withdraws it as the source, so current() is null afterwards.
    hub->onDisable();
    EXPECT_EQ(IChapterProgress::current(), nullptr);
}

}  // namespace
}  // namespace hub_test
