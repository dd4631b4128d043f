// The board inside a battle: a placed weapon is equipped on the hero through the battle
// inventory and its ability comes and goes with it; the board's restart reads the hero's
// free rerolls.

#include <gtest/gtest.h>

#include "battle/BattleTest.h"
#include "battle/InteractableObjectManager.h"
#include "battle/WeaponConfig.h"
#include "battle/WeaponUI.h"
#include "battle/WeaponUIHandler.h"
#include "combat/abilities/CharacterAbilityController.h"
#include "data/stats/StatHolder.h"
#include "data/stats/StatModifer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneObject.h"

namespace {

using Sabrel::UI::Battle::WeaponConfig;
using Sabrel::UI::Battle::WeaponUI;

class BoardBattleTest : public battle_test::BattleTest {
protected:
    size_t abilities() { return hero().AbilityController()->AllAbilityController().size(); }
};

TEST_F(BoardBattleTest, APlacedWeaponIsEquippedOnTheHeroAndLeavesWithItsEntry) {
    // The record's own weapons stay off, so only the board equips.
    for (auto& record : save().characterInventory) record.inventory->slots.clear();
    enterBattle();
    Trovek::InteractableObjectManager* board = Trovek::InteractableObjectManager::Instance().get();
    ASSERT_TRUE(board);
    auto& handler = board->sceneObject().addComponent<Trovek::WeaponUIHandler>();
    const size_t before = abilities();

    engine::SceneObject& object = engine::SceneObject::create("Piece");
    auto& piece = object.addComponent<WeaponUI>();
    auto* weapon = engine::AssetDatabase::current().find<WeaponConfig>("Weapon21");
    piece.AssignReference(board);
    piece.ConfigureWeapon(weapon, weapon->Rarity, Trovek::RequireRewardVideo::None);
    handler.AttachWeaponToSlot(piece, engine::Vector3(-150, -150, 0), {11, 16});
    step();
    EXPECT_EQ(abilities(), before + 1) << "the weapon's ability is added";
    handler.DetachWeaponFromLayout(piece);
    step();
    EXPECT_EQ(abilities(), before);
}

TEST_F(BoardBattleTest, TheBoardStartTakesTheHerosFreeRerolls) {
    enterBattle();
    hero().StatHolder()->AddStatModifer(
        "FreeRoll", std::make_shared<StatModifer>(std::make_shared<ProgressValue>(2.0, nullptr), StatModType::Flat,
                                                  ObjectKey(this)));
    Trovek::InteractableObjectManager* board = Trovek::InteractableObjectManager::Instance().get();
    ASSERT_TRUE(board);
    board->BeginBattle();
    EXPECT_EQ(board->_countFreeRerollWeapon, 2);
    EXPECT_EQ(board->_countRerollWeapon, 2);
}

}  // namespace
