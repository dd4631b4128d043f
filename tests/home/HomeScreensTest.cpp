// The home scene opens its screens: the menu tabs show the equipment, shop and hero pages,
// which hold copies of their screen templates working on the live record.

#include <gtest/gtest.h>

#include "data/CharacterInstanceSave.h"
#include "data/inventory/ItemInstance.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/VeltGroupTabUI.h"
#include "heroes/DetailCharacter.h"
#include "heroes/EquipmentItemDetailPanel.h"
#include "heroes/EquipmentRules.h"
#include "heroes/InventoryPanel.h"
#include "heroes/PanelCombine.h"
#include "heroes/PanelSelectCharacter.h"
#include "home/HomeScene.h"
#include "home/HomeSceneLoader.h"
#include "home/HudTest.h"
#include "home/ItemShop.h"
#include "home/TransitionLoading.h"

namespace hud_test {
namespace {

class HomeScreensTest : public HudTest {
protected:
    void launch() {
        // Past the first launch, which goes straight into a battle.
        engine::SaveStore::current().save(Ixel::Orvo::TransitionLoading::FirstGameKey, false);
        // Past the equipment tutorial too, which opens the equipment page itself.
        engine::SaveStore::current().save("TutorialKey", std::string("Done"));
        ASSERT_TRUE(HomeSceneLoader::Boot());
        stepSeconds(6.5f);
        ASSERT_TRUE(HomeScene::InstanceRaw());
    }
    engine::SceneObject& root() { return HomeScene::InstanceRaw()->transform().parent()->sceneObject(); }
    engine::SceneObject& page(const char* path) { return root().transform().find(path)->sceneObject(); }
    int heroLevel() {
        for (const auto& hero : record().characterInventory)
            if (hero.characterID == record().selectCharacter) return hero.levelCharacter;
        return -1;
    }
};

TEST_F(HomeScreensTest, TheMenuTabsOpenTheEquipmentShopAndHeroScreens) {
    launch();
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

// A graphic without a rectangle is never drawn nor tapped: a whole page once showed nothing.
TEST_F(HomeScreensTest, EveryGraphicOfTheHomePagesHasARectangle) {
    launch();
    for (engine::Graphic* g : root().getComponentsInChildren<engine::Graphic>(true)) {
        if (g->rectTransform()) continue;
        std::string path;
        for (engine::Transform* t = &g->transform(); t; t = t->parent()) path = t->sceneObject().name() + "/" + path;
        ADD_FAILURE() << path << " has no rectangle";
    }
}

}  // namespace
}  // namespace hud_test
