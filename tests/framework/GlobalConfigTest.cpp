/*
 * Checks that a configuration type derived from GlobalConfig has a static slot of its own, which
 * is filled when an asset of that type is loaded and replaced by a later load. Assets arrive as
 * JSON text through the current AssetDatabase, where $type picks the class by the kind name
 * registered here. The slot does not outlive the world: after a reset it reads as absent.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "framework/GlobalConfig.h"
#include "support/WorldTest.h"

namespace global_config_test {

// Passes itself as the template argument, which gives each configuration type a separate static
// instance.
class BalanceConfig : public GlobalConfig<BalanceConfig> {
public:
    int version = 0;
    static void describe(engine::FieldList<BalanceConfig>& f) { f.field("version", &BalanceConfig::version); }
};

// A second configuration type keeps its own slot.
class ShopConfig : public GlobalConfig<ShopConfig> {};

}  // namespace global_config_test

// This text must equal the "$type" value in the JSON below, or the loader cannot find the class.
ENGINE_KIND_NAMED(global_config_test::BalanceConfig, "GlobalConfigTest.BalanceConfig");
ENGINE_KIND_NAMED(global_config_test::ShopConfig, "GlobalConfigTest.ShopConfig");

using namespace global_config_test;

namespace {

class GlobalConfigTest : public testing_support::WorldTest {};

TEST_F(GlobalConfigTest, TheInstanceIsTheAssetLoadedLastAndAbsentBeforeAnyLoad) {
    EXPECT_FALSE(BalanceConfig::Instance());
    EXPECT_FALSE(ShopConfig::Instance());

    auto& assets = engine::AssetDatabase::current();
    assets.loadText(R"({"$type": "GlobalConfigTest.BalanceConfig", "$name": "First", "version": 1})", "first.json");
    ASSERT_TRUE(BalanceConfig::Instance());
    EXPECT_EQ(BalanceConfig::Instance()->version, 1);

    assets.loadText(R"({"$type": "GlobalConfigTest.BalanceConfig", "$name": "Second", "version": 2})", "second.json");
    EXPECT_EQ(BalanceConfig::Instance()->name(), "Second");
    // Instance() and the static member refer to the same object; the accessor makes no copy.
    EXPECT_EQ(BalanceConfig::Instance().get(), BalanceConfig::instance.get());
    EXPECT_FALSE(ShopConfig::Instance());

    // The first stays loaded, reachable only through whoever holds it.
    EXPECT_EQ(assets.find<BalanceConfig>("First")->version, 1);
}

TEST_F(GlobalConfigTest, WithinOneFileTheLastWrittenWinsAndAssetsMadeByCodeDoNotCount) {
    auto& assets = engine::AssetDatabase::current();
    // Made directly in the database without going through loading, which is the step that fills
    // the slot.
    assets.create<BalanceConfig>("ByCode");
    EXPECT_FALSE(BalanceConfig::Instance());

    // An array holds several assets in one text. They take the slot in the order written, so B
    // replaces A.
    assets.loadText(R"([{"$type": "GlobalConfigTest.BalanceConfig", "$name": "A"},
                        {"$type": "GlobalConfigTest.BalanceConfig", "$name": "B"}])",
                    "both.json");
    EXPECT_EQ(BalanceConfig::Instance()->name(), "B");
}

TEST_F(GlobalConfigTest, TheSlotReadsAbsentOnceItsWorldIsGone) {
    engine::AssetDatabase::current().loadText(R"({"$type": "GlobalConfigTest.BalanceConfig"})", "config.json");
    ASSERT_TRUE(BalanceConfig::Instance());
    // Replaces the world while the static slot still refers to an asset of the old one. The slot
    // has to notice this by itself, as nothing here clears it.
    engine::World::reset();
    EXPECT_FALSE(BalanceConfig::Instance());
}

}  // namespace
