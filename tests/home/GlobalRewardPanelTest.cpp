// The global reward popup: the order of its lines, the merge of several rewards, the claim
// after 0.02 s of real time with one grant each, and the pending rewards in the save record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/inventory/SlotInventory.h"
#include "engine/time/Time.h"
#include "home/HudTest.h"

namespace hud_test {
namespace {

class GlobalRewardPanelTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        start();
    }
    bool popupShown() { return part("RewardPopup/Panel").activeSelf(); }
    std::string title() { return part("RewardPopup/Panel/Title").getComponent<engine::Text>()->text(); }
    int held(const std::string& id) { return inventory().GetQuantity(&item(id)); }
};

TEST_F(GlobalRewardPanelTest, CoinExpAndGemLeadThenRanksAndAnUnsetRankCountsAsTheBaseRank) {
    raise("Chest", {{&item("Gem"), 5}, {ore, 1}, {&item("Coin"), 100}, {helmet, 1}, {&item("Exp"), 30}}, "ChestReward");
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(title(), "Chest");
    EXPECT_EQ(shownLines(),
              (std::vector<std::string>{"Coin 100", "Exp 30", "Gem 5", "Ore 1 RankFrame3", "Helmet 1 RankFrame2"}));

    popup().Claim();
    stepSeconds(0.05f);
    // The helmet was granted with the rank it showed, not with the unset one.
    for (const auto& stack : inventory().slots) {
        if (stack->item == "Helmet") {
            EXPECT_EQ(stack->GetRank(), 2);
        }
    }
    EXPECT_EQ(held("Helmet"), 1);
    EXPECT_EQ(held("Coin"), 200);
}

TEST_F(GlobalRewardPanelTest, TwoRewardsShowMergedAndOneClaimGrantsEachOnceAfterTheDelay) {
    int daily = 0, hunt = 0, shop = 0;
    raise("Daily Reward", {{&item("Coin"), 100}, {&item("Gem"), 5}}, "DailyReward", [&] { ++daily; });
    raise("Hunt Reward", {{&item("Coin"), 50}, {ore, 2}}, "HuntReward", [&] { ++hunt; });
    EXPECT_EQ(title(), "Hunt Reward");
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"Coin 150", "Gem 5", "Ore 2 RankFrame3"}));
    // Each raise was one write of the record; nothing is granted yet.
    ASSERT_EQ(saved().pendingRewards.size(), 2u);
    EXPECT_EQ(saved().pendingRewards[1].placement, "HuntReward");
    EXPECT_EQ(held("Coin"), 100);

    // Paused: the delay runs on real time.
    engine::Time::timeScale(0.0f);
    popup().Claim();
    EXPECT_FALSE(popupShown());
    step(0.015f);
    EXPECT_EQ(daily + hunt, 0);
    EXPECT_EQ(held("Coin"), 100);
    // A reward raised after the tap waits for the next claim.
    raise("Purchase Complete", {{&item("Gem"), 1}}, "Shop", [&] { ++shop; });
    step(0.01f);
    EXPECT_EQ(daily, 1);
    EXPECT_EQ(hunt, 1);
    EXPECT_EQ(shop, 0);
    EXPECT_EQ(held("Coin"), 250);
    EXPECT_EQ(held("Gem"), 5);
    EXPECT_EQ(held("Ore"), 2);
    EXPECT_EQ(saved().Coin(), 250);
    ASSERT_EQ(saved().pendingRewards.size(), 1u);
    EXPECT_EQ(saved().pendingRewards[0].placement, "Shop");
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"Gem 1"}));

    stepSeconds(1.0f);
    popup().Claim();
    popup().Claim();  // a second tap claims nothing more
    stepSeconds(0.1f);
    EXPECT_EQ(daily + hunt + shop, 3);
    EXPECT_EQ(held("Gem"), 6);
    EXPECT_EQ(held("Coin"), 250);
    EXPECT_TRUE(saved().pendingRewards.empty());
}

TEST_F(GlobalRewardPanelTest, WithoutAPlacementTheClaimActionIsTheWholeClaim) {
    std::vector<std::string> journal;
    raise("Mine Reward", {{&item("Coin"), 7}}, std::nullopt, [&] {
        journal.push_back("wheel closes");
        // A reward raised by a claim action is shown and waits for its own claim.
        raise("Success", {{helmet, 1, 4}}, std::nullopt, [&] { journal.push_back("again"); });
    });
    EXPECT_TRUE(saved().pendingRewards.empty());
    EXPECT_TRUE(record().pendingRewards.empty());
    popup().Claim();
    stepSeconds(0.05f);
    EXPECT_EQ(journal, (std::vector<std::string>{"wheel closes"}));
    EXPECT_EQ(held("Coin"), 100);
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"Helmet 1 RankFrame4"}));
    popup().Claim();
    stepSeconds(0.05f);
    EXPECT_EQ(journal, (std::vector<std::string>{"wheel closes", "again"}));
    EXPECT_EQ(held("Helmet"), 0);
}

TEST_F(GlobalRewardPanelTest, TheClaimButtonClaims) {
    raise("Reward", {{&item("Gem"), 3}}, "FreeReward");
    part("RewardPopup/Panel/Claim").getComponent<engine::Button>()->onClick.invoke();
    stepSeconds(0.05f);
    EXPECT_EQ(held("Gem"), 3);
}

}  // namespace
}  // namespace hud_test
