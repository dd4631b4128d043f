// The weapon board's grid: cell geometry, which cells open, the fit checks and the frame.

#include <gtest/gtest.h>

#include "battle/LayoutControl.h"
#include "battle/Slot.h"
#include "battle/SlotManager.h"
#include "battle/SlotUnlockDefaultSO.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

namespace {

using Trovek::LayoutControl;
using Trovek::Slot;
using Trovek::SlotManager;
using Trovek::Vector2Int;
using State = Slot::SlotState;

// Builds the grid by hand, without a battle: one object carries the SlotManager and the
// LayoutControl, and 35 child cells, 5 columns by 7 rows, carry a Slot with its canvas group and
// two icons. The fixture does not call Init, so each test chooses how many queued cells to open,
// or changes the default cells first.
class BoardGridTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::SceneObject& board = engine::SceneObject::create("Board");
        manager = &board.addComponent<SlotManager>();
        layout = &board.addComponent<LayoutControl>();
        engine::SceneObject& frame = engine::SceneObject::create("Frame", board.transform());
        layout->_bacground = &frame.addComponent<engine::RectTransform>();
        // The order of creation is the cell index: both lists must receive the slots in the same
        // order, since IDs, coordinates and positions all follow from it.
        for (int i = 0; i < 35; ++i) {
            engine::SceneObject& cell = engine::SceneObject::create("Cell" + std::to_string(i), board.transform());
            cell.addComponent<engine::RectTransform>();
            Slot& slot = cell.addComponent<Slot>();
            slot._canvasGroup = &cell.addComponent<engine::CanvasGroup>();
            slot._icon = &engine::SceneObject::create("Icon", cell.transform()).addComponent<engine::Image>();
            slot._iconLock = &engine::SceneObject::create("Lock", cell.transform()).addComponent<engine::Image>();
            slot._highlightColor = engine::Color(1, 1, 0, 1);
            manager->_slots.emplace_back(&slot);
            layout->_slots.emplace_back(&slot);
        }
        cells = &engine::AssetDatabase::current().create<Sabrel::UI::Battle::SlotUnlockDefaultSO>("Cells");
        // The defaults 11 and 16 are column 1 of rows 2 and 3; the queued 12 and 17 are the cells
        // to their right. The expected frames below follow from this block.
        cells->SlotUnlockDefault = {11, 16};
        cells->queueOpen = {12, 17};
        manager->_layoutControl = layout;
        manager->_slotUnlockDefaultSO = cells;
    }
    State state(int i) const { return manager->GetSlotByID(i)->State(); }
    engine::Vector2 frameSize() const { return layout->_bacground->sizeDelta(); }
    engine::Vector3 framePosition() const { return layout->_bacground->sceneObject().transform().localPosition(); }

    SlotManager* manager = nullptr;
    LayoutControl* layout = nullptr;
    Sabrel::UI::Battle::SlotUnlockDefaultSO* cells = nullptr;
};

TEST(LayoutControlTest, CellsIndicesAndBoardPointsConvertBothWays) {
    struct Case {
        int index;
        Vector2Int cell;
        engine::Vector3 centre;
    };
    // With 5 cells to a row, 11 is 2 * 5 + 1, so column 1, row 2. Cells are 150 wide and the grid
    // is centred on the origin: x is 1 * 150 - 300 = -150 and y is 2 * 150 - 450 = -150.
    const Case cases[] = {{11, {1, 2}, {-150, -150, 0}},
                          {16, {1, 3}, {-150, 0, 0}},
                          {0, {0, 0}, {-300, -450, 0}},
                          {34, {4, 6}, {300, 450, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayoutControl::CoordinateByIndex(c.index), c.cell) << c.index;
        EXPECT_EQ(LayoutControl::IndexByCoordinate(c.cell), c.index) << c.index;
        EXPECT_EQ(LayoutControl::PositionByCoordinate(c.cell), c.centre) << c.index;
        EXPECT_EQ(LayoutControl::CoordinateByPosition(c.centre), c.cell) << c.index;
    }
    struct Point {
        engine::Vector3 at;
        Vector2Int cell;
        int index;
    };
    // The grid spans -375 to 375 across and -525 to 525 upwards. The lower and left edges belong
    // to it, the upper and right ones do not: x -375 is still column 0, while x 375 is already
    // column 5.
    const Point points[] = {{{-375, -525, 0}, {0, 0}, 0},
                            {{375, 0, 0}, {5, 3}, -1},
                            {{-376, 0, 0}, {-1, 3}, -1},  // floored: truncation would give column 0
                            {{-374, 525, 0}, {0, 7}, -1}};
    for (const Point& p : points) {
        EXPECT_EQ(LayoutControl::CoordinateByPosition(p.at), p.cell) << p.at.x << "," << p.at.y;
        // Column and row must be checked before they are combined: column 5 of row 3 would
        // otherwise give 3 * 5 + 5 = 20, a valid index, but of the first cell in row 4.
        EXPECT_EQ(LayoutControl::IndexByCoordinate(p.cell), p.index);
    }
}

TEST_F(BoardGridTest, InitOpensTheDefaultCellsThenTheQueueAsFarAsItGoes) {
    // Asks for five cells from a queue of two; what the queue cannot supply is left out.
    manager->Init(5);
    for (int i = 0; i < 35; ++i) {
        const bool open = i == 11 || i == 16 || i == 12 || i == 17;
        EXPECT_EQ(state(i), open ? State::Empty : State::Lock) << i;
        const Slot& slot = *manager->GetSlotByID(i);
        EXPECT_EQ(slot.IDSlot, i);
        EXPECT_EQ(slot._canvasGroup->alpha, open ? 1.0f : 0.0f) << i;
        if (open) {
            EXPECT_TRUE(slot._icon->enabled() && !slot._iconLock->enabled()) << i;
        }
        EXPECT_EQ(slot.sceneObject().transform().localPosition(),
                  LayoutControl::PositionByCoordinate(LayoutControl::CoordinateByIndex(i)));
    }
    // Fitted before the queue opened: column 1 alone.
    EXPECT_EQ(frameSize(), engine::Vector2(300, 450));
    EXPECT_EQ(framePosition(), engine::Vector3(-150, -75, 0));
    manager->ReviewSlot();
    // Now two columns by two rows: 300 by 300 plus the margin.
    EXPECT_EQ(frameSize(), engine::Vector2(450, 450));

    manager->ResetAllSlot();
    EXPECT_EQ(state(12), State::Lock);
    manager->BeginBattle();
    EXPECT_EQ(state(11), State::Empty);
    EXPECT_EQ(state(12), State::Lock) << "a restart opens only the default cells";
    manager->ResetAllSlot();
    manager->ReviewSlot();
    EXPECT_EQ(frameSize(), engine::Vector2(300, 450)) << "no open cell: the frame stays as it was";

    manager->PreviewSlot();
    // The preview takes in the whole grid although no cell is open: 5 * 150 + 150 by 7 * 150 +
    // 150.
    EXPECT_EQ(frameSize(), engine::Vector2(900, 1200));
    EXPECT_EQ(framePosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(manager->GetSlotByID(3)->_canvasGroup->alpha, 1.0f) << "locked cells show their lock";
    EXPECT_TRUE(manager->GetSlotByID(3)->_iconLock->enabled());
}

TEST_F(BoardGridTest, AShapeFitsOnlyInsideTheGridOnOpenCellsOrForAPieceOnLockedOnes) {
    manager->Init(0);
    // No weapon is placed here. The fit checks go by the cell's state, so Filled alone blocks it.
    manager->GetSlotByID(16)->ChangeSlotState(State::Filled);
    // A shape is a list of offsets from the anchor, the first cell included; this one adds the
    // cell one row up, whose index is 5 higher.
    const std::vector<Vector2Int> vertical = {{0, 0}, {0, 1}};
    struct Case {
        Vector2Int anchor;
        bool attach, expand;
        std::vector<int> attachOut, expandOut;
    };
    const Case cases[] = {
        {{1, 1}, false, false, {99, 99}, {6, 99}},   // 6 locked, then 11 open: each stops where it fails
        {{1, 2}, false, false, {11, 99}, {99, 99}},  // 16 filled stops the attach after 11
        {{2, 0}, false, true, {99, 99}, {2, 7}},     // locked cells: only a slot piece fits
        {{0, 6}, false, false, {99, 99}, {30, 99}},  // the second cell leaves the grid
        {{5, 3}, false, false, {99, 99}, {99, 99}},  // outside from the first cell
    };
    for (const Case& c : cases) {
        // Filled with 99, which is no cell, so an entry the check did not write can be told apart.
        // A failed check leaves the cells it had already passed in the list, so only the return
        // value says whether the shape fits.
        std::vector<int> out = {99, 99};
        EXPECT_EQ(manager->CheckSlotToAttach(c.anchor, vertical, out), c.attach) << c.anchor.x << "," << c.anchor.y;
        EXPECT_EQ(out, c.attachOut) << c.anchor.x << "," << c.anchor.y;
        out = {99, 99};
        EXPECT_EQ(manager->CheckSlotToExpand(c.anchor, vertical, out), c.expand) << c.anchor.x << "," << c.anchor.y;
        EXPECT_EQ(out, c.expandOut) << c.anchor.x << "," << c.anchor.y;
    }
    manager->GetSlotByID(16)->ChangeSlotState(State::Highlight);
    std::vector<int> out = {99, 99};
    EXPECT_TRUE(manager->CheckSlotToAttach({1, 2}, vertical, out)) << "a highlighted cell takes a weapon";
    // These are the cells of the second case above; only the state of 16 has changed, from Filled
    // to Highlight, and now both entries are written.
    EXPECT_EQ(out, (std::vector<int>{11, 16}));
    EXPECT_TRUE(manager->CheckSlotToAttach({1, 2}, {}, out)) << "an empty shape fits anywhere";
}

TEST_F(BoardGridTest, HighlightingNeverOpensALockedCellAndClearsOnlyEntriesInTheGrid) {
    manager->Init(0);
    manager->HighlightSlotByIndex(3);
    EXPECT_EQ(state(3), State::Lock);
    manager->HighlightSlotByIndex(11);
    EXPECT_EQ(state(11), State::Highlight);
    EXPECT_EQ(manager->GetSlotByID(11)->_icon->color(), engine::Color(1, 1, 0, 1));
    manager->GetSlotByID(16)->ChangeSlotState(State::Filled);
    // Valid indices run from 0 to 34. Highlighting and un-highlighting take an index outside them
    // without harm to the cells checked below.
    manager->HighlightSlotByIndex(40);
    manager->UnhighlightSlotByIndex(-1);

    // One entry of each kind: a locked cell, a highlighted one, a filled one, the -1 that marks a
    // cleared entry, and an index just past the grid.
    std::vector<int> highlighted = {3, 11, 16, -1, 35};
    manager->UnhighlightAllSlotByIndex(highlighted);
    // The list keeps its length: entries that name a cell are overwritten with -1, and 35 stays
    // because it names none.
    EXPECT_EQ(highlighted, (std::vector<int>{-1, -1, -1, -1, 35}));
    EXPECT_EQ(state(3), State::Lock) << "un-highlighting a locked cell leaves it locked";
    EXPECT_EQ(state(11), State::Empty);
    EXPECT_EQ(state(16), State::Empty) << "the cell state alone does not keep a placed weapon";
    // A change of state cannot unlock a cell, so opening one has to go another way, as Init does
    // for the default cells.
    manager->GetSlotByID(3)->ChangeSlotState(State::Empty);
    EXPECT_EQ(state(3), State::Lock);
    manager->GetSlotByID(11)->ChangeSlotState(State::Lock);
    EXPECT_EQ(state(11), State::Empty) << "Lock is never a change of state";
}

TEST_F(BoardGridTest, ACellIndexOutsideTheGridIsLoggedNotOpened) {
    // 35 is one past the last cell and -2 lies below the first. Each bad entry costs one error in
    // the log, and the good one beside them still opens.
    cells->SlotUnlockDefault = {11, 35, -2};
    manager->Init(0);
    EXPECT_EQ(state(11), State::Empty);
    EXPECT_EQ(log().count(engine::LogLevel::Error), 2u);
    // An index outside the grid gives null, so callers must check the result before they use it.
    EXPECT_EQ(manager->GetSlotByID(35), nullptr);
}

}  // namespace
