// The booted home screen drawn into a draw list: what a player reads on it is in the frame's
// text list, what the screen hides is not.

#include <gtest/gtest.h>

#include "engine/core/EventBus.h"
#include "engine/render/DrawList.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawer.h"
#include "home/ClaimRewardEvent.h"
#include "home/HomeScene.h"
#include "home/HomeSceneLoader.h"
#include "home/HudTest.h"
#include "home/TransitionLoading.h"

namespace hud_test {
namespace {

class HomeDrawTest : public HudTest {
protected:
    std::string drawn() {
        list.clear();
        drawer.draw(world(), list);
        std::string all;
        for (const auto& t : list.texts()) all += "[" + t + "] ";
        return all;
    }
    engine::UIDrawer drawer;
    engine::DrawList list;
};

TEST_F(HomeDrawTest, TheHomeScreenShowsItsPlayButtonAndCounters) {
    engine::SaveStore::current().save(Ixel::Orvo::TransitionLoading::FirstGameKey, false);
    engine::SaveStore::current().save("TutorialKey", std::string("Done"));
    ASSERT_TRUE(HomeSceneLoader::Boot());
    stepSeconds(6.5f);
    ASSERT_TRUE(HomeScene::InstanceRaw());
    GlobalHUD* shownHud = world().findObjectOfType<GlobalHUD>();
    ASSERT_NE(shownHud, nullptr);
    hudObject = &shownHud->sceneObject();
    inventory().SetQuantity(&item("Coin"), 4321);
    step();

    std::string all = drawn();
    EXPECT_TRUE(list.hasText("Play")) << all;
    EXPECT_TRUE(list.hasText("Chapter 1: Forest Edge")) << all;
    const std::string energy = counter("Energy").quantityDisplay->plainText();
    EXPECT_TRUE(list.hasText(energy)) << "energy \"" << energy << "\": " << all;
    // The coin and gem counters show only while a reward flies into them.
    EXPECT_FALSE(list.hasText("4321")) << all;
    EXPECT_FALSE(list.hasText("Music")) << "the settings popup is closed: " << all;

    engine::EventBus::Raise(ClaimRewardEvent{{540, 960, 0}, ItemWithQuantity(&item("Coin"), 50)});
    step();
    all = drawn();
    EXPECT_TRUE(list.hasText(counter("Coin").quantityDisplay->plainText())) << all;
    EXPECT_TRUE(list.hasText("Play")) << all;
}

}  // namespace
}  // namespace hud_test
