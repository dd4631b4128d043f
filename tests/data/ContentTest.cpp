// The game's own data: the item database, the categories, the stats and "Health".

#include <gtest/gtest.h>

#include "data/CategoryCollection.h"
#include "data/GameDatabase.h"
#include "data/stats/AttributeItem.h"
#include "data/stats/StatCollection.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatHolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

class ContentTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Loading comes after the base SetUp, so the content goes into the asset database that is
        // current for this test's world.
        engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    }
};

TEST_F(ContentTest, TheDatabaseListsTheStatsAndHealthFollowsMaxHP) {
    auto database = GameDatabase::Instance();
    ASSERT_TRUE(database);
    ASSERT_TRUE(CategoryCollection::Instance());
    for (const char* id : {"Attack", "MaxHP", "Armor", "Critical", "CriticalAttack", "Dodge", "Slot", "FreeRoll",
                           "StartingStar", "CoolDown"})
        EXPECT_NE(StatCollection::GetStat(id), nullptr) << id;
    EXPECT_TRUE(StatCollection::GetStat("Dodge")->percent);
    // The ten ids above are the complete list, so adding a stat to the content means changing both
    // the list and this number.
    EXPECT_EQ(database->GetItems<StatItem>("Stat").size(), 10u);

    auto* health = database->GetItem<AttributeItem>("Health", "Attribute");
    ASSERT_NE(health, nullptr);
    auto& fighter = engine::SceneObject::create("Fighter").addComponent<StatHolder>();
    StatItem* maxHP = StatCollection::GetStat("MaxHP");
    // MaxHP needs its base of 120 before Health is initialised, since Health takes its starting
    // value and its upper limit from it. The null formula leaves the base unscaled.
    maxHP->InitData(&fighter, StatInstance{"MaxHP", 1},
                    std::make_shared<StatConfig>("MaxHP", std::make_shared<ProgressValue>(120.0, nullptr)));
    AttributeInstance* hp = health->Init(&fighter);
    ASSERT_NE(hp, nullptr);
    EXPECT_DOUBLE_EQ(hp->CurrentValue(), 120);
    // Changes are clamped at both ends: 120 + 500 stays at 120, and 120 - 500 stops at 0 instead
    // of -380.
    fighter.ModifyAttribute("Health", 500, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(hp->CurrentValue(), 120);
    fighter.ModifyAttribute("Health", -500, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(hp->CurrentValue(), 0);
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 0u);
}

}  // namespace
