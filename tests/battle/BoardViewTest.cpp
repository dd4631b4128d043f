// What the weapon pieces and the weapon bar show.

#include <gtest/gtest.h>

#include "battle/BoardTest.h"
#include "battle/WeaponLoad.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/time/Time.h"
#include "heroes/ColorDefineRarity.h"

namespace {

using namespace board_test;
using Sabrel::UI::Battle::InteractableObjectType;
using Sabrel::UI::Battle::WeaponLoad;
using Trovek::WeaponUIHandler;

class BoardViewTest : public BoardTest {};

// Initialises the piece by hand because offer always passes None for the video requirement. No
// frame is stepped, so sprites, sizes and visibility have to be right as soon as the calls return.
TEST_F(BoardViewTest, APieceShowsItsBackgroundsAtNativeSizeAndTheVideoBackgroundOnlyWhileNeeded) {
    startBoard(false);
    WeaponUIHandler::overrideWeapon = {&weapon("Weapon21")};
    WeaponUI& piece = *board().TakeWeaponPiece();
    weapons().InitializeAndAddWeapon(piece, InteractableObjectType::WeaponCommon, Trovek::RequireRewardVideo::Require,
                                     0);
    engine::Sprite* background = weapon("Weapon21").VisualBackgroundAdsProp();
    ASSERT_TRUE(background);
    for (engine::Image* image : {piece._iconBubble.get(), piece._iconBackgroudAds.get()}) {
        EXPECT_EQ(image->sprite(), background);
        EXPECT_EQ(image->rectTransform()->sizeDelta(), engine::Vector2(150, 300));
    }
    // The bubble's threshold is far lower than the other two: a faint pixel of alpha 0.1 is above
    // 0.01 but below 0.2.
    EXPECT_FLOAT_EQ(piece._iconBubble->alphaHitTestMinimumThreshold, 0.01f);
    EXPECT_FLOAT_EQ(piece._icon->alphaHitTestMinimumThreshold, 0.2f);
    EXPECT_FLOAT_EQ(piece._iconBackgroudAds->alphaHitTestMinimumThreshold, 0.2f);
    EXPECT_TRUE(piece._iconBackgroudAds->sceneObject().activeSelf());
    piece.PurchaseByRewardAds();
    EXPECT_FALSE(piece._iconBackgroudAds->sceneObject().activeSelf());
    EXPECT_TRUE(piece._iconBubble->sceneObject().activeSelf()) << "the bubble stays";
}

// Compares the base weapon, whose label stays hidden, with its next level, whose label is typed
// out and later erased.
TEST_F(BoardViewTest, ALevelOneOfferTypesLuckyAndErasesItAfterAPickup) {
    startBoard(false);
    WeaponUI& plain = offer("Crossbow");
    EXPECT_FALSE(plain.textLucky->sceneObject().activeSelf());
    WeaponUI& lucky = offer("Crossbow_1");
    ASSERT_TRUE(lucky.textLucky->sceneObject().activeSelf());
    // Together with the half second that offer settles for, the typing has had 1.5 s to finish.
    stepSeconds(1);
    engine::Text* label = lucky.textLucky->text.get();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "LUCKY");
    drag(lucky, 12);  // the drag and settle take longer than the 0.5 s wait and the erasing
    stepSeconds(1);
    EXPECT_EQ(label->text(), "");
}

// The 200 pixel square makes the sum easy to follow: half of 200 is 100, less 25 leaves 75 on both
// axes. A square alone would not reveal swapped axes.
TEST_F(BoardViewTest, TheMergeEffectSitsAtHalfTheNewLevelsSizeLess25) {
    startBoard(false);
    auto& square = engine::AssetDatabase::current().add(std::make_unique<engine::Sprite>("Square", 200.0f, 200.0f));
    weapon("Crossbow").VisualBackgroundAds = &square;  // 2 by 2 units, for every level
    WeaponUI& piece = offer("Crossbow");
    piece.UpgradeWeapon();
    EXPECT_EQ(piece.GetWeaponConfig()->ID, "Crossbow_1");
    EXPECT_EQ(piece._mergeEffect->transform().localPosition(), engine::Vector3(75, 75, 0));
    // The single entry is the starting weapon placed by startBoard; upgrading the offered piece
    // must not add a second.
    EXPECT_TRUE(equippedWeapons().size() == 1u) << "an offer gets no inventory entry";
}

TEST_F(BoardViewTest, TheBarButtonShowsTheRarityFrameAndFadesInOnRealTime) {
    const auto& frames = hub().ColorDefine->frameWeaponInGame;
    // Asserted before the cases run, because they index this list up to 2.
    ASSERT_EQ(frames.size(), 3u);
    struct Case {
        InteractableObjectType type;
        int frame;
    };
    // The last two rows are types without a weapon rarity; they fall back to the first frame.
    const Case cases[] = {{InteractableObjectType::WeaponCommon, 0},
                          {InteractableObjectType::WeaponRare, 1},
                          {InteractableObjectType::WeaponEpic, 2},
                          {InteractableObjectType::Slot2, 0},
                          {InteractableObjectType::None, 0}};
    engine::SceneObject& o = engine::SceneObject::create("WeaponButton");
    o.addComponent<engine::RectTransform>();
    auto& button = o.addComponent<WeaponLoad>();
    button._iconRariry = &engine::SceneObject::create("Frame", o.transform()).addComponent<engine::Image>();
    button._iconWeapon = &engine::SceneObject::create("Icon", o.transform()).addComponent<engine::Image>();
    button._iconFill = &engine::SceneObject::create("Fill", o.transform()).addComponent<engine::Image>();
    button._canvasGroup = &o.addComponent<engine::CanvasGroup>();
    for (const Case& c : cases) {
        button.SetData(&weapon("Crossbow"), c.type, 0);
        EXPECT_EQ(button._iconRariry->sprite(), frames[static_cast<size_t>(c.frame)].get()) << static_cast<int>(c.type);
    }
    // A fill other than zero beforehand, so that the reset to 0 checked below is the work of
    // SetData.
    button._iconFill->fillAmount(0.7f);
    // With game time stopped, the fade can only advance on unscaled time.
    engine::Time::timeScale(0);
    button.SetData(&weapon("Crossbow"), InteractableObjectType::WeaponRare, 2);  // after 0.2 s
    EXPECT_EQ(button._iconFill->fillAmount(), 0.0f);
    EXPECT_EQ(button._canvasGroup->alpha, 0.0f);
    EXPECT_EQ(o.transform().localScale(), engine::Vector3(0.3f, 0.3f, 0.3f));
    // 0.15 s is still inside the 0.2 s wait. The next 0.5 s brings the total to 0.65 s, which
    // leaves 0.45 s after the wait for the fade and the scaling to reach their end values.
    stepSeconds(0.15f);
    EXPECT_EQ(button._canvasGroup->alpha, 0.0f) << "still waiting";
    stepSeconds(0.5f);
    EXPECT_EQ(button._canvasGroup->alpha, 1.0f) << "paused game time does not stop it";
    EXPECT_EQ(o.transform().localScale(), engine::Vector3(1, 1, 1));
}

}  // namespace
