// The booted home screen drawn into a draw list: what a player reads on it is in the frame's
// text list, what the screen hides is not.

#include <gtest/gtest.h>

#include "engine/core/EventBus.h"
#include "engine/render/DrawList.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Screen.h"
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
    // Home as a player sees it past the first launch and the tutorial.
    void bootHome() {
        engine::SaveStore::current().save(Ixel::Orvo::TransitionLoading::FirstGameKey, false);
        engine::SaveStore::current().save("TutorialKey", std::string("Done"));
        ASSERT_TRUE(HomeSceneLoader::Boot());
        stepSeconds(6.5f);
        ASSERT_TRUE(HomeScene::InstanceRaw());
    }
    engine::UIDrawer drawer;
    engine::DrawList list;
};

TEST_F(HomeDrawTest, TheHomeScreenShowsItsPlayButtonAndCounters) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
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

// The window shows the game's screen at half its size: a placeholder's label under 20 game
// pixels is smaller than 10 on the player's screen. Home draws its own background first.
TEST_F(HomeDrawTest, TheHomeScreenSitsOnItsBackgroundAndItsLabelsReadAtHalfScale) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    drawn();
    const engine::PlaceholderLook& background = engine::PlaceholderArt::sprite("HomeBackground");
    ASSERT_TRUE(background.described);
    bool covered = false;
    int labels = 0;
    for (const engine::DrawCommand& c : list.commands()) {
        if (c.kind == engine::DrawCommand::Kind::Text && c.label) {
            ++labels;
            EXPECT_GE(c.fontSize, 20.0f) << "\"" << list.strings()[c.text] << "\" is too small to read";
        }
        if (covered || c.kind != engine::DrawCommand::Kind::Shape || !(c.color == background.color)) continue;
        const engine::Rect r = engine::DrawList::boundsOf(c.quad);
        covered = r.xMin() <= 0 && r.yMin() <= 0 && r.xMax() >= static_cast<float>(engine::Screen::width()) &&
                  r.yMax() >= static_cast<float>(engine::Screen::height());
    }
    EXPECT_TRUE(covered) << "no background under the home screen";
    EXPECT_GT(labels, 0) << "the energy icon's label";
}

}  // namespace
}  // namespace hud_test
