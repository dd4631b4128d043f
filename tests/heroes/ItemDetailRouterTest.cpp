// The detail router, the bonus lines and the tutorial marker the equipment list attaches.

#include <gtest/gtest.h>

#include "data/TrovekUtility.h"
#include "engine/assets/AssetDatabase.h"
#include "heroes/EquipmentTest.h"
#include "heroes/ItemDetailMainPanel.h"
#include "heroes/ItemDisplayBoosterUI.h"
#include "heroes/TutorialEvent.h"
#include "heroes/TutorialObject.h"

namespace equip_test {
namespace {

// Three separate paths are driven from the outside here: detail requests raised on the event bus
// and answered by one of three panels, bonus rows turned into text and a lock by a single line
// widget, and the marker that the equipment grid puts on its first cell. Items and stacks come
// from the inherited fixture, so a stack handed to a widget is the same object the inventory
// holds. The router must exist before a request is raised, and the tutorial step must be set
// before the grid is built.
class ItemDetailRouterTest : public EquipmentTest {
protected:
    template <class T>
    T& panel(const std::string& name) {
        // Built inactive, so a panel found active later was opened by a request.
        engine::SceneObject& o = engine::SceneObject::create(name, false);
        auto& p = o.addComponent<T>();
        p.container = &o.addComponent<UIElement>();
        p.nameItemText = &engine::SceneObject::create("Name", o.transform()).addComponent<engine::Text>();
        return p;
    }
};

TEST_F(ItemDetailRouterTest, RequestsGoToThePanelOfTheItemsCategoryElseToADefault) {
    auto& equipment = panel<EquipmentItemDetailPanel>("EquipmentPanel");
    auto& stacks = panel<BaseItemDetailPanel>("StackPanel");
    auto& bare = panel<AbstractItemDetailPanel>("BarePanel");
    auto& router = engine::SceneObject::create("Router").addComponent<ItemDetailMainPanel>();
    // Only the sword's category has an entry. The two defaults split the rest: one takes stacks of
    // an unlisted category, the other takes requests that carry an item but no stack.
    router.panels.push_back({item("IronSword").categoryItem, &equipment});
    router.defaultSlotPanel = &stacks;
    router.defaultAbstractPanel = &bare;

    auto sword = give("IronSword");
    engine::EventBus::Raise(ShowItemDetailEvent{sword, nullptr});
    EXPECT_TRUE(equipment.sceneObject().activeSelf());
    EXPECT_EQ(equipment.MainSlot, sword);
    EXPECT_EQ(text(equipment.nameItemText), "Iron Sword");
    EXPECT_FALSE(stacks.sceneObject().activeSelf());

    auto coins = inventory().slots.front();
    engine::EventBus::Raise(ShowItemDetailEvent{coins, nullptr});
    EXPECT_TRUE(stacks.sceneObject().activeSelf());
    EXPECT_EQ(stacks.MainSlot, coins);

    // With no stack in the event there is no MainSlot to compare, so the name label is what shows
    // that the item arrived.
    engine::EventBus::Raise(ShowItemDetailEvent{nullptr, coins->GetItem()});
    EXPECT_TRUE(bare.sceneObject().activeSelf());
    EXPECT_EQ(text(bare.nameItemText), "Coin");
}

TEST_F(ItemDetailRouterTest, BonusLinesReadAsPlayersExpect) {
    engine::SceneObject& o = engine::SceneObject::create("Line");
    auto& line = o.addComponent<ItemDisplayBoosterUI>();
    line.descriptionText = &engine::SceneObject::create("Text", o.transform()).addComponent<engine::Text>();
    line.abilityLabel = &engine::SceneObject::create("Ability", o.transform()).addComponent<engine::Text>();
    line.lockIcon = &engine::SceneObject::create("Lock", o.transform());
    const auto& rows = item("IronSword").rankBoosterConfig;  // Critical +0.05 at rank 1; main bonus x1.2 at rank 2
    auto stack = give("IronSword", 1);
    struct Case {
        // A null ability text means the label is not checked for that row.
        const RankBoosterConfig* row;
        const char* description;
        const char* ability;
        bool locked;
    } cases[] = {
        {&rows[0], "+5% Critical", nullptr, true},  // unlocked above rank 1
        {&rows[1], "+20% ", "+20%  equipment base stat(Attack)", true},
    };
    for (const Case& c : cases) {
        auto info = std::make_shared<BoosterInfo>();
        info->config = c.row->boosters;
        info->baseModifier = c.row->baseModifier;
        info->baseEquipmentBooster = c.row->baseEquipmentBooster;
        info->rank = c.row->rank;
        // The lock compares the row's rank with this stack's rank, so the info needs the stack as
        // well as the row.
        info->mainSlot = stack;
        line.setData(info);
        EXPECT_EQ(text(line.descriptionText), c.description);
        if (c.ability) {
            EXPECT_EQ(text(line.abilityLabel), c.ability);
        }
        EXPECT_EQ(line.lockIcon->activeSelf(), c.locked) << c.description;
    }
    // The line still holds the second case, whose row rank is 2, and its info shares this stack.
    // Setting the same data again is what redraws the lock after the rank changes.
    stack->dataExtend->Rank(2);
    line.setData(line.Data());
    EXPECT_TRUE(line.lockIcon->activeSelf());  // rank 2 is still at most the row's rank
    stack->dataExtend->Rank(3);
    line.setData(line.Data());
    EXPECT_FALSE(line.lockIcon->activeSelf());
}

TEST_F(ItemDetailRouterTest, TheFirstCellGetsATutorialMarkerThatChecksItselfAgain) {
    TrovekUtility::TutorialKey("Equipment");
    TrovekUtility::TutorialStep(1);
    BusLog<TutorialEvent> shown;
    // Listening starts before the grid exists, so an event raised while the cells are built would
    // be caught too.
    shown.listen();
    give("IronSword");
    grid();
    step();
    step();
    InventorySlotUI* first = grid().Items().front();
    auto* marker = first->getComponent<TutorialObject>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->key, "Equipment");
    EXPECT_EQ(marker->step, 2);
    EXPECT_EQ(marker->tutorialObject.get(), &first->sceneObject());
    EXPECT_TRUE(shown.events.empty());
    // The marker waits for step 2 and the tutorial stood at 1. Setting the step is enough to raise
    // the event; no frame has to pass.
    TrovekUtility::TutorialStep(2);
    ASSERT_EQ(shown.events.size(), 1u);
    EXPECT_TRUE(shown.events[0].isShow);
}

}  // namespace
}  // namespace equip_test
