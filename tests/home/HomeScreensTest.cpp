// The home scene opens its screens: the menu tabs show the equipment, shop and hero pages,
// which hold copies of their screen templates working on the live record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "data/CharacterInstanceSave.h"
#include "data/inventory/ItemInstance.h"
#include "data/inventory/ItemPackage.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/EventBus.h"
#include "engine/render/DrawList.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIDrawer.h"
#include "framework/ui/VeltGroupTabUI.h"
#include "heroes/CategoryPanel.h"
#include "heroes/CharacterInfoPanel.h"
#include "heroes/CharacterSelectItemUI.h"
#include "heroes/DetailCharacter.h"
#include "heroes/EquipmentItemDetailPanel.h"
#include "heroes/EquipmentRules.h"
#include "heroes/EquipmentSlot.h"
#include "heroes/HeroRecords.h"
#include "heroes/InventoryCategoryUI.h"
#include "heroes/InventoryPanel.h"
#include "heroes/InventorySlotUI.h"
#include "heroes/ItemTreasure.h"
#include "heroes/OpenTreasurePanel.h"
#include "heroes/PanelAscend.h"
#include "heroes/PanelCombine.h"
#include "heroes/PanelSelectCharacter.h"
#include "heroes/SkillAscendItem.h"
#include "home/ButtonBossDungeon.h"
#include "home/ButtonBuy.h"
#include "home/FreeItem.h"
#include "home/GlobalHUD.h"
#include "home/HomeScene.h"
#include "home/HudTest.h"
#include "home/ItemShop.h"
#include "home/NotificationElement.h"

namespace hud_test {
namespace {

engine::Rect screenRect(const engine::RectTransform& rect) { return engine::RectTransformUtility::screenRect(rect); }

class HomeScreensTest : public HudTest {
protected:
    engine::SceneObject& root() { return HomeScene::InstanceRaw()->transform().parent()->sceneObject(); }
    engine::SceneObject& page(const char* path) { return root().transform().find(path)->sceneObject(); }
    // What a player reads on the screen this frame.
    const engine::DrawList& drawn() {
        list.clear();
        drawer.draw(world(), list);
        return list;
    }
    engine::Transform& heroScreens() { return *page("Pages/Hero").transform().find("HeroScreens"); }
    void showPage(int tab) {
        VeltGroupTabUI* menu = HomeScene::InstanceRaw()->menuTab.get();
        ASSERT_NE(menu, nullptr);
        menu->changeTab(tab, true, true);
        stepSeconds(0.5f);
    }
    engine::UIDrawer drawer;
    engine::DrawList list;
    int heroLevel() {
        for (const auto& hero : record().characterInventory)
            if (hero.characterID == record().selectCharacter) return hero.levelCharacter;
        return -1;
    }
};

TEST_F(HomeScreensTest, TheMenuTabsOpenTheEquipmentShopAndHeroScreens) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    VeltGroupTabUI* menu = HomeScene::InstanceRaw()->menuTab.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->currentTab, 2) << "home shows first";
    EXPECT_TRUE(page("Main").activeInHierarchy()) << "home stays under every page";
    EXPECT_FALSE(page("Pages/Hero").activeSelf());
    EXPECT_FALSE(page("Pages/Shop").activeSelf());
    ASSERT_TRUE(page("Pages/Hero").transform().find("HeroScreens"));
    ASSERT_TRUE(page("Pages/Shop").transform().find("Shop"));

    menu->changeTab(3, true, true);
    stepSeconds(0.5f);
    EXPECT_TRUE(page("Pages/Hero").activeInHierarchy());
    EXPECT_FALSE(page("Pages/Shop").activeSelf());
    // Upgrading from the hero page pays and levels the hero in use.
    auto* detail = page("Pages/Hero").getComponentInChildren<DetailCharacter>(true);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->btnUpgrade);
    inventory().SetQuantity(&item("Coin"), 100000);
    const int level = heroLevel();
    detail->btnUpgrade->onClick.invoke();
    EXPECT_EQ(heroLevel(), level + 1);
    EXPECT_LT(inventory().GetQuantity(&item("Coin")), 100000);
    EXPECT_TRUE(page("Pages/Hero").getComponentInChildren<PanelSelectCharacter>(true));

    menu->changeTab(1, true, true);
    stepSeconds(0.5f);
    EXPECT_TRUE(page("Pages/Shop").activeInHierarchy());
    EXPECT_FALSE(page("Pages/Hero").activeSelf());
    EXPECT_FALSE(page("Pages/Shop").getComponentsInChildren<ItemShop>(true).empty());

    // The equipment page: the grid lists what the player holds, the detail upgrades its slot.
    menu->changeTab(0, true, true);
    stepSeconds(0.5f);
    EXPECT_TRUE(page("Pages/Equipment").activeInHierarchy());
    EXPECT_FALSE(page("Pages/Shop").activeSelf());
    auto* grid = page("Pages/Equipment").getComponentInChildren<InventoryPanel>(true);
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(page("Pages/Equipment").getComponentInChildren<PanelCombine>(true));
    auto* equipmentDetail = page("Pages/Equipment").getComponentInChildren<EquipmentItemDetailPanel>(true);
    ASSERT_NE(equipmentDetail, nullptr);
    ItemInstance worn;
    worn.isEquip = true;  // the upgrade is sold on the worn item
    inventory().AddItem(&item("IronSword"), 1, &worn);
    inventory().SetQuantity(&item("UpgradeScroll"), 1000);
    std::shared_ptr<SlotInventory> sword;
    for (const auto& stack : inventory().slots)
        if (stack && stack->item == "IronSword") sword = stack;
    ASSERT_TRUE(sword);
    equipmentDetail->sceneObject().setActive(true);
    equipmentDetail->SetData(sword);
    stepSeconds(0.1f);
    const int slotLevel = EquipmentRules::CategoryLevel(record(), "MainWeapon");
    ASSERT_TRUE(equipmentDetail->btnUpgrade);
    equipmentDetail->btnUpgrade->onClick.invoke();
    EXPECT_EQ(EquipmentRules::CategoryLevel(record(), "MainWeapon"), slotLevel + 1);

    menu->changeTab(2, true, true);
    stepSeconds(0.5f);
    EXPECT_TRUE(page("Main").activeInHierarchy());
    EXPECT_FALSE(page("Pages/Equipment").activeSelf());
}

// What a player reads on the shop, equipment and hero pages: every offer names what it sells,
// every tab and cell shows something, and the hero page's panels do not run into each other.
TEST_F(HomeScreensTest, TheShopEquipmentAndHeroPagesShowTheirWordsAndKeepTheirPanelsApart) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    VeltGroupTabUI* menu = HomeScene::InstanceRaw()->menuTab.get();
    ASSERT_NE(menu, nullptr);

    menu->changeTab(1, true, true);
    stepSeconds(0.5f);
    std::map<std::string, std::string> offers;
    for (ItemShop* cell : page("Pages/Shop").getComponentsInChildren<ItemShop>()) {
        ASSERT_TRUE(cell->des) << cell->sceneObject().name();
        offers[cell->sceneObject().name()] = cell->des->text();
    }
    ASSERT_FALSE(offers.empty());
    for (const auto& [cell, text] : offers) EXPECT_FALSE(text.empty()) << cell << " shows its buttons only";
    EXPECT_EQ(offers["GoldChest"], "Gold Chest");
    EXPECT_EQ(offers["Coins"], "1000 Coin");  // an amount past one is said

    menu->changeTab(0, true, true);
    stepSeconds(0.5f);
    auto* grid = page("Pages/Equipment").getComponentInChildren<InventoryPanel>(true);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->categoryPanel);
    std::vector<std::string> tabs;
    for (InventoryCategoryUI* tab : grid->categoryPanel->GetItemsActive()) {
        const bool named = tab->nameTab && tab->nameTab->sceneObject().activeInHierarchy() &&
                           !tab->nameTab->text().empty();
        const bool pictured = tab->icon && tab->icon->sceneObject().activeInHierarchy() && tab->icon->sprite();
        EXPECT_TRUE(named || pictured) << "tab " << tabs.size() << " shows nothing";
        tabs.push_back(named ? tab->nameTab->text() : tab->icon->sprite()->id());
    }
    EXPECT_EQ(tabs, (std::vector<std::string>{"All", "IconSlotWeapon", "IconSlotArmor", "IconSlotRing"}));
    // Padding cells show the empty look and no stale marks; a held item's cell shows its icon.
    const std::vector<InventorySlotUI*> cells = grid->Items();
    ASSERT_FALSE(cells.empty());
    for (InventorySlotUI* cell : cells) {
        ASSERT_TRUE(cell->Data && cell->Data->Empty()) << "a new player holds no equipment";
        EXPECT_FALSE(cell->equipped->activeInHierarchy());
        EXPECT_FALSE(cell->objNotice->activeInHierarchy());
        ASSERT_TRUE(cell->imgEmpty);
        EXPECT_TRUE(cell->imgEmpty->enabled());
    }
    inventory().AddItem(&item("IronSword"), 1);
    stepSeconds(0.1f);
    InventorySlotUI* sword = grid->Items().front();
    ASSERT_TRUE(sword->Data && sword->Data->item == "IronSword");
    EXPECT_TRUE(sword->icon->sceneObject().activeInHierarchy());
    EXPECT_EQ(sword->icon->sprite(), item("IronSword").Icon());
    EXPECT_FALSE(sword->imgEmpty->enabled());

    menu->changeTab(3, true, true);
    stepSeconds(0.5f);
    engine::SceneObject& hero = page("Pages/Hero");
    const char* panels[] = {"Roster", "Info", "Detail", "Ascend", "BoosterTrack"};
    std::vector<engine::Rect> rects;
    for (const char* name : panels) {
        engine::Transform* panel = hero.transform().find(std::string("HeroScreens/") + name);
        ASSERT_TRUE(panel) << name;
        rects.push_back(screenRect(*panel->sceneObject().getComponent<engine::RectTransform>()));
    }
    for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b)
            EXPECT_FALSE(rects[a].overlaps(rects[b])) << panels[a] << " runs into " << panels[b];
    // The booster track scrolls through more entries than it has room for: they are cut at its edge.
    auto* mask = hero.transform().find("HeroScreens/BoosterTrack")->sceneObject().getComponent<engine::Mask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->enabled());
}

// The row of feature buttons under the play button: a gap between neighbours, each word
// inside its button.
TEST_F(HomeScreensTest, TheFeatureButtonsStandApartAndTheirWordsFit) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    engine::Transform& features = *page("Main").transform().find("Features");
    std::vector<engine::Rect> buttons;
    for (int i = 0; i < features.childCount(); ++i) {
        engine::Transform& button = features.child(i);
        const engine::Rect r = screenRect(*button.sceneObject().getComponent<engine::RectTransform>());
        // A finger's gap between neighbours.
        const engine::Rect widened(r.x - 5, r.y, r.width + 10, r.height);
        for (const engine::Rect& other : buttons) EXPECT_FALSE(widened.overlaps(other)) << button.sceneObject().name();
        buttons.push_back(r);
        // The window's font runs about three fifths of its size a letter.
        for (engine::Text* label : button.sceneObject().getComponentsInChildren<engine::Text>())
            EXPECT_LE(0.6f * label->fontSize * static_cast<float>(label->text().size()), r.width)
                << "\"" << label->text() << "\" runs past its button";
    }
    EXPECT_EQ(buttons.size(), 7u);
}

// The hero page's info and ascend panels hold what they show: every picture and text of a
// panel lies inside it, its lines do not run into each other, the stat and rank rows stay
// inside their holders and every text has the width its words need.
TEST_F(HomeScreensTest, TheHeroInfoAndAscendPanelsHoldTheirLinesAndRows) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    VeltGroupTabUI* menu = HomeScene::InstanceRaw()->menuTab.get();
    ASSERT_NE(menu, nullptr);
    menu->changeTab(3, true, true);
    stepSeconds(0.5f);
    engine::Transform& screens = *page("Pages/Hero").transform().find("HeroScreens");
    auto rectOf = [](engine::Transform& t) { return screenRect(*t.sceneObject().getComponent<engine::RectTransform>()); };
    auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        const float slack = 0.5f;
        return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
               inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
    };
    const struct {
        const char* panel;
        const char* rows;
        size_t count;
    } panels[] = {{"Info", "Info/Stats/Rows", 6}, {"Ascend", "Ascend/Rows", 6}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.panel);
        engine::Transform& panel = *screens.find(p.panel);
        const engine::Rect bounds = rectOf(panel);
        for (engine::Graphic* g : panel.sceneObject().getComponentsInChildren<engine::Graphic>()) {
            const engine::Rect r = rectOf(g->transform());
            EXPECT_TRUE(inside(r, bounds)) << g->sceneObject().name() << " runs past its panel";
            auto* text = dynamic_cast<engine::Text*>(g);
            if (!text) continue;
            EXPECT_LE(text->preferredWidth(), r.width + 0.5f) << "\"" << text->text() << "\" is wider than its place";
        }
        std::vector<std::pair<std::string, engine::Rect>> lines;
        for (int i = 0; i < panel.childCount(); ++i)
            if (panel.child(i).sceneObject().activeSelf())
                lines.emplace_back(panel.child(i).sceneObject().name(), rectOf(panel.child(i)));
        for (size_t a = 0; a < lines.size(); ++a)
            for (size_t b = a + 1; b < lines.size(); ++b)
                EXPECT_FALSE(lines[a].second.overlaps(lines[b].second)) << lines[a].first << " runs into " << lines[b].first;
        engine::Transform& rows = *screens.find(p.rows);
        // The stat rows sit in the stats line, the rank rows are a line of their own.
        const engine::Rect holder = rectOf(rows.parent() == &panel ? rows : *rows.parent());
        size_t shown = 0;
        for (int i = 0; i < rows.childCount(); ++i) {
            if (!rows.child(i).sceneObject().activeSelf()) continue;
            ++shown;
            EXPECT_TRUE(inside(rectOf(rows.child(i)), holder)) << "row " << i << " runs past its holder";
        }
        EXPECT_EQ(shown, p.count);
    }
}

// The equipment grid fills rows across its width, as an inventory does, cells apart and inside
// the grid; past a row's worth the next row starts under the first cell.
TEST_F(HomeScreensTest, TheEquipmentGridFillsRowsAcrossItsWidth) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    VeltGroupTabUI* menu = HomeScene::InstanceRaw()->menuTab.get();
    ASSERT_NE(menu, nullptr);
    menu->changeTab(0, true, true);
    stepSeconds(0.5f);
    auto* grid = page("Pages/Equipment").getComponentInChildren<InventoryPanel>(true);
    ASSERT_NE(grid, nullptr);
    ASSERT_GT(grid->columns, 1);
    for (int i = 0; i < 8; ++i) inventory().AddItem(&item("IronSword"), 1);
    stepSeconds(0.1f);
    const std::vector<InventorySlotUI*> cells = grid->Items();
    ASSERT_GT(static_cast<int>(cells.size()), grid->columns) << "more than a row's worth";
    const engine::Rect area = screenRect(*grid->getComponent<engine::RectTransform>());
    std::vector<engine::Rect> rects;
    std::set<float> lefts, tops;
    for (InventorySlotUI* cell : cells) {
        const engine::Rect r = screenRect(*cell->getComponent<engine::RectTransform>());
        EXPECT_GE(r.xMin(), area.xMin()) << "cell " << cell->index();
        EXPECT_LE(r.xMax(), area.xMax()) << "cell " << cell->index();
        for (const engine::Rect& other : rects) EXPECT_FALSE(r.overlaps(other)) << "cell " << cell->index();
        rects.push_back(r);
        lefts.insert(std::round(r.xMin()));
        tops.insert(std::round(r.yMax()));
    }
    EXPECT_EQ(static_cast<int>(lefts.size()), grid->columns);
    EXPECT_EQ(tops.size(), (cells.size() + grid->columns - 1) / grid->columns);
    const engine::Rect first = rects.front(), below = rects[static_cast<size_t>(grid->columns)];
    EXPECT_FLOAT_EQ(below.xMin(), first.xMin());
    EXPECT_LT(below.yMax(), first.yMin()) << "the second row lies under the first";
    EXPECT_GT(rects[1].xMin(), first.xMax()) << "a row runs left to right";
}

// Every star of the hero page is a picture, lit for each rank the hero has; the level reads
// once against its cap; each rank row says what it gives; the detail screen names the hero it
// levels, and follows another choice; the ascend button says what it does and in what coin.
TEST_F(HomeScreensTest, TheHeroPageShowsItsStarsLevelsNamesAndPricesInWords) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    ASSERT_NO_FATAL_FAILURE(showPage(3));
    engine::Transform& screens = heroScreens();
    auto& info = *screens.find("Info")->sceneObject().getComponent<CharacterInfoPanel>();
    auto& ascend = *screens.find("Ascend")->sceneObject().getComponent<PanelAscend>();
    auto& detail = *screens.find("Detail")->sceneObject().getComponent<DetailCharacter>();
    auto lit = [](const std::vector<engine::Ref<engine::Toggle>>& stars) {
        std::string out;
        for (const auto& ref : stars) {
            engine::Toggle* star = ref.get();
            if (!star) return std::string("missing star");
            auto* back = star->getComponent<engine::Image>();
            auto* on = dynamic_cast<engine::Image*>(star->graphic.get());
            if (!back || !back->sprite() || !on || !on->sprite()) return std::string("a star without a picture");
            out += on->enabled() && on->sceneObject().activeInHierarchy() ? '*' : '.';
        }
        return out;
    };
    EXPECT_EQ(lit(info.stars), ".....");
    EXPECT_EQ(lit(ascend.stars), ".....");

    const engine::DrawList& frame = drawn();
    EXPECT_TRUE(frame.hasText("Lv.1/10"));
    EXPECT_FALSE(frame.hasText("Lv.1/10/10")) << "the level against its cap is said once";
    EXPECT_EQ(detail.levelCharacter->text(), "Level: 1");
    EXPECT_EQ(detail.nameCharacter->text(), "Knight");
    EXPECT_TRUE(frame.hasText("Level: 1") && frame.hasText("Knight"));
    // The Knight has no ability of its own: no bare square and empty line for one; each rank
    // row says the level cap it brings.
    EXPECT_FALSE(info.iconAbility->sceneObject().activeInHierarchy());
    std::vector<std::string> rows;
    for (SkillAscendItem* row : ascend.GetItemsActive()) rows.push_back(row->des->text());
    EXPECT_EQ(rows, (std::vector<std::string>{"Level cap 10", "Level cap 20", "Level cap 30", "Level cap 40",
                                              "Level cap 50", "Level cap 60"}));
    // Every image shown on the page is a picture, not a blank rectangle.
    for (engine::Image* image : screens.sceneObject().getComponentsInChildren<engine::Image>()) {
        if (!image->enabled() || !(image->color().a > 0.0f) || image->getComponent<engine::Mask>()) continue;
        EXPECT_TRUE(image->sprite()) << image->sceneObject().name() << " of "
                                     << image->transform().parent()->sceneObject().name() << " shows a blank";
    }

    // The ascend button: its word, the price as the design writes it, and the coin beside it.
    engine::Transform& button = *screens.find("Ascend/ButtonAscend");
    EXPECT_EQ(ascend.priceUpgrade->text(), "1000");
    const engine::Rect buttonRect = screenRect(*button.sceneObject().getComponent<engine::RectTransform>());
    bool word = false, coin = false;
    for (engine::Graphic* g : button.sceneObject().getComponentsInChildren<engine::Graphic>()) {
        if (g->transform().parent() != &button) continue;
        const engine::Rect r = screenRect(*g->rectTransform());
        EXPECT_TRUE(buttonRect.contains(r.center())) << g->sceneObject().name() << " sits off its button";
        if (auto* t = dynamic_cast<engine::Text*>(g)) word |= t->text() == "Ascend";
        if (auto* i = dynamic_cast<engine::Image*>(g)) coin |= i->sprite() && i->sprite() == item("Coin").Icon();
    }
    EXPECT_TRUE(word && coin);

    // Another hero chosen: the detail and ascend screens show it at once.
    for (CharacterSelectItemUI* cell :
         screens.find("Roster")->sceneObject().getComponent<PanelSelectCharacter>()->GetItemsActive())
        if (cell->Data()->characterID == "Ranger") cell->SelectCharacter();
    EXPECT_EQ(detail.nameCharacter->text(), "Ranger");
    EXPECT_EQ(detail.levelCharacter->text(), "Level: 0");
    EXPECT_EQ(ascend.countBluePrintText->text(), "0/20");
    EXPECT_EQ(info.levelCharacter->text(), "Lv.0/10");

    // The Knight ascended: its first star lights on both panels.
    for (CharacterSelectItemUI* cell :
         screens.find("Roster")->sceneObject().getComponent<PanelSelectCharacter>()->GetItemsActive())
        if (cell->Data()->characterID == "Knight") cell->SelectCharacter();
    inventory().AddItem(&item("BluePrintKnight"), 20);
    inventory().SetQuantity(&item("Coin"), 1000);
    ascend.Upgrade();
    EXPECT_EQ(lit(info.stars), "*....");
    EXPECT_EQ(lit(ascend.stars), "*....");
    EXPECT_TRUE(drawn().hasText("Lv.1/20"));
}

// The info panel's level bar fills by the level out of 100 (the design's reading, not the level
// within the rank's cap): a sliver at level 1, a tenth at rank 0's cap of 10, drawn over its track.
TEST_F(HomeScreensTest, TheHeroLevelBarFillsByTheLevelOutOfAHundred) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    ASSERT_NO_FATAL_FAILURE(showPage(3));
    auto& info = *heroScreens().find("Info")->sceneObject().getComponent<CharacterInfoPanel>();
    ASSERT_TRUE(info.fillLimitLevel);
    CharacterInstanceSave* knight = nullptr;
    for (auto& hero : record().characterInventory)
        if (hero.characterID == "Knight") knight = &hero;
    ASSERT_TRUE(knight);
    const engine::Rect bar = screenRect(*info.fillLimitLevel->rectTransform());
    for (const int level : {1, HeroRecords::LimitLevel(0)}) {
        SCOPED_TRACE(level);
        knight->levelCharacter = level;
        info.UpdateView(false);
        const float expected = static_cast<float>(level) / 100.0f;
        EXPECT_FLOAT_EQ(info.fillLimitLevel->fillAmount(), expected);
        int fills = 0, tracks = 0;
        for (const engine::DrawCommand& c : drawn().commands()) {
            if (c.kind != engine::DrawCommand::Kind::Shape) continue;
            const engine::Rect r = engine::DrawList::boundsOf(c.quad);
            if (std::abs(r.x - bar.x) > 0.5f || std::abs(r.width - bar.width) > 0.5f || std::abs(r.y - bar.y) > 0.5f)
                continue;
            if (c.fill == engine::DrawFill::Full) {
                EXPECT_EQ(fills, 0) << "the track lies over the fill";
                ++tracks;
                continue;
            }
            ++fills;
            EXPECT_EQ(c.fill, engine::DrawFill::Horizontal);
            EXPECT_FLOAT_EQ(c.fillAmount, expected);
            EXPECT_FALSE(c.fillOrigin) << "the bar fills from the right";
        }
        EXPECT_EQ(fills, 1);
        EXPECT_EQ(tracks, 1) << "the bar has no track to show what it fills";
    }
    EXPECT_EQ(HeroRecords::LimitLevel(0), 10);
}

// Every button of the hero page does what it says when pressed: a tap on a roster cell
// chooses its hero, the cell's unlock and use buttons unlock and use it, the info panel's
// level button buys a level, the ascend button ascends.
TEST_F(HomeScreensTest, TheHeroPagesButtonsActWhenPressed) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    ASSERT_NO_FATAL_FAILURE(showPage(3));
    engine::Transform& screens = heroScreens();
    auto& roster = *screens.find("Roster")->sceneObject().getComponent<PanelSelectCharacter>();
    auto& info = *screens.find("Info")->sceneObject().getComponent<CharacterInfoPanel>();
    auto cell = [&](const std::string& id) -> CharacterSelectItemUI& {
        for (CharacterSelectItemUI* c : roster.GetItemsActive())
            if (c->Data()->characterID == id) return *c;
        throw std::runtime_error("no cell " + id);
    };
    auto press = [](engine::Component* on) {
        engine::Button* b = on ? on->getComponent<engine::Button>() : nullptr;
        ASSERT_TRUE(b) << "no button";
        ASSERT_TRUE(b->sceneObject().activeInHierarchy()) << b->sceneObject().name() << " is hidden";
        b->press();
    };
    auto chosen = [&] { return info.chooseCharacter->value(); };
    auto inUse = [&] { return info.selectCharacter->value(); };

    ASSERT_NO_FATAL_FAILURE(press(&cell("Ranger")));
    EXPECT_EQ(chosen(), "Ranger");
    inventory().AddItem(&item("BluePrintRanger"), 60);
    ASSERT_NO_FATAL_FAILURE(press(cell("Ranger").buttonUnlockNormal.get()));
    EXPECT_EQ(heroLevel(), 1) << "unlocked and in use";
    EXPECT_EQ(inUse(), "Ranger");

    ASSERT_NO_FATAL_FAILURE(press(&cell("Knight")));
    EXPECT_EQ(chosen(), "Knight");
    ASSERT_NO_FATAL_FAILURE(press(cell("Knight").btnSelect.get()));
    EXPECT_EQ(inUse(), "Knight");

    inventory().SetQuantity(&item("Coin"), 5000);
    ASSERT_NO_FATAL_FAILURE(press(info.btnUpgrade.get()));
    EXPECT_EQ(heroLevel(), 2);
    inventory().AddItem(&item("BluePrintKnight"), 20);
    ASSERT_NO_FATAL_FAILURE(press(screens.find("Ascend/ButtonAscend")->sceneObject().getComponent<engine::Button>()));
    EXPECT_TRUE(info.stars[0]->isOn()) << "the ascend button ascended";

    ASSERT_NO_FATAL_FAILURE(press(&cell("Ranger")));
    ASSERT_NO_FATAL_FAILURE(press(info.equip.get()));
    EXPECT_EQ(inUse(), "Ranger");
}

// On the equipment page a tap on a held item's cell opens its detail, and a tap on the slot
// widget it is worn in opens it again.
TEST_F(HomeScreensTest, TheEquipmentPagesCellsAndSlotsOpenTheirItem) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    ASSERT_NO_FATAL_FAILURE(showPage(0));
    auto* grid = page("Pages/Equipment").getComponentInChildren<InventoryPanel>(true);
    auto* detail = page("Pages/Equipment").getComponentInChildren<EquipmentItemDetailPanel>(true);
    ASSERT_TRUE(grid && detail && detail->container);
    auto shown = [&] { return detail->container->sceneObject().activeInHierarchy(); };
    inventory().AddItem(&item("IronSword"), 1);
    stepSeconds(0.1f);
    InventorySlotUI* sword = grid->Items().front();
    ASSERT_TRUE(sword->Data && sword->Data->item == "IronSword");
    engine::PointerEventData tap;
    grid->Items().back()->onPointerClick(tap);  // a padding cell: nothing to open
    EXPECT_FALSE(shown());
    sword->onPointerClick(tap);
    ASSERT_TRUE(shown()) << "the cell's tap opened nothing";
    ASSERT_TRUE(detail->btnEquipment);
    detail->btnEquipment->press();
    stepSeconds(0.1f);
    detail->container->close(true);
    EquipmentSlot* worn = nullptr;
    for (EquipmentSlot* slot : page("Pages/Equipment").getComponentsInChildren<EquipmentSlot>())
        if (slot->SlotInventory() && !slot->SlotInventory()->Empty()) worn = slot;
    ASSERT_TRUE(worn) << "the sword was not worn";
    ASSERT_TRUE(worn->getComponent<engine::Button>());
    worn->getComponent<engine::Button>()->press();
    EXPECT_TRUE(shown()) << "the slot's tap opened nothing";
}

// The free buttons say what they give, and their red dot sits in the button's top-right
// corner whatever width the shop's column gives them.
TEST_F(HomeScreensTest, TheShopsFreeButtonsSayWhatTheyGiveWithTheirDotInTheCorner) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    ASSERT_NO_FATAL_FAILURE(showPage(1));
    std::vector<FreeItem*> free = page("Pages/Shop").getComponentsInChildren<FreeItem>();
    ASSERT_EQ(free.size(), 2u);
    const engine::DrawList& frame = drawn();
    for (FreeItem* button : free) {
        SCOPED_TRACE(button->sceneObject().name());
        ASSERT_EQ(button->rewards.size(), 1u);
        const ItemWithQuantity& reward = button->rewards.front();
        engine::Transform& t = button->transform();
        auto* amount = t.find("Reward")->sceneObject().getComponent<engine::Text>();
        auto* icon = t.find("RewardIcon")->sceneObject().getComponent<engine::Image>();
        EXPECT_EQ(amount->text(), "+" + std::to_string(reward.quantity));
        EXPECT_TRUE(frame.hasText(amount->text()));
        EXPECT_EQ(icon->sprite(), reward.item->Icon());
        const engine::Rect b = screenRect(*t.sceneObject().getComponent<engine::RectTransform>());
        for (engine::Graphic* g : {static_cast<engine::Graphic*>(amount), static_cast<engine::Graphic*>(icon)})
            EXPECT_TRUE(b.contains(screenRect(*g->rectTransform()).center()));

        engine::SceneObject* dot = button->getComponent<NotificationElement>()->dot.get();
        ASSERT_TRUE(dot);
        const engine::Rect d = screenRect(*dot->getComponent<engine::RectTransform>());
        EXPECT_TRUE(d.xMin() >= b.xMin() && d.xMax() <= b.xMax() && d.yMin() >= b.yMin() && d.yMax() <= b.yMax())
            << "the dot leaves its button";
        EXPECT_LT(b.xMax() - d.xMax(), 16.0f) << "the dot is not at the right edge";
        EXPECT_LT(b.yMax() - d.yMax(), 16.0f) << "the dot is not at the top edge";
    }
}

// The shop's buy buttons hold their words: every line of every text fits its text's width in
// the window's font (so nothing wraps further), the texts lie inside their button, apart and on at
// most two lines, and the gold chest's video button keeps all of its words.
TEST_F(HomeScreensTest, TheShopsBuyButtonsHoldTheirWordsWithoutWrapping) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    ASSERT_NO_FATAL_FAILURE(showPage(1));
    const engine::DrawList& frame = drawn();
    int buttons = 0;
    for (engine::Button* button : page("Pages/Shop").getComponentsInChildren<engine::Button>()) {
        if (!button->getComponent<ButtonBuy>()) continue;
        ++buttons;
        const std::string name =
            button->transform().parent()->sceneObject().name() + "/" + button->sceneObject().name();
        SCOPED_TRACE(name);
        const engine::Rect b = screenRect(*button->getComponent<engine::RectTransform>());
        std::vector<engine::Rect> placed;
        float top = -1e9f, bottom = 1e9f, font = 0.0f;
        for (engine::Text* t : button->sceneObject().getComponentsInChildren<engine::Text>()) {
            if (t->text().empty()) continue;
            const engine::Rect r = screenRect(*t->rectTransform());
            top = std::max(top, r.center().y + t->preferredHeight() * 0.5f);
            bottom = std::min(bottom, r.center().y - t->preferredHeight() * 0.5f);
            font = std::max(font, t->fontSize);
            // The window's font runs about three fifths of its size a letter.
            std::string line;
            std::istringstream lines(t->plainText());
            while (std::getline(lines, line))
                EXPECT_LE(0.6f * t->fontSize * static_cast<float>(line.size()), r.width + 0.5f)
                    << "\"" << line << "\" wraps in its " << r.width << " pixels";
            EXPECT_LE(t->preferredHeight(), r.height + 0.5f) << "\"" << t->text() << "\" runs out of its height";
            EXPECT_TRUE(b.contains(r.center())) << "\"" << t->text() << "\" sits off its button";
            const engine::Rect used(r.center().x - t->preferredWidth() * 0.6f,
                                    r.center().y - t->preferredHeight() * 0.5f, t->preferredWidth() * 1.2f,
                                    t->preferredHeight());
            for (const engine::Rect& other : placed)
                EXPECT_FALSE(used.overlaps(other)) << "\"" << t->text() << "\" overlaps";
            placed.push_back(used);
        }
        // Words stacked past two lines crowd a button the height of a finger.
        if (font > 0.0f) {
            EXPECT_LE(top - bottom, 2.0f * 1.2f * font + 0.5f) << "the words stack up";
        }
    }
    EXPECT_GE(buttons, 6);
    std::string video;
    for (const std::string& text : frame.texts()) video += text + "|";
    for (const char* word : {"Free", "x1", "Available", "Attempts: 1"})
        EXPECT_NE(video.find(word), std::string::npos) << word << " is lost";
}

// The hero preview's numbers on the equipment page each carry the word saying what they are,
// on their line and to their left.
TEST_F(HomeScreensTest, TheEquipmentPagesNumbersSayWhatTheyAre) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    ASSERT_NO_FATAL_FAILURE(showPage(0));
    auto* grid = page("Pages/Equipment").getComponentInChildren<InventoryPanel>(true);
    ASSERT_NE(grid, nullptr);
    const engine::DrawList& frame = drawn();
    const struct {
        engine::Text* number;
        const char* word;
    } numbers[] = {{grid->txtLevelCharacter.get(), "Level"},
                   {grid->statAttack.get(), "Attack"},
                   {grid->statArmor.get(), "Max HP"}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.word);
        ASSERT_TRUE(n.number);
        EXPECT_FALSE(n.number->text().empty());
        engine::Transform* labelObject = n.number->transform().find("Label");
        ASSERT_TRUE(labelObject);
        auto* label = labelObject->sceneObject().getComponent<engine::Text>();
        EXPECT_EQ(label->text(), n.word);
        EXPECT_TRUE(frame.hasText(n.word));
        const engine::Rect value = screenRect(*n.number->rectTransform());
        const engine::Rect word = screenRect(*label->rectTransform());
        EXPECT_LE(word.xMax(), value.xMin()) << "the word runs into its number";
        EXPECT_FLOAT_EQ(word.center().y, value.center().y);
        EXPECT_LE(label->preferredWidth(), word.width);
    }
}

// The corner buttons of home (the daily shop, the endless offers) are each one shape with its
// words, nothing else drawn across them but the page under them.
TEST_F(HomeScreensTest, TheCornerButtonsAreOneShapeEach) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    ASSERT_NO_FATAL_FAILURE(showPage(2));
    const engine::DrawList& frame = drawn();
    for (const char* path : {"DailyShop/Icon", "EndlessTreasure/Icon"}) {
        SCOPED_TRACE(path);
        const engine::Rect b = screenRect(*page(path).getComponent<engine::RectTransform>());
        int shapes = 0;
        for (const engine::DrawCommand& c : frame.commands()) {
            if (c.kind != engine::DrawCommand::Kind::Shape) continue;
            const engine::Rect r = engine::DrawList::boundsOf(c.quad);
            // The page's backdrops lie wholly under the button.
            const bool under = r.xMin() <= b.xMin() && r.xMax() >= b.xMax() && r.yMin() <= b.yMin() &&
                               r.yMax() >= b.yMax() && r.width * r.height > b.width * b.height;
            if (!r.overlaps(b) || under) continue;
            ++shapes;
            EXPECT_FLOAT_EQ(r.x, b.x);
            EXPECT_FLOAT_EQ(r.y, b.y);
            EXPECT_FLOAT_EQ(r.width, b.width);
            EXPECT_FLOAT_EQ(r.height, b.height);
        }
        EXPECT_EQ(shapes, 1);
    }
}

// The boss duel button's number is the player's rank, and says so on its left.
TEST_F(HomeScreensTest, TheBossDuelButtonSaysItsNumberIsARank) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    ASSERT_NO_FATAL_FAILURE(showPage(2));
    auto* button = root().getComponentInChildren<ButtonBossDungeon>();
    ASSERT_TRUE(button && button->rank);
    engine::Text& number = *button->rank;
    ASSERT_FALSE(number.text().empty());
    engine::Transform* labelObject = number.transform().find("Label");
    ASSERT_TRUE(labelObject);
    auto& label = *labelObject->sceneObject().getComponent<engine::Text>();
    EXPECT_EQ(label.text(), "Rank");
    EXPECT_TRUE(drawn().hasText("Rank"));
    const engine::Rect value = screenRect(*number.rectTransform());
    const engine::Rect word = screenRect(*label.rectTransform());
    // The number is centred: the word ends before its widest text starts.
    EXPECT_LE(word.xMax(), value.center().x - number.preferredWidth() * 0.5f);
    EXPECT_FLOAT_EQ(word.center().y, value.center().y);
}

// The chest screen of the shop shows every drop of a many-drop opening in its own cell, with
// its icon, once revealed: views past the screen's own are copies of its first.
TEST_F(HomeScreensTest, TheChestScreenShowsEachDropInItsOwnPlace) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    ASSERT_NO_FATAL_FAILURE(showPage(1));
    auto* chest = page("Pages/Shop").getComponentInChildren<OpenTreasurePanel>();
    ASSERT_NE(chest, nullptr);
    const size_t own = chest->items.size();
    const auto* package = engine::AssetDatabase::current().find<ItemPackage>("ChestSuper");
    ASSERT_NE(package, nullptr);
    const int openings = static_cast<int>(own) + 2;
    engine::EventBus::Raise(OpenTreasureEvent{package, openings, {}, {}, {}});
    stepSeconds(OpenTreasurePanel::StartDelay + OpenTreasurePanel::RevealTime * static_cast<float>(openings) + 0.5f);
    const std::vector<ItemTreasure*> drops = chest->ActiveItems();
    ASSERT_EQ(drops.size(), chest->DataSource().size());
    ASSERT_GT(drops.size(), own);
    EXPECT_TRUE(chest->panelTouchToClose->sceneObject().activeInHierarchy()) << "the reveal did not finish";
    const engine::Rect screen(0, 0, 1080, 1920);
    std::vector<engine::Rect> places;
    for (ItemTreasure* drop : drops) {
        SCOPED_TRACE(places.size());
        ASSERT_TRUE(drop->iconItem && drop->container);
        EXPECT_TRUE(drop->Revealed());
        EXPECT_EQ(drop->iconItem->sprite(), drop->Data().item->Icon());
        EXPECT_TRUE(drop->iconItem->sprite()) << drop->Data().item->ID << " has no icon";
        const engine::Rect r = screenRect(*drop->container->getComponent<engine::RectTransform>());
        EXPECT_TRUE(screen.contains(r.center()));
        for (const engine::Rect& other : places) EXPECT_FALSE(r.overlaps(other)) << "drops lie on one another";
        places.push_back(r);
    }
}

// While the chest screen shows it covers home's corner buttons and the HUD's counters, for the
// eye (drawn after them) and for a finger (a press there lands on the chest screen).
TEST_F(HomeScreensTest, TheChestScreenLiesOverTheCornerButtonsAndTheHud) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    ASSERT_NO_FATAL_FAILURE(showPage(1));
    auto* chest = page("Pages/Shop").getComponentInChildren<OpenTreasurePanel>();
    ASSERT_TRUE(chest && chest->container);
    engine::EventBus::Raise(
        OpenTreasureEvent{engine::AssetDatabase::current().find<ItemPackage>("ChestNormal"), 1, {}, {}, {}});
    stepSeconds(OpenTreasurePanel::StartDelay + OpenTreasurePanel::RevealTime + 0.5f);
    ASSERT_TRUE(chest->panelTouchToClose->sceneObject().activeInHierarchy());
    auto* shownHud = world().findObjectOfType<GlobalHUD>();
    ASSERT_TRUE(shownHud);
    const engine::Transform& screen = chest->container->transform();
    const std::vector<std::string> texts = drawn().texts();
    const auto drawnAt = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) - texts.begin();
    };
    ASSERT_LT(drawnAt("Tap to close"), static_cast<long>(texts.size()));
    const struct {
        const char* name;
        engine::Transform* part;
    } covered[] = {{"daily shop", root().transform().find("DailyShop/Icon")},
                   {"endless offers", root().transform().find("EndlessTreasure/Icon")},
                   {"coins", shownHud->transform().find("Counters/CoinCounter")},
                   {"energy", shownHud->transform().find("Counters/EnergyCounter")}};
    for (const auto& c : covered) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.part);
        const engine::Vector2 at = screenRect(*c.part->sceneObject().getComponent<engine::RectTransform>()).center();
        engine::SceneObject* top = engine::EventSystem::current().objectAt(at);
        EXPECT_TRUE(top && top->transform().isChildOf(screen)) << (top ? top->name() : "nothing") << " is on top";
        for (engine::Text* word : c.part->sceneObject().getComponentsInChildren<engine::Text>())
            if (!word->text().empty()) {
                EXPECT_LT(drawnAt(word->text()), drawnAt("Tap to close")) << word->text();
            }
    }
}

// A drop shows its rarity by colour too: its frame is the rank's frame, and the rarity line
// under the title takes the rank's colour as each drop is revealed.
TEST_F(HomeScreensTest, AChestDropShowsItsRarityInItsFrameAndColour) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    ASSERT_NO_FATAL_FAILURE(showPage(1));
    auto* chest = page("Pages/Shop").getComponentInChildren<OpenTreasurePanel>();
    ASSERT_TRUE(chest && chest->rarity);
    OpenTreasureEvent opening;
    for (int rank = 0; rank < 5; ++rank) {
        ItemTreasureInfo drop;
        drop.item = &item("Coin");
        drop.rank = rank;
        drop.quantity = 10;
        opening.items.push_back(drop);
    }
    engine::EventBus::Raise(opening);
    stepSeconds(OpenTreasurePanel::StartDelay + 0.1f);
    std::set<uint32_t> frameColours, rarityColours;
    const auto rgba = [](const engine::Color& c) {
        const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
    };
    const std::vector<ItemTreasure*> drops = chest->ActiveItems();
    ASSERT_EQ(drops.size(), 5u);
    for (int rank = 0; rank < 5; ++rank) {
        SCOPED_TRACE(rank);
        EXPECT_EQ(chest->rarity->text(), OpenTreasurePanel::RarityName(rank));
        rarityColours.insert(rgba(chest->rarity->color()));
        ItemTreasure& drop = *drops[static_cast<size_t>(rank)];
        ASSERT_EQ(drop.frameRank.size(), 1u);
        engine::Image* frame = drop.frameRank.front()->Image();
        ASSERT_TRUE(frame && frame->sprite());
        EXPECT_EQ(frame->sprite()->name(), "RankFrame" + std::to_string(rank));
        frameColours.insert(rgba(engine::PlaceholderArt::sprite(frame->sprite()->name()).color));
        stepSeconds(OpenTreasurePanel::RevealTime);
    }
    EXPECT_EQ(frameColours.size(), 5u) << "two rarities share a frame colour";
    EXPECT_EQ(rarityColours.size(), 5u) << "two rarities share a text colour";
}

// A graphic without a rectangle is never drawn nor tapped: a whole page once showed nothing.
TEST_F(HomeScreensTest, EveryGraphicOfTheHomePagesHasARectangle) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    for (engine::Graphic* g : root().getComponentsInChildren<engine::Graphic>(true)) {
        if (g->rectTransform()) continue;
        std::string path;
        for (engine::Transform* t = &g->transform(); t; t = t->parent()) path = t->sceneObject().name() + "/" + path;
        ADD_FAILURE() << path << " has no rectangle";
    }
}

}  // namespace
}  // namespace hud_test
