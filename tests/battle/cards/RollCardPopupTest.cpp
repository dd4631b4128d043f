// The card roll popup: counters on the battle record, three different cards a show, which
// cards a chapter may offer, one card per show, take-all, and content too thin for three.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleTest.h"
#include "battle/EndWaveEvent.h"
#include "battle/RollWeapon.h"
#include "battle/cards/BuffItem.h"
#include "battle/cards/CardInGame.h"
#include "battle/cards/RollCardPopup.h"
#include "data/CategoryItem.h"
#include "data/CharacterInstanceSaveVariable.h"
#include "data/GameDatabase.h"
#include "data/inventory/Inventory.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "heroes/InventoryVariable.h"

namespace {

using battle_test::BattleTest;
using Trovek::BuffItem;
using Trovek::RollCardPopup;

// Runs the card roll popup in a battle whose card pool and rank weights are set by the test. SetUp
// strips the item list of cards, card() and rankWeights() fill in new ones, enterBattle() starts
// the battle, and popup() wires a popup by hand on first use and returns that same one afterwards.
// A test then calls Show, lets frames pass until the reels rest, selects, rerolls or takes all,
// and reads the result from the inventory, the counters on the main character's data and the
// end-wave chest. The second fixture uses the popup already in the battle scene.
class RollCardPopupTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Only the cards a test makes.
        auto& items = GameDatabase::Instance()->items;
        // This drops entries from the item list, not assets from the asset database. A null entry
        // also fails the cast and so stays in the list.
        std::erase_if(items, [](const auto& ref) { return dynamic_cast<BuffItem*>(ref.get()) != nullptr; });
    }

    // A card has to be in two places: the asset database, which owns it, and the game database's
    // item list, which refers to it. The defaults, unlock 1 and no losses, make a card that the
    // first chapter may offer.
    BuffItem& card(const std::string& id, int rank, int unlock = 1, int lose = 0) {
        auto made = std::make_unique<BuffItem>();
        made->ID = id;
        made->categoryItem = engine::AssetDatabase::current().find<CategoryItem>("Buff");
        made->rank = rank;
        made->levelUnLock = unlock;
        made->loseCount = lose;
        made->weightInventory = 1;
        // The reference comes from add, because the unique pointer is empty once it has been moved
        // from.
        BuffItem& added = engine::AssetDatabase::current().add(std::move(made));
        GameDatabase::Instance()->items.emplace_back(&added);
        return added;
    }
    // The chapter's every wave draws ranks with these weights.
    void rankWeights(const std::vector<int>& weights) {
        // The position of a weight is the rank it stands for, so {1} draws rank 0 alone and {1, 1}
        // draws ranks 0 and 1. The weights go into the first drop variant alone.
        std::vector<Trovek::RatePerWave> entries(1);
        entries[0].rateRankCard = IntProbability(weights);
        Trovek::RollWeapon::Instance()->DropWeaponRate[0].RatePerWave = entries;
    }
    // Call this after enterBattle(), as the tests here do. The pointer is cached and never reset,
    // so once a test has destroyed the popup it must not call this or reel() again.
    RollCardPopup& popup() {
        if (popup_) return *popup_;
        engine::SceneObject& host = engine::SceneObject::create("RollCardPopup");
        auto& p = host.addComponent<RollCardPopup>();
        p.container = &engine::SceneObject::create("Panel", host.transform()).addComponent<UIElement>();
        p.blockTouch = &engine::SceneObject::create("Blocker", host.transform());
        p.rerollText = &engine::SceneObject::create("RerollText", host.transform()).addComponent<engine::Text>();
        p.takeAllText = &engine::SceneObject::create("TakeAllText", host.transform()).addComponent<engine::Text>();
        p.btnReroll = &engine::SceneObject::create("Reroll", host.transform()).addComponent<engine::Button>();
        p.btnTakeAll = &engine::SceneObject::create("TakeAll", host.transform()).addComponent<engine::Button>();
        // These reels get a description text but no scroll rect, unlike the reel wired by hand in
        // the first test. Two frames are enough for them to finish.
        for (int i = 0; i < 3; ++i) {
            auto& reel = engine::SceneObject::create("Card" + std::to_string(i), p.container->transform())
                             .addComponent<Trovek::CardInGame>();
            reel.description = &engine::SceneObject::create("Text", reel.transform()).addComponent<engine::Text>();
            p.cards.emplace_back(&reel);
        }
        p.playerData = hub().mainCharacterDataVariable;
        popup_ = &p;
        return p;
    }
    Trovek::CardInGame& reel(int i) { return *popup().cards[static_cast<size_t>(i)]; }
    int held(const BuffItem& item) const { return hub().mainInventory->value()->GetQuantity(&item); }
    // Counts slots that hold a card, not quantities, so two copies stacked in one slot would count
    // as one. Use held() for the quantity of a single card.
    int heldCards() const {
        int n = 0;
        for (const auto& s : hub().mainInventory->value()->slots) n += dynamic_cast<BuffItem*>(s->Item()) != nullptr;
        return n;
    }
    // A set folds duplicates together, so a size of 3 proves that the three reels offer different
    // cards.
    std::set<std::string> offeredIds() {
        std::set<std::string> ids;
        for (const auto& c : popup().Offered()) ids.insert(c->ID);
        return ids;
    }
    // A battle without an end-wave chest counts as not showing one, so this can be asked at any
    // time after enterBattle().
    bool chestShown() const { return battle().chestEndWave && battle().chestEndWave->activeSelf(); }

    RollCardPopup* popup_ = nullptr;
};

TEST_F(RollCardPopupTest, AReelWrapsItsCellsTurnsEpicOnTheWayAndStopsAtRest) {
    BuffItem& epic = card("Epic", 2);
    engine::SceneObject& host = engine::SceneObject::create("Reel");
    auto& reel = host.addComponent<Trovek::CardInGame>();
    auto& scroll = host.addComponent<engine::ScrollRect>();
    engine::SceneObject& content = engine::SceneObject::create("Content", host.transform());
    scroll.content = &content.addComponent<engine::RectTransform>();
    // Four cells stand one below the other at y = 0, -100, -200 and -300. That is the rest
    // position the reel has to come back to after wrapping.
    for (int k = 0; k < 4; ++k) {
        auto& cell = engine::SceneObject::create("Cell" + std::to_string(k), content.transform())
                         .addComponent<engine::RectTransform>();
        cell.sizeDelta({100, 100});
        cell.anchoredPosition({0, -100.0f * k});
        cell.sceneObject().addComponent<engine::Image>();
    }
    reel.scrollRect = &scroll;
    reel.cardInfo = &engine::SceneObject::create("Info", host.transform());
    reel.scrollSpeed = 3000;
    reel.slowDownSpeed = 600;
    reel.targetIndex = 1;
    int epics = 0, finished = 0;
    reel.upEpic.add([&] { ++epics; });
    step();
    reel.SetResult(&epic);
    // The rank 2 card is expected to ask for 5 rounds, and further down the rounds really made
    // must reach at least that many.
    EXPECT_EQ(reel.spinRounds, 5);
    reel.onFinishRoll = [&] { ++finished; };
    reel.StartScrolling();
    // The cap of 600 frames keeps a reel that does not stop from hanging the test; the check after
    // the loop then reports it.
    for (int frame = 0; frame < 600 && reel.isScrolling; ++frame) step();
    EXPECT_FALSE(reel.isScrolling);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(epics, 1);
    EXPECT_GE(reel.totalRounds, 5);
    EXPECT_EQ(reel.ShownRank(), 2);
    EXPECT_TRUE(reel.cardInfo->activeSelf());
    // Wrapping moves cells about while the reel spins, so this checks that no offset is left over
    // once it has stopped.
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(reel.items[static_cast<size_t>(k)]->anchoredPosition().y, -100.0f * k);
    EXPECT_EQ(reel.items[0]->sceneObject().getComponent<engine::Image>()->sprite(), epic.Icon());
}

// The record counts uses upwards while the texts show what is left: one reroll makes the record 1
// and the text "4/5". Four cards of one rank leave some choice for a draw of three different ones.
TEST_F(RollCardPopupTest, CountersStartFullAndRerollsRunOut) {
    for (int i = 0; i < 4; ++i) card("C" + std::to_string(i), 0);
    rankWeights({1});
    enterBattle();
    popup().Show();
    EXPECT_EQ(popup().rerollText->text(), "5/5");
    EXPECT_EQ(popup().takeAllText->text(), "3/3");
    EXPECT_TRUE(popup().blockTouch->activeSelf()) << "blocked while the reels spin";
    EXPECT_EQ(offeredIds().size(), 3u) << "three different cards";
    // The blocker goes away when the reels have finished, which takes frames, so nothing can be
    // selected in the frame that shows the popup.
    step();
    step();
    EXPECT_FALSE(popup().blockTouch->activeSelf());

    popup().OnRerollRewarded();
    EXPECT_EQ(popup().rerollText->text(), "4/5");
    EXPECT_EQ(offeredIds().size(), 3u);
    // No frame passes between these four calls, so a reroll is accepted while the reels of the one
    // before are still spinning.
    for (int i = 0; i < 4; ++i) popup().OnRerollRewarded();
    EXPECT_EQ(popup().rerollText->text(), "0/5");
    EXPECT_FALSE(popup().btnReroll->interactable());
    // A sixth reroll finds none left and must not be counted: the record stays at 5 instead of
    // going to 6.
    popup().OnRerollRewarded();
    EXPECT_EQ(hub().mainCharacterDataVariable->value().rerollCardCount, 5);
    // Rerolls and take-all have separate counters, so using up the first leaves the second button
    // working.
    EXPECT_TRUE(popup().btnTakeAll->interactable());
}

TEST_F(RollCardPopupTest, OneTapTakesOneCardAndTheBattleGoesOnAfter400Ms) {
    for (int i = 0; i < 3; ++i) card("C" + std::to_string(i), 0);
    rankWeights({1});
    enterBattle();
    popup().Show();
    stepFrames(2);
    // The first selection ends the show. The second reel and the take-all that follow must neither
    // add a card nor use up a take-all, which is why its counter is still 0 below.
    reel(0).Select();
    reel(1).Select();
    popup().OnTakeAllRewarded();
    EXPECT_EQ(heldCards(), 1) << "once a card is taken the show is over";
    EXPECT_EQ(hub().mainCharacterDataVariable->value().takeAllCardCount, 0);
    EXPECT_TRUE(popup().blockTouch->activeSelf());
    // The wait is 0.4 seconds: at 0.3 the chest is still hidden, and after 0.2 more, at 0.5, it
    // has to be there.
    stepSeconds(0.3f);
    EXPECT_FALSE(chestShown());
    stepSeconds(0.2f);
    EXPECT_TRUE(chestShown());
    EXPECT_FALSE(popup().container->IsActive());
}

TEST_F(RollCardPopupTest, APopupGoneBeforeItsCloseLeadsNowhere) {
    for (int i = 0; i < 3; ++i) card("C" + std::to_string(i), 0);
    rankWeights({1});
    enterBattle();
    popup().Show();
    stepFrames(2);
    reel(0).Select();
    // The popup goes while its delayed close is still pending. From here on the test may look at
    // the battle only, since the cached popup pointer is dead.
    engine::Object::destroy(&popup().sceneObject());
    stepSeconds(0.5f);
    EXPECT_FALSE(chestShown());
}

TEST_F(RollCardPopupTest, TakeAllTakesEveryReelsCardAndCountsOnce) {
    std::vector<BuffItem*> made;
    for (int i = 0; i < 3; ++i) made.push_back(&card("C" + std::to_string(i), 0));
    rankWeights({1});
    enterBattle();
    popup().Show();
    stepFrames(2);
    popup().OnTakeAllRewarded();
    for (BuffItem* c : made) EXPECT_EQ(held(*c), 1) << c->ID;
    EXPECT_EQ(popup().takeAllText->text(), "2/3");
    // The second call comes after the show is over, so the record stays at 1, matching the "2/3"
    // shown after the first.
    popup().OnTakeAllRewarded();
    EXPECT_EQ(hub().mainCharacterDataVariable->value().takeAllCardCount, 1);
    stepSeconds(0.5f);
    EXPECT_TRUE(chestShown());
}

TEST_F(RollCardPopupTest, AChapterOffersOnlyCardsItHasUnlocked) {
    for (int i = 0; i < 3; ++i) card("Open" + std::to_string(i), 0);
    // Two cards of the drawn rank that must stay out: one unlocks at level 2, the other asks for
    // one loss, and this battle has neither.
    card("Later", 0, 2);
    card("Losers", 0, 1, 1);
    // Rank 1 has too few open cards: a draw of it is drawn again.
    card("RankOne", 1);
    rankWeights({1, 1});
    enterBattle();
    // Ranks are drawn at random, so a single show could miss the rank 1 case; twenty shows with
    // even weights hardly can.
    for (int show = 0; show < 20; ++show) {
        popup().Show();
        EXPECT_EQ(offeredIds(), (std::set<std::string>{"Open0", "Open1", "Open2"})) << show;
    }
}

TEST_F(RollCardPopupTest, ADuelOffersEveryCardOfTheRank) {
    card("Open", 0);
    card("Late", 0, 9);
    card("Losing", 0, 1, 4);
    rankWeights({1});
    enterBattle();
    hub().battleMode(BattleMode::Boss);
    std::vector<Trovek::RatePerWave> entries(1);
    entries[0].rateRankCard = IntProbability(std::vector<int>{1});
    // The variants all get the weights, not just the first as in rankWeights, so the draw is rank
    // 0 whichever one the duel reads.
    for (auto& variant : Trovek::RollWeapon::Instance()->DropWeaponRate) variant.RatePerWave = entries;
    popup().Show();
    EXPECT_EQ(offeredIds(), (std::set<std::string>{"Open", "Late", "Losing"}));
}

TEST_F(RollCardPopupTest, ThinContentOffersWhatThereIsOrLetsTheBattleGoOn) {
    card("A", 0);
    card("B", 0);
    rankWeights({1, 1});
    enterBattle();
    popup().Show();
    EXPECT_EQ(offeredIds(), (std::set<std::string>{"A", "B"}));
    // With two cards for three reels the spare reel is switched off, not filled with a repeat.
    EXPECT_FALSE(reel(2).sceneObject().activeSelf());
    stepFrames(2);
    EXPECT_FALSE(popup().blockTouch->activeSelf()) << "two reels are all it waits for";

    auto& items = GameDatabase::Instance()->items;
    std::erase_if(items, [](const auto& ref) { return dynamic_cast<BuffItem*>(ref.get()) != nullptr; });
    // With no cards left at all, the redraws must still come to an end. The popup then blocks
    // nothing and opens the chest within the call, without the delay that follows a taken card.
    popup().Show();
    EXPECT_TRUE(popup().Offered().empty());
    EXPECT_FALSE(popup().blockTouch->activeSelf());
    EXPECT_TRUE(chestShown());
}

}  // namespace

namespace {

// The content's own popup in the battle scene, reached the way a player reaches it.
class ContentCardRollTest : public battle_test::BattleTest {};

TEST_F(ContentCardRollTest, AWaveEndWithACardChestLeadsThroughTheContentPopupToTheWeaponChest) {
    enterBattle();
    Trovek::RollCardPopup* popup = nullptr;
    for (auto* p : engine::World::current().findObjectsOfType<Trovek::RollCardPopup>(true)) popup = p;
    ASSERT_NE(popup, nullptr);
    // The content's first chapter offers a card chest after the wave numbered 2.
    engine::EventBus::Raise(Trovek::EndWaveEvent{2, false});
    ASSERT_TRUE(battle().chestRollCard->activeSelf());
    battle().RollCard();
    EXPECT_TRUE(popup->container->IsActive());
    EXPECT_EQ(popup->Offered().size(), 3u);
    EXPECT_EQ(popup->rerollText->text(), "5/5");
    stepFrames(2);
    auto& reel = *popup->cards[0];
    EXPECT_FALSE(reel.description->text().empty());
    // A brace left in the text would mean that a placeholder in the card's description was not
    // filled in.
    EXPECT_EQ(reel.description->text().find('{'), std::string::npos) << reel.description->text();
    BuffItem* first = popup->Offered()[0].get();
    // The press goes through the reel's button, so this also checks that the content connects the
    // button to the selection, which the tests above skip by calling Select themselves.
    reel.getComponent<engine::Button>()->press();
    EXPECT_EQ(hub().mainInventory->value()->GetQuantity(first), 1);
    stepSeconds(0.5f);
    EXPECT_TRUE(battle().chestEndWave->activeSelf());
}

}  // namespace
