// Placing, evicting, merging and opening cells on the weapon board, driven by pointer events
// at board points.

#include <gtest/gtest.h>

#include "battle/BattleTest.h"
#include "battle/BoardTest.h"
#include "battle/EquipWeaponConfigEvent.h"
#include "battle/LayoutControl.h"
#include "battle/ScriptableEventWeaponConfig.h"
#include "engine/assets/AssetDatabase.h"

namespace {

using namespace board_test;
using Sabrel::UI::Battle::InteractableObjectType;
using Trovek::EquipWeaponConfigEvent;
using Trovek::InteractableObjectState;
using Trovek::LayoutControl;
using Trovek::RequireRewardVideo;
using Trovek::Slot;
using Trovek::WeaponUIHandler;

// A cell index becomes a board point by way of its column and row: 31 is column 1, row 6, so its
// middle lies at (-150, 450). The drags that aim at a point instead of a cell number use it.
engine::Vector3 centre(int cell) { return LayoutControl::PositionByCoordinate(LayoutControl::CoordinateByIndex(cell)); }

// Keeps just the equip flags in order of arrival, so a test can compare a whole sequence at once:
// {false, true} is one unequip followed by one equip.
std::vector<bool> equipFlags(const battle_test::Recorder<EquipWeaponConfigEvent>& events) {
    std::vector<bool> flags;
    for (const auto& e : events.events) flags.push_back(e.isEquip);
    return flags;
}

class BoardDragTest : public BoardTest {};

TEST_F(BoardDragTest, TheStartingWeaponSitsOnItsCellsAndADropEvictsWhatItCovers) {
    startBoard(false);
    WeaponUI* start = onCell(11);
    ASSERT_TRUE(start);
    // Cells 11 and 16 are column 1 of rows 2 and 3, so the starting weapon stands two cells high.
    EXPECT_EQ(onCell(16), start);
    EXPECT_EQ(start->GetWeaponConfig()->ID, "Weapon21");
    // A placed piece is positioned on the centre of its first cell, here 11, and not on the middle
    // of its shape, which would be (-150, -75).
    EXPECT_EQ(start->Position(), engine::Vector3(-150, -150, 0));
    // In these strings the number after the at sign is one above the suffix of the ID: Weapon21@1
    // here, Weapon21_1@2 once merged.
    EXPECT_EQ(equippedWeapons(), (std::vector<std::string>{"Weapon21@1"}));
    expectLinksAgree();

    // Created after the start, so the starting weapon's own equip is not among the events and the
    // drop alone decides the sequence.
    battle_test::Recorder<EquipWeaponConfigEvent> events;
    WeaponUI& tome = offer("ArcaneTome");  // two cells across
    // The tome covers 16 and 17 and shares only 16 with the starting weapon. One shared cell is
    // enough to evict the whole piece.
    drag(tome, 16);
    EXPECT_EQ(equipFlags(events), (std::vector<bool>{false, true})) << "the evicted weapon leaves before the new one";
    EXPECT_EQ(onCell(16), &tome);
    EXPECT_EQ(onCell(17), &tome);
    EXPECT_EQ(onCell(11), nullptr) << "the evicted weapon frees all its cells";
    // The freed cell goes back to Empty, not to Lock: eviction takes the weapon away and leaves
    // the cell open for the next one.
    EXPECT_EQ(grid().GetSlotByID(11)->State(), Slot::SlotState::Empty);
    EXPECT_EQ(start->State(), InteractableObjectState::Pool);
    // The piece's own cell list and the grid's lookup are two records of the same placement, so
    // both are checked after the drop.
    EXPECT_EQ(tome.CurrentAttachSlot, (std::vector<int>{16, 17}));
    EXPECT_EQ(equippedWeapons(), (std::vector<std::string>{"ArcaneTome@1"}));
    expectLinksAgree();
    // The evicted weapon has its Pool state as soon as the drop ends, but its way back to the row
    // takes time; the position is read only after that.
    settle();
    EXPECT_LT(start->Position().y, -600) << "back in the offer row";
}

TEST_F(BoardDragTest, ADropBackOnItsOwnCellsReattachesAndABadDropReturnsTheWeapon) {
    startBoard(false);
    WeaponUI* start = onCell(11);
    battle_test::Recorder<EquipWeaponConfigEvent> events;
    // Picking the weapon up unequips it and landing equips it again, so a drop in place raises the
    // same two events as a real change.
    drag(*start, 11);
    EXPECT_EQ(equipFlags(events), (std::vector<bool>{false, true}));
    EXPECT_EQ(onCell(11), start);
    expectLinksAgree();

    WeaponUI& bow = offer("Crossbow");
    const engine::Vector3 row = bow.Position();
    // Refused targets: x 600 lies beyond the grid's right edge at 375, and cell 31 is in the last
    // row, among the cells still locked after a start.
    for (const engine::Vector3& to : {centre(0), engine::Vector3(600, 0, 0), centre(31)}) {
        drag(bow, to);
        EXPECT_EQ(bow.State(), InteractableObjectState::Pool) << to.x << "," << to.y;
        settle();
        EXPECT_EQ(bow.Position(), row) << "back to its place in the row";
    }
    drag(*start, centre(31));  // its second cell would leave the grid
    // A failed drop does not restore the old placement. The weapon ends as an offer, and the hero
    // stays without it until a later drop succeeds.
    EXPECT_EQ(start->State(), InteractableObjectState::Pool);
    EXPECT_TRUE(equippedWeapons().empty()) << "a picked-up weapon is unequipped until it lands";
    expectLinksAgree();
}

TEST_F(BoardDragTest, EqualWeaponsMergeIntoTheNextLevelOnTheTarget) {
    startBoard(false);
    WeaponUI* start = onCell(11);
    // An offer onto the placed weapon: the placed one is upgraded in place.
    WeaponUI& twin = offer("Weapon21");
    drag(twin, start->Position());
    EXPECT_EQ(start->GetWeaponConfig()->ID, "Weapon21_1");
    EXPECT_FALSE(twin.sceneObject().activeSelf()) << "the dropped offer is used up";
    // Still a single entry: the upgrade replaces Weapon21@1 in the inventory and does not add a
    // second weapon beside it.
    EXPECT_EQ(equippedWeapons(), (std::vector<std::string>{"Weapon21_1@2"}));
    // The lists are keyed by config ID, so the upgraded piece has to move from the old key to the
    // new one, and the used-up twin has to leave the old one.
    EXPECT_EQ(board()._weaponUIByType["Weapon21"].size(), 0u);
    EXPECT_EQ(board()._weaponUIByType["Weapon21_1"].size(), 1u);
    expectLinksAgree();

    // An offer onto an offer: the target offer goes up and stays in the row, unequipped.
    WeaponUI& a = offer("Crossbow");
    WeaponUI& b = offer("Crossbow");
    drag(b, a.Position());
    EXPECT_EQ(a.GetWeaponConfig()->ID, "Crossbow_1");
    EXPECT_EQ(a.State(), InteractableObjectState::Pool);
    EXPECT_EQ(equippedWeapons(), (std::vector<std::string>{"Weapon21_1@2"}));

    // Level 3 onto level 3: placed instead, evicting the other.
    WeaponUI& top1 = offer("Crossbow_3");
    drag(top1, 12);
    WeaponUI& top2 = offer("Crossbow_3");
    // Both pieces have the same ID and the target is occupied, which would be a merge at a lower
    // level. With no level above 3 the drop goes on as an ordinary placement.
    drag(top2, 12);
    EXPECT_EQ(onCell(12), &top2);
    EXPECT_EQ(top1.State(), InteractableObjectState::Pool);
    // The unchanged ID shows that the piece was evicted as it was, without being upgraded on the
    // way.
    EXPECT_EQ(top1.GetWeaponConfig()->ID, "Crossbow_3");
    expectLinksAgree();
}

TEST_F(BoardDragTest, APieceNeedingAVideoIsPlacedOnlyAfterTheVideoAndALateAnswerIsIgnored) {
    startBoard(false);
    // Holds the requests unanswered until the test calls onSuccess, so the board can be checked
    // before the answer, and the answer can come late.
    RewardPrompt prompt;
    // The call below names only a rarity; the override fixes which weapon the piece becomes.
    WeaponUIHandler::overrideWeapon = {&weapon("Crossbow")};
    WeaponUI& paid = *board().TakeWeaponPiece();
    weapons().InitializeAndAddWeapon(paid, InteractableObjectType::WeaponCommon, RequireRewardVideo::Require, 0);
    board().RearrangeUnassignedWeapon();
    settle();
    EXPECT_TRUE(paid._iconBackgroudAds->sceneObject().activeSelf());

    // An equal weapon dropped on it does not merge with a piece that still needs its video.
    WeaponUI& other = offer("Crossbow");
    drag(other, paid.Position());
    EXPECT_EQ(paid.GetWeaponConfig()->ID, "Crossbow");
    EXPECT_TRUE(other.sceneObject().activeSelf());

    drag(paid, 12);
    ASSERT_EQ(prompt.requests.size(), 1u);
    EXPECT_EQ(onCell(12), nullptr) << "not placed before the video";
    EXPECT_TRUE(equippedWeapons() == (std::vector<std::string>{"Weapon21@1"}));
    // The answer completes the postponed drop: the piece lands on 12, where it was released,
    // without a second drag.
    prompt.requests[0].onSuccess();
    EXPECT_EQ(onCell(12), &paid);
    EXPECT_FALSE(paid.NeedRewardAds());
    EXPECT_FALSE(paid._iconBackgroudAds->sceneObject().activeSelf());
    expectLinksAgree();

    // A second video piece; the board restarts before the answer comes.
    WeaponUIHandler::overrideWeapon = {&weapon("Crossbow")};
    WeaponUI& late = *board().TakeWeaponPiece();
    weapons().InitializeAndAddWeapon(late, InteractableObjectType::WeaponCommon, RequireRewardVideo::Require, 0);
    board().RearrangeUnassignedWeapon();
    settle();
    drag(late, 13);
    ASSERT_EQ(prompt.requests.size(), 2u);
    board().BeginBattle();
    // This callback was handed out before the restart and can still be called. It has to notice
    // that its piece has been released since.
    prompt.requests[1].onSuccess();
    EXPECT_EQ(onCell(13), nullptr);
    // The pool hands the released piece out again (as the starting weapon); the old answer
    // must not move or buy it.
    ASSERT_TRUE(onCell(11));
    EXPECT_EQ(onCell(11)->GetWeaponConfig()->ID, "Weapon21");
    EXPECT_EQ(equippedWeapons(), (std::vector<std::string>{"Weapon21@1"}));
    expectLinksAgree();
}

TEST_F(BoardDragTest, ASlotPieceOpensOnlyAllLockedCellsAndIsUsedUp) {
    startBoard(false);
    Trovek::SlotUI& mixed = slotOffer(InteractableObjectType::Slot2);  // two cells across
    drag(mixed, 10);                                                   // 10 locked, 11 open
    EXPECT_EQ(mixed.State(), InteractableObjectState::Pool);
    // The refusal covers the whole shape: 10 is locked and could open by itself, but it stays
    // locked because 11 beside it is open already.
    EXPECT_EQ(grid().GetSlotByID(10)->State(), Slot::SlotState::Lock);
    drag(mixed, 2);
    EXPECT_EQ(grid().GetSlotByID(2)->State(), Slot::SlotState::Empty);
    EXPECT_EQ(grid().GetSlotByID(3)->State(), Slot::SlotState::Empty);
    EXPECT_FALSE(mixed.sceneObject().activeSelf()) << "used up";
    EXPECT_TRUE(board().Offers().empty());
    // Cell 4 is a locked neighbour that was not opened. Locked cells are shown while a slot piece
    // is dragged and go back to alpha 0 afterwards.
    EXPECT_EQ(grid().GetSlotByID(4)->_canvasGroup->alpha, 0.0f) << "the lock preview ends with the drop";

    RewardPrompt prompt;
    Trovek::SlotUI& paid = slotOffer(InteractableObjectType::Slot3, RequireRewardVideo::Require);
    tap(paid, 0.05f, 0);
    ASSERT_EQ(prompt.requests.size(), 1u) << "a tap on a piece needing a video asks for it";
    prompt.requests[0].onSuccess();
    // The answer to a tap only clears the need for a video. The piece stays an offer of the same
    // type and must still be dragged to open cells.
    EXPECT_FALSE(paid.NeedRewardAds());
    EXPECT_EQ(paid.Type(), InteractableObjectType::Slot3);
    // Cell 30 begins the last row, so three cells across reach 30, 31 and 32.
    drag(paid, 30);
    for (int cell : {30, 31, 32}) EXPECT_EQ(grid().GetSlotByID(cell)->State(), Slot::SlotState::Empty) << cell;
}

TEST_F(BoardDragTest, AShortPressIsATapThatShowsTheWeapon) {
    startBoard(false);
    auto& shown = engine::AssetDatabase::current().create<Trovek::ScriptableEventWeaponConfig>("ShowWeapon");
    weapons().showWeaponDetailEvent = &shown;
    std::vector<std::string> seen;
    // A raise without a config is recorded as "none", so it still counts in the size check below.
    shown.raised.add([&](const engine::Ref<WeaponConfig>& config) { seen.push_back(config ? config->ID : "none"); });
    WeaponUI& start = *onCell(11);
    struct Case {
        float seconds, pixels;
        bool taps;
    };
    // A tap has to meet both limits: the time limit lies between 0.14 and 0.16 s, the movement
    // limit between 15 and 16 pixels. The last case is quick enough but moves too far.
    const Case cases[] = {{0.14f, 0, true}, {0.14f, 15, true}, {0.16f, 0, false}, {0.1f, 16, false}};
    for (const Case& c : cases) {
        seen.clear();
        tap(start, c.seconds, c.pixels);
        EXPECT_EQ(seen.size(), c.taps ? 1u : 0u) << c.seconds << " s, " << c.pixels << " px";
    }
    EXPECT_EQ(onCell(11), &start) << "a tap moves nothing";
}

TEST_F(BoardDragTest, OnlyTheNearestEqualWeaponIsTriedForAMerge) {
    startBoard(false);
    WeaponUI& near = offer("ArcaneTome");  // 300 by 150
    WeaponUI& far = offer("ArcaneTome");
    WeaponUI& dropped = offer("ArcaneTome");
    const engine::Vector3 at(0, 300, 0);
    // The nearest lies just clear above the drop; the farther one overlaps it sideways.
    near.sceneObject().transform().localPosition(at + engine::Vector3(0, 155, 0));
    far.sceneObject().transform().localPosition(at + engine::Vector3(290, 0, 0));
    // The near tome is 155 away and, at a height of 150, clears the drop by 5. The far one is 290
    // away and, at a width of 300, overlaps it by 10. Only the nearest is tried, so the overlap of
    // the other does not count.
    drag(dropped, at);
    EXPECT_TRUE(dropped.sceneObject().activeSelf()) << "no merge";
    EXPECT_EQ(near.GetWeaponConfig()->ID, "ArcaneTome");
    EXPECT_EQ(far.GetWeaponConfig()->ID, "ArcaneTome");

    // At 400 this one is now farther than the 290 of the other. Both are placed again so that the
    // second drop does not depend on what the first did to the row.
    near.sceneObject().transform().localPosition(at + engine::Vector3(0, 400, 0));
    far.sceneObject().transform().localPosition(at + engine::Vector3(290, 0, 0));
    drag(dropped, at);
    EXPECT_FALSE(dropped.sceneObject().activeSelf()) << "now the overlapping one is the nearest";
    EXPECT_EQ(far.GetWeaponConfig()->ID, "ArcaneTome_1");
}

TEST_F(BoardDragTest, AnOverrideDecidesTheNextOffer) {
    startBoard(false);
    WeaponUIHandler::overrideWeapon = {&weapon("ChakramBlade_2")};
    board().InstantiateImmediatelyIO(0, 0, {0, InteractableObjectType::WeaponCommon, 1}, 1);
    const auto offers = weaponOffers();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->GetWeaponConfig()->ID, "ChakramBlade_2");
    // The override is static and serves one offer. Left in place, it would also decide the next
    // offer, even in another test.
    EXPECT_TRUE(WeaponUIHandler::overrideWeapon.empty());
}

}  // namespace
