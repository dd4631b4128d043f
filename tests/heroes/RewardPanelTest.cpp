// The reward list and its cell: the sort order, the rank frame of a line, the amount text,
// and the lines shared with the caller.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/inventory/BaseItem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/ui/ImageSpritePicker.h"
#include "heroes/RewardPanel.h"
#include "support/WorldTest.h"

using RPG::Scripts::Inventory::BaseItem;

namespace {

// A list of reward lines goes into the panel through DataSource, which orders it and shows one
// cell per line, and the tests read back what those cells display. The fixture builds by hand what
// a screen would supply: six rank frames, a hidden cell template and the object the panel is
// attached to. Items are made per test with a chosen base rank, so a line's own rank and the
// item's rank can be varied separately. Whether the panel sorts is decided by isSort, which must
// be set before the data is given.
class RewardPanelTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        auto& db = engine::AssetDatabase::current();
        // The number in each name is also its index in the picker, so a frame's name in the
        // results tells which rank was drawn.
        for (int r = 0; r < 6; ++r) frames.push_back(&db.create<engine::Sprite>("RankFrame" + std::to_string(r)));
        icon = &db.create<engine::Sprite>("IconOre");

        // The cell template, hidden, as a screen keeps it.
        engine::SceneObject& cell = engine::SceneObject::create("Cell", false);
        // The template's parts are wired before the panel receives it, since the cells it shows
        // need the frame, icon and amount.
        auto& view = cell.addComponent<ItemRewardUI>();
        engine::SceneObject& frame = engine::SceneObject::create("Frame", cell.transform());
        frame.addComponent<engine::Image>();
        auto& picker = frame.addComponent<ImageSpritePicker>();
        for (engine::Sprite* s : frames) picker.frames.emplace_back(s);
        view.frame = &picker;
        view.icon = &engine::SceneObject::create("Icon", cell.transform()).addComponent<engine::Image>();
        view.textQuantity = &engine::SceneObject::create("Amount", cell.transform()).addComponent<engine::Text>();

        engine::SceneObject& list = engine::SceneObject::create("Rewards");
        panel = &list.addComponent<RewardPanel>();
        panel->itemTemplate = &view;
        panel->attachMent = &list;
    }

    BaseItem& item(const std::string& id, int baseRank) {
        BaseItem& made = engine::AssetDatabase::current().create<BaseItem>(id);
        made.ID = id;
        made.rank = baseRank;
        return made;
    }
    // A rank left out becomes -1, meaning that the line sets none of its own.
    static RewardLine line(BaseItem& what, int quantity, int rank = -1) {
        return std::make_shared<ItemWithQuantity>(&what, quantity, rank);
    }
    // What the cells show, in list order: item id, frame index and amount.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (ItemRewardUI* cell : panel->GetItemsActive()) {
            // A cell without a sprite reads as "-" and does not crash the helper.
            const engine::Sprite* frame = cell->frame->Image()->sprite();
            out.push_back(cell->Data()->item->ID + " " + (frame ? frame->name() : "-") + " " + cell->textQuantity->text());
        }
        return out;
    }

    RewardPanel* panel = nullptr;
    std::vector<engine::Sprite*> frames;
    engine::Sprite* icon = nullptr;
};

TEST_F(RewardPanelTest, HigherRanksComeFirstThenHigherBaseRanksAndTiesKeepTheirOrder) {
    BaseItem& ore = item("Ore", 0);
    BaseItem& sword = item("Sword", 1);
    BaseItem& shield = item("Shield", 0);
    // The quantities tell the lines apart. Line ranks 3, 2 and 1 come first; among the three at 0
    // the sword leads with base rank 1, and the shields, equal in both ranks, stay as 1 then 2.
    const std::vector<RewardLine> given = {line(ore, 5, 1), line(ore, 7, 3), line(ore, 9, 2), line(shield, 1, 0),
                                           line(sword, 1, 0), line(shield, 2, 0)};
    panel->DataSource(given);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Ore RankFrame3 7", "Ore RankFrame2 9", "Ore RankFrame1 5",
                                                 "Sword RankFrame1 1", "Shield RankFrame0 1", "Shield RankFrame0 2"}));
    // The panel keeps its own order; the caller's list is as it was.
    EXPECT_EQ(given[0]->quantity, 5);

    // With sorting off the same three ore lines keep the order they were given in.
    panel->isSort = false;
    panel->DataSource({line(ore, 5, 1), line(ore, 7, 3), line(ore, 9, 2)});
    EXPECT_EQ(shown(), (std::vector<std::string>{"Ore RankFrame1 5", "Ore RankFrame3 7", "Ore RankFrame2 9"}));
}

TEST_F(RewardPanelTest, ACellShowsTheHigherOfTheLineAndBaseRankWithTheAmountGrouped) {
    BaseItem& helmet = item("Helmet", 2);
    // A new item already has one icon entry, so the first can be filled without adding it.
    helmet.Icons.front().value = icon;
    BaseItem& ore = item("Ore", 0);
    panel->isSort = false;
    // For the helmet, with base rank 2, the higher rank wins: -1 and 1 both give frame 2, while 4
    // gives frame 4. Rank 9 is held to the last frame, 5, and the large amount is grouped with
    // dots.
    panel->DataSource({line(helmet, 1), line(helmet, 1, 1), line(helmet, 1, 4), line(ore, 1234567), line(ore, 3, 9)});
    // An unset rank (-1) shows the base rank; a rank past the last frame shows the last.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Helmet RankFrame2 1", "Helmet RankFrame2 1", "Helmet RankFrame4 1",
                                                 "Ore RankFrame0 1.234.567", "Ore RankFrame5 3"}));
    EXPECT_EQ(panel->GetItemsActive()[0]->icon->sprite(), icon);
    // The ore was given no icon, so its cell has no sprite and does not borrow the helmet's.
    EXPECT_EQ(panel->GetItemsActive()[3]->icon->sprite(), nullptr);
    // A line with no item and no rank still gets a valid frame, the lowest.
    EXPECT_EQ(ItemRewardUI::FrameRank(ItemWithQuantity(nullptr, 1)), 0);
}

}  // namespace
