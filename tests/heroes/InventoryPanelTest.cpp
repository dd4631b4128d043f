// The equipment grid: what it lists and in which order, the hero preview and the stat-change
// popup after an equip or a swap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "data/GameDatabase.h"
#include "engine/assets/AssetDatabase.h"
#include "framework/StringUtils.h"
#include "heroes/EquipmentRules.h"
#include "heroes/EquipmentTest.h"

namespace equip_test {
namespace {

class InventoryPanelTest : public EquipmentTest {
protected:
    // The grid after its first frames (the tab is chosen one frame after enabling).
    InventoryPanel& ready() {
        InventoryPanel& panel = grid();
        step();
        step();
        return panel;
    }
    // A sword whose main bonus equals IronSword's and that adds a MaxHP bonus from rank 0.
    CharacterEquipmentItem& bladeWithHealth() {
        auto& blade = engine::AssetDatabase::current().create<CharacterEquipmentItem>("TestBlade");
        blade.ID = "TestBlade";
        blade.categoryItem = item("IronSword").categoryItem;
        blade.categorySlot = &category("MainWeapon");
        blade.weightInventory = 1;
        RankBoosterConfig health;
        health.rank = -1;
        health.boosters.booster.StatID = "MaxHP";
        health.boosters.booster._modifer.value = std::make_shared<ProgressValue>(0.05, nullptr);
        health.boosters.booster._modifer.statModType = StatModType::PercentAdd;
        blade.rankBoosterConfig.push_back(health);
        GameDatabase::Instance()->items.emplace_back(&blade);
        return blade;
    }
    std::vector<std::string> popupLines() {
        std::vector<std::string> out;
        BoxModifyStatUI* box = grid().lastModifyBox.get();
        if (!box) return {"<no popup>"};
        for (StatModifyItemUI* line : box->GetItemsActive())
            out.push_back(line->Data()->stat->ID + " " + EquipmentRules::NumberText(line->Data()->changeValue));
        return out;
    }
    double heroStat(const std::string& stat, int level) {
        for (const auto& s : engine::AssetDatabase::current().find<CharacterItem>("Knight")->stats)
            if (s->StatID == stat) return s->GetValueAtLevel(level);
        return 0;
    }
};

TEST_F(InventoryPanelTest, TheAllItemsTabListsEquipmentWornFirstThenByRankSGradeSubRankAndId) {
    give("IronSword");
    give("SteelAxe", 1, 0, 1, true);
    give("DragonBlade", 3, 0);
    give("TitanPlate", 3, 1);
    give("CopperRing", 3, 2);
    give("LeatherVest");
    ready();
    // Coin and Energy (stacks with data, not equipment) are never listed.
    EXPECT_EQ(gridShows(), (std::vector<std::string>{"SteelAxe 1.0", "TitanPlate 3.1", "DragonBlade 3.0",
                                                     "CopperRing 3.2", "IronSword 0.0", "LeatherVest 0.0"}));
    grid().ChooseCategory(2);  // the armour tab
    EXPECT_EQ(gridShows(), (std::vector<std::string>{"TitanPlate 3.1", "LeatherVest 0.0", "-", "-", "-"}));
    EXPECT_EQ(grid().TabIndex, 2);
}

TEST_F(InventoryPanelTest, InventoryChangesReloadTheGridAndEmptyCategoriesShowHints) {
    give("IronSword", 0, 0, 1, true);
    auto vest = give("LeatherVest");
    grid().listEquipmentSlot.emplace_back(&slotWidget("SlotArmor"));
    grid().listEquipmentSlot.emplace_back(&slotWidget("MainWeapon"));
    ready();
    EXPECT_EQ(gridShows(), (std::vector<std::string>{"IronSword 0.0", "LeatherVest 0.0", "-", "-", "-"}));
    // Nothing is worn as armour: the vest's cell hints at it, the sword's does not.
    EXPECT_FALSE(grid().Items()[0]->objNotice->activeSelf());
    EXPECT_TRUE(grid().Items()[1]->objNotice->activeSelf());
    give("ChainMail", 1);
    EXPECT_EQ(gridShows()[1], "ChainMail 1.0");
}

TEST_F(InventoryPanelTest, ThePreviewAddsTheWornBonusesToTheHeroInUse) {
    give("IronSword", 0, 0, 1, true);  // main bonus: Attack +10 at level 1
    InventoryPanel& panel = ready();
    const double attack = heroStat("Attack", 1) + 10;
    EXPECT_EQ(text(panel.statAttack), StringUtils::convertMoneyAndAddText(static_cast<std::int64_t>(attack)));
    EXPECT_EQ(text(panel.statArmor),
              StringUtils::convertMoneyAndAddText(static_cast<std::int64_t>(heroStat("MaxHP", 1))));

    // The saved level counts; a hero without a saved record is previewed at level 0.
    record().characterInventory[0].levelCharacter = 5;
    panel.UpdateStat();
    EXPECT_DOUBLE_EQ(panel.tempAttack, heroStat("Attack", 5) + 10);
    ASSERT_NE(heroStat("Attack", 5), heroStat("Attack", 0));
    record().characterInventory.clear();
    panel.UpdateStat();
    EXPECT_DOUBLE_EQ(panel.tempAttack, heroStat("Attack", 0) + 10);
    stepSeconds(1.2f);
    EXPECT_EQ(text(panel.statAttack),
              StringUtils::convertMoneyAndAddText(static_cast<std::int64_t>(std::trunc(heroStat("Attack", 0) + 10))));
}

TEST_F(InventoryPanelTest, ASwapPopupListsOnlyTheStatsThatChanged) {
    bladeWithHealth();
    give("IronSword", 0, 0, 1, true);
    auto blade = give("TestBlade", 0, 0, 1, false);
    slotWidget("MainWeapon");
    ready();
    show(blade).Equip();
    step();
    // Attack: -10 + 10 = 0, so no line; MaxHP +0.05.
    EXPECT_EQ(popupLines(), std::vector<std::string>{"MaxHP 0.05"});
}

TEST_F(InventoryPanelTest, ASwapThatChangesNothingStillShowsAnEmptyPopup) {
    give("IronSword", 0, 0, 1, true);
    auto twin = give("IronSword");
    slotWidget("MainWeapon");
    ready();
    show(twin).Equip();
    step();
    EXPECT_EQ(popupLines(), std::vector<std::string>{});
}

TEST_F(InventoryPanelTest, AChangeRestartsOnlyTheCountOfTheStatThatChanged) {
    give("IronSword", 0, 0, 1, true);
    auto axe = give("SteelAxe", -1);
    auto vest = give("LeatherVest");
    slotWidget("MainWeapon");
    slotWidget("SlotArmor");
    InventoryPanel& panel = ready();
    const std::string healthBefore = text(panel.statArmor);
    show(axe).Equip();
    stepSeconds(0.5f);
    ASSERT_TRUE(panel.tweenAttack);
    engine::Tween* attackCount = panel.tweenAttack.get();
    show(vest).Equip();
    step();
    EXPECT_TRUE(panel.tweenArmor);
    EXPECT_EQ(panel.tweenAttack.get(), attackCount);  // still counting, not restarted
    stepSeconds(1.2f);
    EXPECT_FALSE(panel.tweenAttack);
    EXPECT_FALSE(panel.tweenArmor);
    EXPECT_EQ(text(panel.statAttack), StringUtils::convertMoneyAndAddText(static_cast<std::int64_t>(panel.tempAttack)));
    EXPECT_NE(text(panel.statArmor), healthBefore);
}

// With columns the cells fill rows of that many; unscrolled, the list's range covers whole
// rows, and a scroll puts the cells it keeps and the ones it brings back in their places.
TEST_F(InventoryPanelTest, AGridListFillsRowsAndKeepsTheirPlacesWhenScrolled) {
    engine::SceneObject& root = engine::SceneObject::create("Grid", false);
    root.addComponent<engine::RectTransform>().sizeDelta({400, 300});
    auto& list = root.addComponent<BaseInventory>();
    list.columns = 3;
    list.cellExtent = 100;
    list.cellSpacing = 20;
    engine::SceneObject& content = engine::SceneObject::create("Content", root.transform());
    list.content = &content.addComponent<engine::RectTransform>();
    list.itemFactory = [](engine::Transform& parent) -> engine::ListItemView& {
        engine::SceneObject& cell = engine::SceneObject::create("Cell", parent);
        cell.addComponent<engine::RectTransform>();
        return cell.addComponent<InventorySlotUI>();
    };
    root.setActive(true);
    std::vector<std::shared_ptr<SlotInventory>> stacks;
    for (int i = 0; i < 20; ++i) stacks.push_back(BaseInventory::EmptySlot());
    list.setData(stacks);
    auto expectPlaced = [&](const char* when, bool wholeRows) {
        SCOPED_TRACE(when);
        std::set<int> rows;
        for (InventorySlotUI* cell : list.Items()) {
            auto* r = cell->getComponent<engine::RectTransform>();
            const int i = cell->index();
            EXPECT_EQ(r->size(), engine::Vector2(100, 100)) << i;
            EXPECT_EQ(r->anchoredPosition(), engine::Vector2(static_cast<float>(i % 3 - 1) * 120, -120.0f * (i / 3))) << i;
            rows.insert(i / 3);
        }
        // Each row the range touches is shown whole.
        if (!wholeRows) return;
        for (int row : rows)
            for (int i = row * 3; i < std::min(20, row * 3 + 3); ++i) EXPECT_TRUE(list.viewAt(i)) << "cell " << i;
    };
    expectPlaced("at the top", true);
    EXPECT_EQ(list.viewAt(0)->index(), 0);
    EXPECT_EQ(list.content->size().y, 7 * 120 - 20) << "seven rows";
    // Dragged three rows down, as a scroll view moves the content; placed by the frame's end.
    list.content->anchoredPosition({0, 360});
    step();
    expectPlaced("scrolled", false);
    EXPECT_FALSE(list.viewAt(0)) << "the top rows are out of the range";
}

}  // namespace
}  // namespace equip_test
