// The saved boss-duel records and the rank rewards' items.

#include <gtest/gtest.h>

#include "battle/BossInfoSave.h"
#include "battle/BossModeConfig.h"
#include "engine/storage/SaveStore.h"
#include "support/WorldTest.h"

namespace {

using Trovek::BossInfoSave;

// Runs the record tests on an in-memory save store, so that they touch no file and start without
// records. The store is installed after the base world is set up and removed before that world is
// torn down. A separate plain test maps reward types to item ids.
class BossModeRecordsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
    }
    void TearDown() override {
        engine::SaveStore::setCurrent(nullptr);
        WorldTest::TearDown();
    }
};

TEST_F(BossModeRecordsTest, ARecordIsKeptPerVariantAndComesBackWhole) {
    EXPECT_EQ(BossInfoSave::SaveKey(0), "BossDuelSave0");
    EXPECT_EQ(BossInfoSave::SaveKey(12), "BossDuelSave12");

    BossInfoSave record;
    record.damageBoss = 4200;
    // The values are positional: the second is read back below as randomStep and the sixth as
    // currentScore.
    record.botScores.push_back({0.5f, 1.5f, 9, "Arlo", 3, 77, 4});
    BossInfoSave::Save(0, record);
    EXPECT_TRUE(engine::SaveStore::current().has("BossDuelSave0"));

    const BossInfoSave loaded = BossInfoSave::Load(0);
    EXPECT_EQ(loaded.damageBoss, 4200);
    // The test never set this field or bossSelect, so both show that defaults survive the round
    // trip.
    EXPECT_EQ(loaded.countADSRemain, 2);
    EXPECT_EQ(loaded.bossSelect, "BossSlime1");
    ASSERT_EQ(loaded.botScores.size(), 1u);
    EXPECT_EQ(loaded.botScores[0].name, "Arlo");
    EXPECT_EQ(loaded.botScores[0].currentScore, 77);
    EXPECT_FLOAT_EQ(loaded.botScores[0].randomStep, 1.5f);

    // With an argument the call stores the count; without one it reads it back.
    BossInfoSave::CountTrigger(3);
    EXPECT_EQ(BossInfoSave::CountTrigger(), 3);
}

TEST_F(BossModeRecordsTest, AMissingOrDamagedRecordIsANewOne) {
    const BossInfoSave missing = BossInfoSave::Load(1);
    EXPECT_EQ(missing.lastWeekBoss, 0);
    EXPECT_EQ(missing.countADSRemain, 2);
    EXPECT_EQ(missing.bossSelect, "BossSlime1");
    EXPECT_TRUE(missing.botScores.empty());

    // A bare string under a record's key cannot be read as a record, and Load must then return the
    // defaults instead of failing.
    engine::SaveStore::current().save("BossDuelSave2", std::string("not a record"));
    const BossInfoSave damaged = BossInfoSave::Load(2);
    EXPECT_EQ(damaged.countADSRemain, 2);
    EXPECT_EQ(damaged.bossSelect, "BossSlime1");
}

TEST(BossModeConfigTest, RankRewardsNameTheirItems) {
    using Top = Trovek::BossModeConfig::RewardTop;
    // The gold key is item Key3 and the silver key Key2.
    EXPECT_STREQ(Top::ItemID(Trovek::RewardType::KeyGold), "Key3");
    EXPECT_STREQ(Top::ItemID(Trovek::RewardType::KeySilver), "Key2");
    EXPECT_STREQ(Top::ItemID(Trovek::RewardType::Coin), "Coin");
}

}  // namespace
