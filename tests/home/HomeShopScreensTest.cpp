// The daily shop and the endless chain in the real home scene: their icons open them, and
// the home's next-step check opens the endless offers after a won battle.

#include <gtest/gtest.h>

#include "data/TrovekUtility.h"
#include "engine/core/Error.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "home/DailyShop.h"
#include "home/HomeScene.h"
#include "home/HomeSceneLoader.h"
#include "home/HudTest.h"
#include "home/TransitionLoading.h"

namespace hud_test {
namespace {

class HomeShopScreensTest : public HudTest {
protected:
    engine::SceneObject& homePart(const std::string& path) {
        engine::Transform* root = HomeScene::InstanceRaw()->transform().parent();
        engine::Transform* found = root->find(path);
        if (!found) throw engine::Error("no home part " + path);
        return found->sceneObject();
    }
};

TEST_F(HomeShopScreensTest, TheIconsAndTheNextStepCheckOpenTheScreens) {
    engine::SaveStore::current().save(Ixel::Orvo::TransitionLoading::FirstGameKey, false);
    ASSERT_TRUE(HomeSceneLoader::Boot());
    stepSeconds(6.5f);  // analytics never becomes ready here: the first wait is 5 s
    ASSERT_TRUE(HomeScene::InstanceRaw());

    EXPECT_FALSE(homePart("DailyShop/Panel").activeSelf());
    homePart("DailyShop/Icon").getComponent<engine::Button>()->onClick.invoke();
    EXPECT_TRUE(homePart("DailyShop/Panel").activeSelf());
    EXPECT_EQ(homePart("DailyShop/Panel").getComponent<DailyShop>()->shopInfoSave.size(), 6u);
    EXPECT_EQ(homePart("DailyShop/Panel/Refresh/Label").getComponent<engine::Text>()->text(), "Refresh(3)");

    EXPECT_FALSE(homePart("EndlessTreasure/Panel").activeSelf());
    TrovekUtility::TutorialKey(TrovekUtility::Constant::Tutorial::ChestLevel);
    TrovekUtility::TutorialStep(9);
    record().AddFeature(GAME_FEATURE::ENDLESS_SALE);
    record().WaittingIntroFeature.clear();
    TrovekUtility::IsWinGame(true);
    HomeScene::InstanceRaw()->CheckTutorial(true);
    EXPECT_TRUE(homePart("EndlessTreasure/Panel").activeSelf());
    homePart("EndlessTreasure/Panel/Close").getComponent<engine::Button>()->onClick.invoke();
    stepSeconds(1);
    EXPECT_FALSE(homePart("EndlessTreasure/Panel").activeSelf()) << "the check after closing does not reopen it";
}

}  // namespace
}  // namespace hud_test
