// The battle's interface drawn into a draw list: what its screen shows is in the frame's text
// list, its hidden panels are not.

#include <gtest/gtest.h>

#include "battle/BattleManager.h"
#include "battle/BattleTest.h"
#include "battle/ButtonAnimation.h"
#include "battle/InteractableObjectManager.h"
#include "engine/ui/Button.h"
#include "engine/render/DrawList.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawer.h"

namespace {

class BattleDrawTest : public battle_test::BattleTest {};

TEST_F(BattleDrawTest, TheBattleScreenShowsItsWaveAndHidesItsClosedStatPanel) {
    enterBattle();
    stepSeconds(0.5f);
    engine::UIDrawer drawer;
    engine::DrawList list;
    drawer.draw(world(), list);
    std::string all;
    for (const auto& t : list.texts()) all += "[" + t + "] ";
    EXPECT_TRUE(list.hasText("Wave 0/5")) << all;
    engine::Text* damage = Trovek::BattleManager::Instance()->damageText.get();
    ASSERT_NE(damage, nullptr);
    ASSERT_FALSE(damage->sceneObject().activeInHierarchy()) << "the stat panel opens later";
    EXPECT_FALSE(list.hasText(damage->plainText())) << all;
    int depth = 0;
    for (const auto& c : list.commands()) {
        if (c.kind == engine::DrawCommand::Kind::PushClip) ++depth;
        if (c.kind == engine::DrawCommand::Kind::PopClip) --depth;
    }
    EXPECT_EQ(depth, 0);
}

// A button without words reads as a blank tile: every button of the board's top row says
// what it does.
TEST_F(BattleDrawTest, EveryButtonOfTheBoardsTopRowHasALabel) {
    enterBattle();
    Trovek::InteractableObjectManager* board = nullptr;
    for (int frame = 0; frame < 600 && !(board && board->startGame); ++frame) {
        step();
        board = Trovek::InteractableObjectManager::Instance().get();
    }
    ASSERT_TRUE(board && board->startGame) << "no placement phase";
    const std::vector<std::pair<const char*, engine::Component*>> buttons{
        {"reroll", board->_buttonReroll.get()},
        {"begin", board->_buttonBeginWave.get()},
        {"extra slot", board->_buttonGetSlotByReward.get()},
        {"fast mode", board->_buttonFastMode.get()},
    };
    for (const auto& [name, button] : buttons) {
        ASSERT_NE(button, nullptr) << name;
        const engine::Text* label = button->getComponentInChildren<engine::Text>();
        ASSERT_NE(label, nullptr) << name << " has no label";
        EXPECT_FALSE(label->plainText().empty()) << name;
    }
}

}  // namespace
