// The level badge: the level and bar from the save's experience, and a broken curve that
// must not climb for ever.

#include <gtest/gtest.h>

#include <string>

#include "data/GameConfig.h"
#include "data/ProgressValue.h"
#include "engine/scene/SceneObject.h"
#include "home/AvatarItem.h"
#include "home/HudTest.h"

namespace hud_test {
namespace {

// Checks the level badge by wiring a text and an image into an inactive object, so that activation
// is the first thing that draws them. Each step sets the record's experience, redraws through
// activation, an inventory change or a direct refresh, and compares the result with needs read
// from the game's own curve.
class AvatarItemTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        start();
        engine::SceneObject& o = engine::SceneObject::create("Avatar", false);
        badge = &o.addComponent<AvatarItem>();
        badge->level = &engine::SceneObject::create("Level", o.transform()).addComponent<engine::Text>();
        badge->fillExp = &engine::SceneObject::create("Bar", o.transform()).addComponent<engine::Image>();
    }
    float need(int level) { return static_cast<float>(GameConfig::Instance()->expProgress.GetValueLevel(level)); }
    std::string level() { return badge->level->text(); }
    float fill() { return badge->fillExp->fillAmount(); }

    AvatarItem* badge = nullptr;
};

TEST_F(AvatarItemTest, ExpExactlyAtTheFirstNeedShowsLevelTwoWithAnEmptyBar) {
    record().exp = need(1);
    badge->sceneObject().setActive(true);
    EXPECT_EQ(level(), "2");
    EXPECT_EQ(fill(), 0.0f);
    // An inventory change on the bus refreshes it.
    record().exp = need(1) + need(2) + need(3) / 2;
    // No direct refresh here: the experience covers the needs of levels 1 and 2 plus half of level
    // 3's, so the event alone must bring level 3 and a bar of 0.5.
    inventory().AddItem(&item("Gem"), 1);
    EXPECT_EQ(level(), "3");
    EXPECT_NEAR(fill(), 0.5f, 1e-5f);
    record().exp = need(1) - 1;
    badge->Refresh();
    EXPECT_EQ(level(), "1");
    EXPECT_NEAR(fill(), (need(1) - 1) / need(1), 1e-5f);
}

TEST_F(AvatarItemTest, ACurveOfNoNeedOrOneThatNeverEndsStops) {
    struct Case {
        float need;
        float exp;
        int level;
    };
    // Subtracting a need of 0 or -4 would never use up the 500, so the level stays 1. A need of 1
    // against 1e9 ends at the cap instead.
    for (const Case& c : {Case{0.0f, 500.0f, 1}, Case{-4.0f, 500.0f, 1}, Case{1.0f, 1e9f, AvatarItem::MaxLevel}}) {
        const AvatarItem::Progress p = AvatarItem::Level(c.exp, ProgressValue(c.need));
        EXPECT_EQ(p.level, c.level) << c.need;
        EXPECT_GE(p.fill, 0.0f);
        EXPECT_LE(p.fill, 1.0f);
    }
}

}  // namespace
}  // namespace hud_test
