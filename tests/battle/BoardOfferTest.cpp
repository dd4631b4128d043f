// The weapon board's phases: treasure, offer rows, rerolls and their prices, extra slot
// pieces, the wave start turning offers into stars, restarts, the weapon bar and fast mode.

#include <gtest/gtest.h>

#include "battle/AdjustSizeWeaponLoad.h"
#include "battle/BattleTest.h"
#include "battle/BoardServices.h"
#include "battle/BoardTest.h"
#include "battle/ButtonAnimation.h"
#include "battle/GameBattleManager.h"
#include "battle/NextWaveEvent.h"
#include "battle/RollWeapon.h"
#include "engine/core/Random.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/GridLayoutGroup.h"

namespace {

using namespace board_test;
using Sabrel::UI::Battle::InteractableObjectType;
using Trovek::BoardServices;
using Trovek::InteractableObjectManager;
using Trovek::RequireRewardVideo;
using Trovek::RollWeapon;

// Replaces the toast and video services after the base set-up: toasts and video placements are
// recorded as text, and a video's callback is kept in pendingVideo until the test calls it. A test
// can thus check that nothing happens before the answer. Only the latest callback is kept, so each
// video must be answered before the next one is asked for.
class BoardOfferTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        BoardServices::showToast = [this](std::string text) { toasts.push_back(std::move(text)); };
        BoardServices::showRewardVideo = [this](std::function<void()> onSuccess, std::string placement,
                                                const engine::Object&) {
            videos.push_back(placement);
            pendingVideo = std::move(onSuccess);
        };
    }
    std::string label() const { return board()._textReroll->text(); }
    std::vector<std::string> toasts, videos;
    std::function<void()> pendingVideo;
};

TEST_F(BoardOfferTest, TheTreasureDealsARowAndStarsAndRerollsClimbInPrice) {
    startBoard(false);
    board()._countFreeRerollWeapon = 1;  // the hero's "FreeRoll" 1
    // The count was written straight into the field, so the button's label has to be refreshed by
    // hand.
    board().UpdateVisualButtonReroll();
    EXPECT_EQ(label(), "REROLL\nFREE");
    board().OpenTreasure();
    EXPECT_EQ(hub().Star(), 35);
    EXPECT_EQ(board().Offers().size(), 3u);

    struct Step {
        int starsAfter;
        std::string labelAfter;
    };
    // The free reroll comes first and leaves 35 stars. The next ones cost 10 and 15, leaving 25
    // and then 10, and the fourth is refused because it costs 20. The label shows the price of the
    // next reroll, not of the one just made.
    const Step steps[] = {{35, "REROLL\n<sprite name=\"star\">10"},
                          {25, "REROLL\n<sprite name=\"star\">15"},
                          {10, "REROLL\n<sprite name=\"star\">20"},
                          {10, "REROLL\n<sprite name=\"star\">20"}};
    for (const Step& s : steps) {
        const auto before = board().Offers();
        board().Reroll();
        EXPECT_EQ(hub().Star(), s.starsAfter);
        EXPECT_EQ(label(), s.labelAfter);
        EXPECT_EQ(board().Offers().size(), 3u);
        // Ten stars are left after both the third and the fourth step, so the toast is what tells
        // the refused reroll from the paid one.
        EXPECT_EQ(board().Offers() == before, s.starsAfter == 10 && toasts.size() == 1u)
            << "a refused reroll keeps the row";
    }
    EXPECT_EQ(toasts, (std::vector<std::string>{"Not enough star"}));
    EXPECT_TRUE(onCell(11)) << "rerolls replace only the offers";
}

TEST_F(BoardOfferTest, ADiscountCutsThePriceTruncatedWhenPaidAndNeverPaysStars) {
    startBoard(true);
    struct Case {
        float sale;
        int step, charged;
    };
    // The full price is 5 stars per step, and the sale is the share taken off. Step 3 costs 15:
    // half of it is 7.5, charged as 7, and 70 percent is 10.5, charged as 10. A sale of 1.2 would
    // make the price negative, so the charge stops at 0.
    const Case cases[] = {{0.5f, 2, 5}, {0.5f, 3, 7}, {0.3f, 3, 10}, {0, 2, 10}, {1.2f, 2, 0}, {1.0f, 5, 0}};
    for (const Case& c : cases) {
        hub().Star(100);
        board().Sale = c.sale;
        board()._countRerollWeapon = c.step;
        board().Reroll();
        EXPECT_EQ(hub().Star(), 100 - c.charged) << c.sale << " at step " << c.step;
        // The counter also rises after a reroll that cost nothing, so a full discount does not
        // hold the price steps back.
        EXPECT_EQ(board()._countRerollWeapon, c.step + 1);
    }
}

TEST_F(BoardOfferTest, BeginningTheWaveTurnsEveryOfferIntoStarsByLevel) {
    startBoard(true);
    // Clears the dealt row, so that the stars gained below come from the three offers made here
    // and from nothing else.
    board().ReleaseObjects();
    offer("Crossbow");
    offer("ChakramBlade_2");
    slotOffer(InteractableObjectType::Slot1);
    const int before = hub().Star();
    battle_test::Recorder<Trovek::NextWaveEvent> waves;
    board().BeginScenario();
    // A weapon gives 5 stars for its base level and 5 more for each level above: 5 for the
    // Crossbow, 15 for ChakramBlade_2. The slot piece gives 5.
    EXPECT_EQ(hub().Star(), before + 5 + 15 + 5);
    EXPECT_EQ(waves.events.size(), 1u);
    EXPECT_TRUE(board().Offers().empty());
    EXPECT_FALSE(onCell(11)->CanInteract()) << "the board locks for the wave";
    // The placed weapon is not turned into stars; only the pieces in the row are.
    EXPECT_EQ(equippedWeapons(), (std::vector<std::string>{"Weapon21@1"}));
    EXPECT_EQ(board()._weaponLoadHolder->alpha, 1.0f);

    // Locked pieces ignore drags, not taps.
    const engine::Vector3 at = onCell(11)->Position();
    drag(*onCell(11), engine::Vector3(0, -150, 0));
    EXPECT_EQ(onCell(11)->Position(), at);
}

TEST_F(BoardOfferTest, TheRowTakesThePromisedPieceQueuedLevelsAndQueuedSlotPieces) {
    startBoard(false);
    RollWeapon::SlotRandom = 1;  // chapter 1's first entry has slot 0: a 2-cell piece
    board().OpenTreasure();
    auto offers = board().Offers();
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0]->Type(), InteractableObjectType::Slot2);
    EXPECT_FALSE(offers[0]->NeedRewardAds());
    // Reset once the piece is dealt, so one promise gives one piece and the next row is rolled as
    // usual.
    EXPECT_EQ(RollWeapon::SlotRandom, 0);

    // A queued level turns a rolled 3-cell piece into a common weapon of that level that
    // keeps the roll's video.
    RollWeapon::pool = {InteractableObjectType::Slot3, InteractableObjectType::WeaponEpic,
                        InteractableObjectType::WeaponRare};
    board().queueWeaponLevel = {2};
    // The two entries are treated differently: the slot piece is put in front of the row as a
    // fourth offer, while the queued weapon adds no fifth one.
    board().queueAddMore = {InteractableObjectType::Slot2, InteractableObjectType::WeaponEpic};
    board().InstantiateInteractableObject(0, 0);
    offers = board().Offers();
    ASSERT_EQ(offers.size(), 4u) << "a queued slot piece and three offers";
    EXPECT_EQ(offers[0]->Type(), InteractableObjectType::Slot2);
    auto* lucky = dynamic_cast<WeaponUI*>(offers[1]);
    // The cast gives null if the rolled Slot3 was dealt as a slot piece after all, so this line
    // also checks that it became a weapon.
    ASSERT_TRUE(lucky);
    EXPECT_EQ(lucky->GetWeaponConfig()->Rarity, InteractableObjectType::WeaponCommon);
    EXPECT_EQ(lucky->LevelWeapon(), 2);
    EXPECT_TRUE(lucky->NeedRewardAds());
    EXPECT_EQ(dynamic_cast<WeaponUI*>(offers[2])->GetWeaponConfig()->Rarity, InteractableObjectType::WeaponEpic);
    EXPECT_TRUE(board().queueAddMore.empty());
    EXPECT_TRUE(board().queueWeaponLevel.empty());

    // The row lies side by side under the grid, centred on 50.
    settle();
    float x = 50;
    float widths = 0;
    for (auto* p : offers) widths += p->Config()->VisualBackgroundAdsProp()->nativeSize().x;
    // Half the total width to the left of 50 is where the first piece goes, and each next one
    // follows by the width of the one before. Three pieces 150 wide would stand at -175, -25 and
    // 125.
    x -= widths / 2;
    for (auto* p : offers) {
        const engine::Vector2 size = p->Config()->VisualBackgroundAdsProp()->nativeSize();
        EXPECT_NEAR(p->Position().x, x, 0.01f);
        // The height counts by half below -700, so pieces of different heights line up along their
        // upper edges: one 300 high sits at -850, one 150 high at -775.
        EXPECT_NEAR(p->Position().y, -700 - size.y / 2, 0.01f);
        x += size.x;
    }
}

TEST_F(BoardOfferTest, TheLevelTwoRerollDealsWeaponsOnlyWithOneLuckyLevelOne) {
    board().OpenTreasure();
    EXPECT_TRUE(board().Offers().empty()) << "no treasure before the board's first start";
    EXPECT_EQ(hub().Star(), 0);
    startBoard(true);
    // Two of the three rolls are slot pieces, so a row of three weapons shows that they were
    // replaced. The epic roll in the middle is a weapon already and keeps its rarity.
    RollWeapon::pool = {InteractableObjectType::Slot3, InteractableObjectType::WeaponEpic,
                        InteractableObjectType::Slot1};
    // Each of the three offers moves this counter on by one: 8 goes to 9, then to 0 in place of
    // 10, then to 1.
    board()._countRollSlotAds = 8;
    board().RerollWeaponLevelTwo();
    const auto offers = weaponOffers();
    ASSERT_EQ(offers.size(), 3u);
    int lucky = 0;
    for (auto* w : offers) {
        EXPECT_FALSE(w->NeedRewardAds());
        lucky += w->LevelWeapon() == 1;
    }
    EXPECT_EQ(lucky, 1);
    EXPECT_EQ(offers[1]->GetWeaponConfig()->Rarity, InteractableObjectType::WeaponEpic);
    EXPECT_EQ(board()._countRollSlotAds, 1) << "wraps to 0 at 10";
    board().RerollWeaponLevelTwo();
    EXPECT_EQ(board().Offers().size(), 3u) << "once per phase";
    // The unchanged counter shows that the second call dealt nothing, which the number of offers
    // alone would not, since a new row also has three.
    EXPECT_EQ(board()._countRollSlotAds, 1);
}

TEST_F(BoardOfferTest, TheExtraSlotButtonGivesThreePiecesPerBoardStart) {
    startBoard(true);
    board().ReleaseObjects();
    // The presses go through the button and not the board's method, so the link between the two is
    // tested as well. Of five presses, three give a piece.
    for (int i = 0; i < 5; ++i) board()._buttonGetSlotByReward->PlayAnimation();
    EXPECT_EQ(board().Offers().size(), 3u);
    for (auto* p : board().Offers()) EXPECT_EQ(p->Type(), InteractableObjectType::Slot2);
    // The restart clears the row and renews the allowance, so the single piece found afterwards
    // comes from the new press.
    board().BeginBattle();
    board().GetSlotByReward();
    EXPECT_EQ(board().Offers().size(), 1u);
    EXPECT_TRUE(videos.empty()) << "it costs nothing";
}

TEST_F(BoardOfferTest, AVideoRerollOpensFromTheFourthWaveOn) {
    startBoard(true);
    // With no stars a paid reroll is impossible, so the video is the only way left to a new row.
    hub().Star(0);
    // The second number is the wave index counted from 0: 2 is the third wave, still without a
    // video, and 3 below is the fourth.
    board().AdjustWeapon(0, 2);
    board().Reroll();
    EXPECT_TRUE(videos.empty());
    EXPECT_EQ(toasts.size(), 1u);
    board().AdjustWeapon(0, 3);
    EXPECT_EQ(label(), "REROLL\n FREE");
    EXPECT_TRUE(board()._iconAdsReroll->activeSelf());
    const auto before = board().Offers();
    board().Reroll();
    ASSERT_EQ(videos, (std::vector<std::string>{"Reroll"}));
    EXPECT_EQ(board().Offers(), before) << "nothing before the video";
    // The row is replaced inside the callback, and the one video reroll available is used up with
    // it.
    pendingVideo();
    EXPECT_NE(board().Offers(), before);
    EXPECT_EQ(board()._countRerollWeaponByAds, 0);
    EXPECT_EQ(hub().Star(), 0);
    stepSeconds(0.2f);
    EXPECT_TRUE(board()._buttonOpenTreasure->sceneObject().activeSelf()) << "the chest button returns after 0.1 s";
}

TEST_F(BoardOfferTest, ARestartAndTheFullResetUnequipEveryPlacedWeapon) {
    startBoard(true);
    WeaponUI& bow = offer("Crossbow");
    drag(bow, 12);
    EXPECT_EQ(equippedWeapons(), (std::vector<std::string>{"Crossbow@1", "Weapon21@1"}));
    // The restart takes both weapons off and then places the starting weapon anew, which is why
    // one entry remains.
    board().BeginBattle();  // a duel's next wave
    EXPECT_EQ(equippedWeapons(), (std::vector<std::string>{"Weapon21@1"}));
    EXPECT_EQ(onCell(12), nullptr);
    EXPECT_EQ(grid().GetSlotByID(12)->State(), Trovek::Slot::SlotState::Empty);
    expectLinksAgree();
    board().Release();
    EXPECT_TRUE(equippedWeapons().empty());
    // The full reset goes further than a restart: it places no starting weapon and locks even the
    // default cells.
    EXPECT_EQ(grid().GetSlotByID(11)->State(), Trovek::Slot::SlotState::Lock);
    EXPECT_TRUE(board()._listInteractableObject.empty());
    expectLinksAgree();
}

class WeaponBarTest : public testing_support::WorldTest {};

TEST_F(WeaponBarTest, TheBarShrinksItsCellsUntilTheRowsFit) {
    engine::SceneObject& bar = engine::SceneObject::create("Bar");
    bar.addComponent<engine::RectTransform>().sizeDelta(engine::Vector2(700, 300));
    auto& grid = bar.addComponent<engine::GridLayoutGroup>();
    auto& adjust = bar.addComponent<Sabrel::AdjustSizeWeaponLoad>();
    struct Case {
        int amount;
        float cell, spacing;
    };
    // The spacing shrinks in step with the cell, from 25 at the full size of 140: a cell of 123
    // gives 25 * 123 / 140, about 21.96. An amount of 0 keeps the full size.
    const Case cases[] = {{6, 123, 21.964285f}, {5, 140, 25}, {0, 140, 25}, {10, 101, 18.035715f}};
    for (const Case& c : cases) {
        adjust.AdjustSize(c.amount);
        EXPECT_EQ(grid.cellSize().x, c.cell) << c.amount;
        EXPECT_NEAR(grid.spacing().x, c.spacing, 1e-4) << c.amount;
    }
    adjust.AdjustSize(10000000);
    EXPECT_EQ(grid.cellSize().x, 140) << "nothing fits: 140 with the last spacing";
    // The spacing left behind, 25 / 140, is the one that belongs to a cell of size 1, the last
    // size tried.
    EXPECT_NEAR(grid.spacing().x, 25.0f / 140, 1e-5);
}

// Sets up a second board in the same world, to stand for the next battle. What the two share is
// the stored start time and the static time factor, so the tests can see whether fast mode carries
// over and whether it ends.
class FastModeTest : public BoardOfferTest {
protected:
    // A battle scene made later: its board reads the stored start.
    InteractableObjectManager& newBoard() {
        board().enabled(false);  // the last battle's board is gone
        // Created inactive, so the text and the button are in place before the board wakes;
        // setActive below is what starts it.
        engine::SceneObject& o = engine::SceneObject::create("NextBoard", false);
        auto& m = o.addComponent<InteractableObjectManager>();
        m._textCountDown = &engine::SceneObject::create("Time", o.transform()).addComponent<engine::Text>();
        m._buttonFastMode = &engine::SceneObject::create("Fast", o.transform()).addComponent<engine::Button>();
        o.setActive(true);
        return m;
    }
};

TEST_F(FastModeTest, AStoredStartKeepsItsTimeAcrossBattlesOnTheDeviceClock) {
    // Fast mode lasts 30 minutes. A start 29 minutes ago leaves one, shown as 01:00, and the 61
    // seconds added further down run past it.
    engine::SaveStore::current().save("FastModeTime", deviceClock().now().add(engine::TimeSpan::fromMinutes(-29)));
    InteractableObjectManager& next = newBoard();
    // Checked before the first step: the new board applies the stored start as it wakes, not with
    // its first frame.
    EXPECT_EQ(Trovek::GameBattleManager::FactorTimeScale(), 1.5f);
    EXPECT_FALSE(next._buttonFastMode->interactable());
    step();
    EXPECT_EQ(next._textCountDown->text(), "01:00");
    deviceClock().advance(engine::TimeSpan::fromSeconds(61));
    step();
    EXPECT_EQ(Trovek::GameBattleManager::FactorTimeScale(), 1.0f);
    EXPECT_TRUE(next._buttonFastMode->interactable());

    // A start in the future (the clock moved back) is over, not 30 minutes and more.
    engine::SaveStore::current().save("FastModeTime", deviceClock().now().add(engine::TimeSpan::fromMinutes(10)));
    newBoard();
    EXPECT_EQ(Trovek::GameBattleManager::FactorTimeScale(), 1.0f);
}

TEST_F(FastModeTest, TheFirstFastModeIsFreeAndLaterOnesAskForAVideo) {
    step();
    EXPECT_TRUE(board().layerFreeFastMode->activeSelf());
    board().FastMode();
    EXPECT_EQ(Trovek::GameBattleManager::FactorTimeScale(), 1.5f);
    // Loaded with a default of true, so a missing entry would fail the check: the used-up free
    // start must really have been written.
    EXPECT_FALSE(engine::SaveStore::current().load("FirstFastMode", true));
    // The start is taken from the device clock. The default of minValue cannot be mistaken for it
    // if nothing was saved.
    EXPECT_EQ(engine::SaveStore::current().load("FastModeTime", engine::DateTime::minValue()), deviceClock().now());
    EXPECT_TRUE(videos.empty());
    // One minute past the 30, so the next step ends fast mode and the second request starts from
    // normal speed.
    deviceClock().advance(engine::TimeSpan::fromMinutes(31));
    step();
    EXPECT_EQ(Trovek::GameBattleManager::FactorTimeScale(), 1.0f);
    board().FastMode();
    EXPECT_EQ(videos, (std::vector<std::string>{"FastMode"}));
    EXPECT_EQ(Trovek::GameBattleManager::FactorTimeScale(), 1.0f) << "nothing before the video";
    pendingVideo();
    EXPECT_EQ(Trovek::GameBattleManager::FactorTimeScale(), 1.5f);
}

}  // namespace
