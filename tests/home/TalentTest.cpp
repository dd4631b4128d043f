// The talent shop: the tier draw and its fall-backs, a level gained on an owned talent, the
// purchase that takes nothing when no talent can be given, and the price read before the
// counter rises.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GameConfig.h"
#include "data/inventory/ItemInstance.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/EventBus.h"
#include "engine/core/Random.h"
#include "engine/storage/SaveStore.h"
#include "home/HudTest.h"
#include "home/PanelOpenCardTalent.h"
#include "home/PanelTalent.h"
#include "home/ShowToastEvent.h"
#include "home/TalentItemUI.h"

namespace hud_test {
namespace {

// Fixture that wires a talent panel and its card screen by hand. It starts with 100000 coins, so a
// purchase fails for lack of money only where a test lowers the balance.
class TalentTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        start();
        toasts = std::make_unique<Toasts>();
        engine::SceneObject& root = engine::SceneObject::create("Talents");
        // The card screen starts inactive, so finding it active later means that a purchase opened
        // it.
        engine::SceneObject& cards = engine::SceneObject::create("Cards", root.transform(), false);
        card = &cards.addComponent<PanelOpenCardTalent>();
        card->nameCardText = &engine::SceneObject::create("Name", cards.transform()).addComponent<engine::Text>();
        card->mainMergeResult = &engine::SceneObject::create("Merge", cards.transform()).addComponent<engine::Text>();
        card->resultItems = {&engine::SceneObject::create("First", cards.transform()).addComponent<engine::Text>()};
        card->infoLayer = &engine::SceneObject::create("Info", cards.transform()).addComponent<UIElement>();
        panel = &root.addComponent<PanelTalent>();
        panel->panelOpenCardTalent = card;
        panel->upgradePrice = &engine::SceneObject::create("Price", root.transform()).addComponent<engine::Text>();
        setHeld("Coin", 100000);
    }
    TalentItem& talent(const std::string& id) { return *engine::AssetDatabase::current().find<TalentItem>(id); }
    // Puts an equipped talent of the given level into the inventory. Tests raise talents to their
    // maximum this way to take them out of the draw.
    void own(const std::string& id, int level) {
        ItemInstance data;
        data.levelItem = level;
        data.isEquip = true;
        inventory().AddItem(&talent(id), 1, &data);
    }
    // Returns 0 for a talent that is not held, which no owned talent has, since new ones join at
    // level 1. The cast relies on the slot carrying ItemInstance data, so pass talent ids only.
    int levelOf(const std::string& id) {
        for (const auto& slot : inventory().slots)
            if (slot->item == id) return static_cast<ItemInstance*>(slot->dataExtend.get())->levelItem;
        return 0;
    }
    int held(const std::string& id) { return inventory().GetQuantity(&item(id)); }
    void setHeld(const std::string& id, int quantity) { inventory().SetQuantity(&item(id), quantity); }
    // The tier table's draw lands on tier `tier` (weights 70/25/5 of 100).
    static int drawOf(int tier) { return tier == 0 ? 0 : tier == 1 ? 80 : 99; }

    std::unique_ptr<Toasts> toasts;
    PanelTalent* panel = nullptr;
    PanelOpenCardTalent* card = nullptr;
};

// A draw uses one scripted number for the tier and, once a tier with candidates is found, another
// for the talent within it. Weights 70/25/5 put 0..69 in tier 0, 70..94 in tier 1 and 95..99 in
// tier 2, so 0, 80 and 99 select them.
TEST_F(TalentTest, AnExhaustedTierIsDrawnAgainAndALoneTierIsUsedWhateverWasDrawn) {
    // Tier 2 has no talent: drawn twice, it is drawn again until tier 1 comes up.
    engine::Random::scriptInts({drawOf(2), drawOf(2), drawOf(1), 0});
    EXPECT_EQ(PanelTalent::Draw(), &talent("TalentCritical"));
    // All four numbers are used: three tier draws and one pick. A number left over would mean that
    // a draw was skipped.
    EXPECT_EQ(engine::Random::scriptedLeft(), 0u);

    // A tier that never comes up in 1001 draws gives no talent (the purchase then takes nothing).
    engine::Random::scriptInts(std::vector<int>(PanelTalent::MaxRedraws + 1, drawOf(2)));
    // The script holds the first draw and MaxRedraws repeats, all on the empty tier. It has no
    // number for a pick, because giving up must come before one.
    EXPECT_EQ(PanelTalent::Draw(), nullptr);
    engine::Random::clearScript();

    // Only tier 0 left (tier 1's talent at its maximum): the drawn tier 1 is ignored.
    own("TalentCritical", 3);
    // The first number names tier 1, which has no candidate left. The second picks index 1 among
    // the talents of tier 0.
    engine::Random::scriptInts({drawOf(1), 1});
    EXPECT_EQ(PanelTalent::Draw(), &talent("TalentHealth"));
}

// Health at 5 and Critical at 3 are at their maximum, so Attack is the only talent left and the
// result is certain without scripted numbers.
TEST_F(TalentTest, AnOwnedTalentGainsALevelShownAsAMerge) {
    own("TalentAttack", 3);
    own("TalentHealth", 5);
    own("TalentCritical", 3);
    int events = 0;
    struct Listener : engine::IBusListener<BehaviorInventoryEvent> {
        int* count;
        void OnBusEvent(const BehaviorInventoryEvent&) override { ++*count; }
    } listener;
    listener.count = &events;
    engine::EventBus::Subscribe<BehaviorInventoryEvent>(&listener);
    const int coins = held("Coin");
    panel->Upgrade();
    // The listener is a local object, so it has to leave the bus before the test body ends.
    engine::EventBus::Unsubscribe<BehaviorInventoryEvent>(&listener);
    EXPECT_EQ(levelOf("TalentAttack"), 4);
    EXPECT_TRUE(card->MergeAnimation());
    EXPECT_EQ(card->resultItems[0]->text(), "Lv.3");
    EXPECT_EQ(card->mainMergeResult->text(), "Lv.4");
    EXPECT_GE(events, 1);
    EXPECT_EQ(held("Coin"), coins - 500);
    // The level, the payment and the counter are saved together.
    const GameData stored = saved();
    EXPECT_EQ(stored.levelTalent, 2);
    EXPECT_EQ(stored.mainGameInventory->GetQuantity("Coin", "Currency"), coins - 500);
    // The reveal: cards, then the merge, then the info layer.
    EXPECT_TRUE(card->sceneObject().activeSelf());
    // The info layer must still be hidden after 3 seconds and visible after 6.1, so the times of
    // the reveal can shift a little without breaking the test.
    stepSeconds(3.0f);
    EXPECT_FALSE(card->infoLayer->IsActive());
    stepSeconds(3.1f);
    EXPECT_TRUE(card->infoLayer->IsActive());
}

TEST_F(TalentTest, ANewTalentJoinsAtLevelOneEquipped) {
    engine::Random::scriptInts({drawOf(1), 0});
    panel->Upgrade();
    ASSERT_EQ(levelOf("TalentCritical"), 1);
    EXPECT_FALSE(card->MergeAnimation());
    EXPECT_TRUE(static_cast<ItemInstance*>(card->CacheSlotInventory()->dataExtend.get())->isEquip);
    EXPECT_EQ(card->nameCardText->text(), "Keen Eye");
}

// With all three talents at their maximum the draw finds nothing. That has to be known before the
// payment: the coins, the counter and the closed card screen all stay as they were.
TEST_F(TalentTest, WithEveryTalentAtMaximumThePurchaseTakesNothing) {
    own("TalentAttack", 5);
    own("TalentHealth", 5);
    own("TalentCritical", 3);
    const int coins = held("Coin");
    panel->Upgrade();
    EXPECT_EQ(toasts->shown, std::vector<std::string>{"Max level"});
    EXPECT_EQ(held("Coin"), coins);
    EXPECT_EQ(record().levelTalent, 1);
    EXPECT_FALSE(card->sceneObject().activeSelf());
}

// Two owned talents are filled up to the five slots asked for, so the last three entries are empty
// cells.
TEST_F(TalentTest, TheListShowsTalentsByRankAndTierThenEmptyCellsAndACellShowsItsBoost) {
    own("TalentAttack", 3);
    own("TalentCritical", 1);
    panel->reverseSlot = 5;
    panel->ShowCategory();
    const auto& list = panel->DataSource();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0]->item, "TalentCritical");  // rank 3 before rank 1
    EXPECT_EQ(list[1]->item, "TalentAttack");
    for (size_t i = 2; i < 5; ++i) EXPECT_TRUE(list[i]->Empty());
    auto& cell = engine::SceneObject::create("Cell").addComponent<TalentItemUI>();
    cell.levelText = &engine::SceneObject::create("Level", cell.transform()).addComponent<engine::Text>();
    cell.booster = &engine::SceneObject::create("Boost", cell.transform()).addComponent<engine::Text>();
    cell.SetData(list[1]);
    EXPECT_EQ(cell.levelText->text(), "Lv.3");
    // rfind with position 0 matches only at the start, so the text has to begin with the name of
    // the boost.
    EXPECT_EQ(cell.booster->text().rfind("Attack ", 0), 0u);        // the description's format
    EXPECT_NE(cell.booster->text().find("15"), std::string::npos);  // 5 + 2 x 5 at level 3
}

// The price is 500 plus 250 for each step of the counter above 1, so counter 3 costs 1000. 999
// coins are refused and exactly 1000 are enough. If the counter rose first, the price would
// already be 1250 and the second purchase would fail.
TEST_F(TalentTest, PriceToggleAndTestReadTheCounterBeforeItRises) {
    record().levelTalent = 3;  // 500 + 2 x 250
    setHeld("Coin", 999);
    panel->UpdatePrice();
    EXPECT_EQ(panel->upgradePrice->text(), "1000");
    panel->Upgrade();
    EXPECT_EQ(toasts->shown, std::vector<std::string>{"Not enough <color=\"red\">Coins</color>"});
    EXPECT_EQ(record().levelTalent, 3);
    setHeld("Coin", 1000);
    panel->Upgrade();
    EXPECT_EQ(held("Coin"), 0);
    EXPECT_EQ(record().levelTalent, 4);
    panel->UpdatePrice();
    EXPECT_EQ(panel->upgradePrice->text(), "1250");
}

}  // namespace
}  // namespace hud_test
