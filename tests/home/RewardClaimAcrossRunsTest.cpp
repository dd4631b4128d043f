// The claim path through the real save store: rewards raised and not claimed when the run
// ends come back at the next start, merged, and one claim grants each once.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/GameDatabase.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveStore.h"
#include "home/HudTest.h"

namespace hud_test {
namespace {

class RewardClaimAcrossRunsTest : public FileStoreHudTest {
protected:
    RewardClaimAcrossRunsTest() : FileStoreHudTest("rewards") {}
    // The process ends without a claim: the world and the store go; a new run starts.
    void restart() {
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        resetWorld();
        reopen();
        loadContent();
        start();
    }
};

TEST_F(RewardClaimAcrossRunsTest, RewardsLeftUnclaimedComeBackMergedAndAreGrantedOnce) {
    start();
    int runs = 0;
    raise("Daily Reward", {{&item("Coin"), 100}, {ore, 2}}, "DailyReward", [&] { ++runs; });
    raise("Hunt Reward", {{&item("Coin"), 40}, {&item("Gem"), 3}}, "HuntReward", [&] { ++runs; });

    restart();
    EXPECT_TRUE(part("RewardPopup/Panel").activeSelf());
    EXPECT_EQ(part("RewardPopup/Panel/Title").getComponent<engine::Text>()->text(), "Hunt Reward");
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"Coin 140", "Gem 3", "Ore 2 RankFrame3"}));
    EXPECT_EQ(hub().Coin(), 100);

    popup().Claim();
    stepSeconds(0.05f);
    EXPECT_EQ(runs, 0);  // the actions belonged to the run that ended
    EXPECT_EQ(hub().Coin(), 240);
    EXPECT_EQ(hub().Gem(), 3);
    EXPECT_EQ(inventory().GetQuantity(ore), 2);

    restart();
    EXPECT_FALSE(part("RewardPopup/Panel").activeSelf());
    EXPECT_TRUE(record().pendingRewards.empty());
    EXPECT_EQ(hub().Coin(), 240);
    EXPECT_EQ(hub().Gem(), 3);
    EXPECT_EQ(inventory().GetQuantity(ore), 2);
}

TEST_F(RewardClaimAcrossRunsTest, LinesWhoseItemLeftTheContentAreDroppedAndTheRestKept) {
    start();
    raise("Chest", {{helmet, 1}, {&item("Gem"), 4}}, "ChestReward");
    raise("Shop", {{ore, 1}}, "Shop");
    raise("Gift", {{helmet, 2}}, "FreeReward");
    // The next version of the game has neither test item; "Ore" comes back only.
    engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
    resetWorld();
    reopen();
    loadContent();
    GameDatabase::Instance()->items.pop_back();  // "Helmet" is gone
    GameDatabase::Instance()->items.pop_back();  // and so is "Ore"
    GameDatabase::Instance()->items.emplace_back(ore);
    start();
    EXPECT_TRUE(log().containsSubstring("no item \"Helmet\""));
    EXPECT_TRUE(log().containsSubstring("\"Gift\" names no item"));
    log().clear();
    ASSERT_EQ(saved().pendingRewards.size(), 2u);  // the gift is gone from the record too
    EXPECT_EQ(shownLines(), (std::vector<std::string>{"Gem 4", "Ore 1 RankFrame3"}));
    popup().Claim();
    stepSeconds(0.05f);
    EXPECT_EQ(hub().Gem(), 4);
    EXPECT_TRUE(saved().pendingRewards.empty());
}

}  // namespace
}  // namespace hud_test
