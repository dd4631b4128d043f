// Energy on the game clock: the model's regeneration table, the grant reaching the save once,
// and the HUD counter's text, fill and countdown.

#include <gtest/gtest.h>

#include "data/GameConfig.h"
#include "data/GameManager.h"
#include "data/TrovekUtility.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/TimeSpan.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Time.h"
#include "home/BoxEnergy.h"
#include "home/EnergyService.h"
#include "home/HudTest.h"

namespace hud_test {
namespace {

using Dravon::UI::BoxEnergy;

class EnergyTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        GameConfig::Instance()->energyRecoverSeconds = 300;
        GameConfig::Instance()->maxEnergy = 30;
    }
    // Energy held and the time of the last gain, seconds before now (negative: in the future).
    // (With the HUD up the counter recalculates as soon as the energy is set.)
    void hold(int energy, double lastGainAgo) {
        record().lastTimeEnergy = TrovekUtility::Now().addSeconds(-lastGainAgo);
        hub().Energy(energy);
    }
    // The game manager alone: the model without a counter.
    void startModel() {
        engine::AssetDatabase::current().find<engine::ObjectTemplate>("GameManager")->instantiate();
        step();
    }
    BoxEnergy& box() { return *part("Counters/EnergyCounter").getComponent<BoxEnergy>(); }
    std::string text(const char* path) {
        return part(std::string("Counters/EnergyCounter/") + path).getComponent<engine::Text>()->text();
    }
    bool countdownShown() { return part("Counters/EnergyCounter/Countdown").activeSelf(); }
};

TEST_F(EnergyTest, RegenerationTable) {
    struct Case {
        const char* name;
        int held;
        double ago;
        int expected;
        float remain;       // seconds to the next unit afterwards
        bool clockRebased;  // lastTimeEnergy is now afterwards
    };
    const Case cases[] = {
        {"3.33 earned: three units, the fraction dropped", 25, 1000, 28, 300, true},
        {"one and a half earned: one unit, a full interval to the next", 25, 450, 26, 300, true},
        {"less than a unit: nothing yet, the rest of it counts down", 25, 100, 25, 200, false},
        {"one short of the cap after a long wait: capped at one", 29, 10000, 30, 0, true},
        {"a long absence from empty: exactly the cap", 0, 1e7, 30, 0, true},
        {"clock set back an hour: no gain, re-based to now", 25, -3600, 25, 300, true},
        {"above the cap: nothing taken, nothing added", 35, 1000, 35, 0, false},
    };
    startModel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(c.held, c.ago);
        const engine::DateTime before = record().lastTimeEnergy;
        const EnergyState state = EnergyService::Recalculate();
        EXPECT_EQ(hub().Energy(), c.expected);
        EXPECT_EQ(state.held, c.expected);
        EXPECT_NEAR(state.remainSeconds, c.remain, 0.01);
        EXPECT_EQ(record().lastTimeEnergy == TrovekUtility::Now(), c.clockRebased);
        if (!c.clockRebased) {
            EXPECT_EQ(record().lastTimeEnergy, before);
        }
    }
}

TEST_F(EnergyTest, TimeAtTheCapCountsAfterASpend) {
    start();
    hold(30, 3600);
    EXPECT_EQ(hub().Energy(), 30);
    hub().Energy(25);  // the counter hears the spend and recalculates
    EXPECT_EQ(hub().Energy(), 30);
}

TEST_F(EnergyTest, AGainIsGrantedAndSavedOnceThroughTheCounter) {
    start();
    hold(25, 1000);  // the counter hears the change; the grant's own notice comes back to it
    EXPECT_EQ(hub().Energy(), 28);
    const GameData stored = saved();
    EXPECT_EQ(stored.mainGameInventory->GetQuantity("Energy", "Currency"), 28);
    EXPECT_EQ(stored.lastTimeEnergy, TrovekUtility::Now());
    EXPECT_EQ(text("Amount"), "28/30");
    EXPECT_TRUE(countdownShown());
    EXPECT_EQ(text("Countdown"), "05:00");
}

TEST_F(EnergyTest, TheCountdownRunsOnRealTimeAndAddsTheUnit) {
    start();
    hold(29, 290);
    EXPECT_EQ(text("Countdown"), "00:10");
    engine::Time::timeScale(0);  // a paused game still counts down
    deviceClock().advance(engine::TimeSpan::fromSeconds(10));
    stepSeconds(25, 0.05f);
    EXPECT_EQ(hub().Energy(), 30);
    EXPECT_EQ(text("Amount"), "30/30");
    EXPECT_FALSE(countdownShown());
    EXPECT_FALSE(box()._corouProduceHeart);
}

TEST_F(EnergyTest, PauseStopsTheCountdownAndResumeOrAClockOffsetRecalculates) {
    start();
    hold(20, 0);
    ASSERT_TRUE(box()._corouProduceHeart);
    world().pause(true);
    EXPECT_FALSE(box()._corouProduceHeart);
    deviceClock().advance(engine::TimeSpan::fromSeconds(600));
    world().pause(false);
    EXPECT_EQ(hub().Energy(), 22);
    EXPECT_TRUE(box()._corouProduceHeart);
    TrovekUtility::AdditionTime(engine::TimeSpan::fromSeconds(900));  // the debug panel moves the clock
    EXPECT_EQ(hub().Energy(), 25);
    EXPECT_EQ(text("Amount"), "25/30");
    log().clear();  // the pause notices are logged
}

TEST_F(EnergyTest, AClaimedRewardCountsUpOnTheCounterInDecimalSteps) {
    start();
    hold(10, 0);
    box().CurrentQuantity(12.5f);
    EXPECT_EQ(text("Amount"), "12.5/30");
    GameManager::AddItem("Energy", "Currency", 5, "FreeReward");
    box().AddAnimation(true);
    stepSeconds(0.6f);
    EXPECT_EQ(text("Amount"), "15/30");
    EXPECT_EQ(hub().Energy(), 15);
}

TEST(EnergyCountdownText, ShowsMinutesAndSecondsOnly) {
    EXPECT_EQ(BoxEnergy::CountdownText(3725), "02:05");
    EXPECT_EQ(BoxEnergy::CountdownText(299.96f), "04:59");
    EXPECT_EQ(BoxEnergy::CountdownText(-1), "00:00");
}

}  // namespace
}  // namespace hud_test
