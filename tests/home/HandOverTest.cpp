// The battle hand-over: what the battle's hero record holds.

#include <gtest/gtest.h>

#include <memory>

#include "data/CharacterInstanceSaveVariable.h"
#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GlobalVariables.h"
#include "data/inventory/ItemInstance.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedVariable.h"
#include "engine/storage/SaveStore.h"
#include "home/HomeScene.h"
#include "support/WorldTest.h"

namespace {

// Runs HomeScene::Play() on a scene object wired by hand to the shared variables, then compares
// the hero record handed to the battle with the saved one. Tests change the save through save(),
// knight() and addStack() before Play(), and read the result through inBattle().
class HandOverTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The in-memory store goes in before the content and the hub are loaded, so the test's
        // save stays off the disk.
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        auto& assets = engine::AssetDatabase::current();
        assets.loadFolder(TROVEK_CONTENT_DIR);
        hub = GlobalVariables::Instance().get();
        home = &engine::SceneObject::create("Home").addComponent<HomeScene>();
        home->GameDataVariable = hub->gameDataVariable;
        home->variableInBattle = hub->mainCharacterDataVariable;
        home->selectCharacter = assets.find<engine::SharedVariable<std::string>>("SelectCharacter");
        home->selectCharacter->value("Knight");
    }
    void TearDown() override {
        // The world goes first, while the store is still set.
        WorldTest::TearDown();
        engine::SaveStore::setCurrent(nullptr);
    }
    GameData& save() { return *hub->Record(); }
    const CharacterInstanceSave& inBattle() { return hub->mainCharacterDataVariable->value(); }
    // Appends one stack of quantity 1; the equipped flag sits on the item instance, not on the
    // slot.
    void addStack(const char* item, const char* category, bool equipped) {
        auto data = std::make_unique<ItemInstance>();
        data->IsEquip(equipped);
        save().mainGameInventory->slots.push_back(std::make_shared<SlotInventory>(item, category, 1, std::move(data)));
    }
    // Needs a save with at least one hero, the Knight in front.
    CharacterInstanceSave& knight() { return save().characterInventory.front(); }

    GlobalVariables* hub = nullptr;
    HomeScene* home = nullptr;
};

TEST_F(HandOverTest, TheBattleHeroCarriesCopiesOfTheEquippedStacksOnly) {
    knight().rerollCardCount = 2;
    knight().takeAllCardCount = 3;
    addStack("Crossbow", "Weapon", true);
    addStack("Gem", "Currency", false);
    // Equipped but not a weapon, so it must stay behind: being equipped is not enough. The gem
    // fails on the flag, which leaves the crossbow and the blade, in their saved order.
    addStack("Star", "Currency", true);
    addStack("ChakramBlade", "Weapon", true);
    // A wave other than 0 makes the reset by Play() visible.
    hub->currentWave->value(4);
    home->Play();

    const CharacterInstanceSave& hero = inBattle();
    EXPECT_EQ(hero.characterID, "Knight");
    ASSERT_EQ(hero.inventory->slots.size(), 2u);
    EXPECT_EQ(hero.inventory->slots[0]->item, "Crossbow");
    EXPECT_EQ(hero.inventory->slots[1]->item, "ChakramBlade");
    EXPECT_NE(hero.inventory->slots[0].get(), save().mainGameInventory->slots[2].get()) << "a copy";
    EXPECT_NE(hero.inventory.get(), knight().inventory.get());
    // The card counters start at 0 in the battle copy only.
    EXPECT_EQ(hero.rerollCardCount, 0);
    EXPECT_EQ(hero.takeAllCardCount, 0);
    EXPECT_EQ(knight().rerollCardCount, 2) << "the saved hero is left as it was";
    EXPECT_EQ(hub->currentWave->value(), 0);
}

TEST_F(HandOverTest, AHeroWithNothingEquippedStartsEmptyWithFreshCardCounters) {
    // Counters above 0 show that they are cleared even when there is no equipment to copy.
    knight().rerollCardCount = 2;
    knight().takeAllCardCount = 1;
    home->Play();
    EXPECT_TRUE(inBattle().inventory->slots.empty());
    EXPECT_EQ(inBattle().rerollCardCount, 0);
    EXPECT_EQ(inBattle().takeAllCardCount, 0);
}

TEST_F(HandOverTest, AnUnknownHeroIsRefused) {
    home->selectCharacter->value("Nobody");
    hub->currentWave->value(4);
    home->Play();
    // The refusal comes before anything is changed: the battle record stays empty, the wave stays
    // 4, and the log names the missing hero.
    EXPECT_TRUE(inBattle().characterID.empty());
    EXPECT_EQ(hub->currentWave->value(), 4);
    EXPECT_TRUE(log().containsSubstring("no hero record \"Nobody\""));
}

}  // namespace
