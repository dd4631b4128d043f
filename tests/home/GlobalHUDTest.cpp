// The HUD: the fly-in of claimed rewards to their counters, the counter held through the
// flight, the fly-in that never lands, and the toasts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventBus.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticleAttractor.h"
#include "home/HudTest.h"
#include "home/ShowToastEvent.h"

namespace hud_test {
namespace {

class GlobalHUDTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        start();
        coins = &counter("Coin");
        group = coins->getComponent<engine::CanvasGroup>();
        coins->onItemAdded.add([this] { ++added; });
    }
    // Copies of a HUD template that are switched on, by the template's name.
    std::vector<engine::SceneObject*> shown(const std::string& name) {
        std::vector<engine::SceneObject*> out;
        engine::Transform& root = hudObject->transform();
        for (int i = 0; i < root.childCount(); ++i) {
            engine::SceneObject& child = root.child(i).sceneObject();
            if (child.name() == name && child.activeSelf()) out.push_back(&child);
        }
        return out;
    }
    std::string coinText() { return coins->quantityDisplay->text(); }
    void claimCoins(int amount) {
        raise("Free Reward", {{&item("Coin"), amount}}, "FreeReward");
        popup().Claim();
        stepSeconds(0.03f);
    }

    InventorySlotDisplay* coins = nullptr;
    engine::CanvasGroup* group = nullptr;
    int added = 0;
};

TEST_F(GlobalHUDTest, TheCounterHoldsThroughTheFlightAndCountsUpOnceFromZeroWhenItLands) {
    EXPECT_EQ(coinText(), "100");
    EXPECT_EQ(group->alpha, 0.0f);
    claimCoins(150);
    // Granted and saved; the fly-in is under way and the counter, now visible, holds.
    EXPECT_EQ(saved().Coin(), 250);
    ASSERT_EQ(shown("FlyIn").size(), 1u);
    EXPECT_TRUE(coins->stopListening());
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(coinText(), "100");
    inventory().AddItem(&item("Coin"), 10);
    EXPECT_EQ(coinText(), "100");

    // Five particles, pulled from 0.3 s of age, land at 0.8 s: one count-up.
    stepSeconds(0.7f);
    EXPECT_EQ(added, 0);
    stepSeconds(0.15f);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(coins->stopListening());
    EXPECT_LT(std::stoi(coinText()), 100);  // the first count-up starts from 0
    stepSeconds(0.6f);
    EXPECT_EQ(coinText(), "260");
    EXPECT_EQ(added, 1);
    EXPECT_EQ(group->alpha, 0.0f);
    // The copy goes after 3 s of game time; the counter follows the inventory again.
    stepSeconds(2.0f);
    EXPECT_TRUE(shown("FlyIn").empty());
    inventory().AddItem(&item("Coin"), 1);
    EXPECT_EQ(coinText(), "261");
}

TEST_F(GlobalHUDTest, AFlyInThatNeverLandsReleasesItsCounterWhenItsLifetimeEnds) {
    // The particles end (2 s) before their pull would: nothing ever lands.
    hud()._attractor->ps->getComponent<engine::UIParticleAttractor>()->duration = 5.0f;
    claimCoins(150);
    EXPECT_TRUE(coins->stopListening());
    stepSeconds(2.9f);
    EXPECT_TRUE(coins->stopListening());
    EXPECT_EQ(coinText(), "100");
    stepSeconds(0.2f);
    EXPECT_TRUE(shown("FlyIn").empty());
    EXPECT_FALSE(coins->stopListening());
    EXPECT_EQ(coinText(), "250");
    EXPECT_EQ(added, 0);
    stepSeconds(0.6f);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(GlobalHUDTest, ALineWithoutACounterFliesNowhereAndIsGrantedAlike) {
    raise("Reward", {{&item("Key2"), 5}, {ore, 1}}, "FreeReward");
    popup().Claim();
    stepSeconds(0.5f);
    EXPECT_TRUE(shown("FlyIn").empty());
    EXPECT_EQ(inventory().GetQuantity(&item("Key2")), 5);
    EXPECT_EQ(inventory().GetQuantity(ore), 1);
}

TEST_F(GlobalHUDTest, TheFlyInStartsWhereItsLineWasShownWhicheverCameraIsMain) {
    // A battle camera is the main camera; the HUD is an overlay and does not go through it.
    engine::SceneObject& battleCamera = engine::SceneObject::create("BattleCamera");
    battleCamera.transform().position({3, 12, -20});
    battleCamera.addComponent<engine::Camera>().isMain = true;
    raise("Free Reward", {{&item("Gem"), 2}, {&item("Coin"), 5}}, "FreeReward");
    const engine::Vector3 gemCell = popup().GetItemsActive()[1]->transform().position();
    popup().Claim();
    stepSeconds(0.03f);
    std::vector<engine::SceneObject*> flights = shown("FlyIn");
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[1]->transform().position(), engine::Vector3(gemCell.x, gemCell.y, 0.0f));
    // It flies to the counter's icon.
    auto* target = flights[1]->getComponent<AttractorParticle>()->target.get();
    EXPECT_EQ(target->transform().position(), counter("Gem").iconDisplay->transform().position());
}

TEST_F(GlobalHUDTest, ToastsShowTogetherKeepTheirTagsAndGoBackAfterTwoSecondsOfGameTime) {
    engine::EventBus::Raise(ShowToastEvent{"Not enough <color=\"red\">Coins</color>"});
    engine::EventBus::Raise(ShowToastEvent{"Max level"});
    std::vector<engine::SceneObject*> toasts = shown("Toast");
    ASSERT_EQ(toasts.size(), 2u);
    auto* first = toasts[0]->getComponentInChildren<engine::Text>();
    EXPECT_EQ(first->text(), "Not enough <color=\"red\">Coins</color>");
    EXPECT_EQ(first->plainText(), "Not enough Coins");
    bool red = false;
    for (const auto& run : first->runs()) red = red || (run.text == "Coins" && run.color == engine::Color::red());
    EXPECT_TRUE(red);
    EXPECT_EQ(toasts[1]->getComponentInChildren<engine::Text>()->text(), "Max level");
    EXPECT_EQ(toasts[0]->transform().localPosition(), toasts[1]->transform().localPosition());

    // Paused, they stay.
    engine::Time::timeScale(0.0f);
    stepSeconds(3.0f);
    EXPECT_EQ(shown("Toast").size(), 2u);
    engine::Time::timeScale(1.0f);
    stepSeconds(2.1f);
    EXPECT_TRUE(shown("Toast").empty());
    engine::EventBus::Raise(ShowToastEvent{"Not enough energy"});
    EXPECT_EQ(shown("Toast").size(), 1u);
    EXPECT_EQ(hud().poolToast->countAll(), 2);
}

}  // namespace
}  // namespace hud_test
