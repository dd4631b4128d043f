// The game manager: start-up, saving on every change, grants and payments, the best wave and
// the chest counters.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/HubTest.h"
#include "data/TrovekUtility.h"
#include "data/inventory/InventoryUltis.h"
#include "data/inventory/ItemInstance.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace hub_test {
namespace {

// Drives the game manager through its static calls and the shared variables, then compares three
// views: the live record in memory, the record decoded from the in-memory store, and the
// announcements on the bus, the analytics recorder and the log. Start-up runs inside startManager,
// so a test that needs stored state writes it to the store before that call, and one that watches
// later changes subscribes after it. A value present in the live record but absent from the stored
// one means that a change was made and not written.
class GameManagerTest : public HubTest {
protected:
    // The stored record's text, to see whether anything wrote it.
    std::string storedText() { return store().text("MainGame").value_or(""); }
};

// The journal pins the order of start-up as seen by listeners. Each entry captures values that
// later steps will change, so moving a step alters the text of an entry and not just its position.
TEST_F(GameManagerTest, StartUpRunsInOrder) {
    store().save("AdditionTime1", 3600.0);
    store().save("CountChestS", 4);
    store().save("CountChestGold", 2);
    GameData stored = startingRecord();
    stored.BestZone = 3;
    // With no stored choice, start-up falls back on the first hero of the record, which is why the
    // last journal entry reads select=Knight choose=Knight.
    stored.selectCharacter.clear();
    // An empty stack works as a marker for the clean-up step. It is still counted when the record
    // is announced (zeroStacks=1) and gone when the chapter is announced (zeroStacks=0), so the
    // removal happens between the two.
    stored.mainGameInventory->slots.push_back(std::make_shared<SlotInventory>("Gem", "Currency", 0));
    store().save("MainGame", stored);
    const std::string storedBefore = storedText();

    std::vector<std::string> journal;
    // The comparison adds 1 for a stack of zero or less and 0 otherwise. It goes through live() at
    // the moment of the call, so it counts the loaded record and not the one present when the
    // lambda was made.
    auto zeroStacks = [this] {
        int n = 0;
        for (const auto& s : live().mainGameInventory->slots) n += s->quantity <= 0;
        return n;
    };
    // By this announcement the clock offset, both chest counters and the instance are in place,
    // while the chapter is still 0. A listener of the record may therefore rely on the former but
    // not on the chapter.
    record->changed.add([&] {
        journal.push_back(engine::format("record offset={0} chests={1},{2} chapter={3} zeroStacks={4} instance={5}",
                                         TrovekUtility::AdditionTime().totalSeconds(), countChestS->value(),
                                         countChestGold->value(), currentChapter->value(), zeroStacks(),
                                         GameManager::InstanceRaw() ? "yes" : "no"));
    });
    currentChapter->changed.add([&] {
        journal.push_back(engine::format("chapter={0} select={1} zeroStacks={2}", currentChapter->value(),
                                         currentSelectChapter->value(), zeroStacks()));
    });
    // The frame rate tells where the cap is applied: still -1 here, and 300 by the time the
    // inventory is announced.
    currentSelectChapter->changed.add([&] {
        journal.push_back(engine::format("selectChapter={0} frameRate={1}", currentSelectChapter->value(),
                                         engine::Time::targetFrameRate()));
    });
    mainGameInventory->changed.add([&] {
        journal.push_back(engine::format("inventory same={0} frameRate={1} select={2} choose={3}",
                                         mainGameInventory->value() == live().mainGameInventory,
                                         engine::Time::targetFrameRate(), selectCharacter->rawValue(),
                                         chooseCharacter->rawValue()));
    });
    // This text is missing from the expected journal on purpose: the counters are loaded without
    // notifying, although both have stored values (4 and 2).
    countChestS->changed.add([&] { journal.push_back("chests notified"); });

    startManager();

    EXPECT_EQ(journal, (std::vector<std::string>{
                           "record offset=3600 chests=4,2 chapter=0 zeroStacks=1 instance=yes",
                           "chapter=3 select=0 zeroStacks=0",
                           "selectChapter=3 frameRate=-1",
                           "inventory same=True frameRate=300 select=Knight choose=Knight",
                       }));
    // Start-up reads the offset and leaves the stored number as it was.
    EXPECT_EQ(store().load("AdditionTime1", 0.0), 3600.0);
    // Nothing during start-up saved the record; the first announced change does.
    EXPECT_EQ(storedText(), storedBefore);
    // The manager listens to the record by now, so this announcement alone triggers the save. The
    // text must differ because the stored copy still held the empty Gem stack that start-up
    // dropped from the live record.
    record->RaiseChanged();
    EXPECT_NE(storedText(), storedBefore);
    EXPECT_EQ(saved().mainGameInventory->slots.size(), 1u);
    EXPECT_TRUE(analytics->events.empty());
}

// Nothing is stored under the record's key, so the live record comes from the variable's initial
// value.
TEST_F(GameManagerTest, FirstStartCopiesTheConfiguredRecord) {
    startManager();
    EXPECT_EQ(live().BestZone, 1);
    EXPECT_EQ(currentChapter->value(), 1);
    EXPECT_EQ(currentSelectChapter->value(), 1);
    EXPECT_EQ(selectCharacter->rawValue(), "Knight");
    EXPECT_EQ(mainInventory().GetQuantity("Coin", "Currency"), 100);
    // A copy: playing never changes the starting record of a new player.
    GameManager::AddItem(coin, 5, "Test");
    // The live stack now holds 105 coins while the configured one keeps 100. The inventory is held
    // by pointer, so copying that pointer alone would let play change both; the next check
    // compares the addresses.
    EXPECT_EQ(record->initialValue().mainGameInventory->slots[0]->quantity, 100);
    EXPECT_NE(record->initialValue().mainGameInventory.get(), live().mainGameInventory.get());
}

// The manager is wired to a different record variable than the hub. The two carry different
// chapters, 7 and 1, so a later value shows which of them was used.
TEST_F(GameManagerTest, TheHubsRecordVariableIsTheOneLoadedAndSaved) {
    GameDataVariable& other = assets().create<GameDataVariable>("OtherGameData");
    GameData template_;
    template_.BestZone = 7;
    other.initialValue(std::move(template_));
    other.resetValue();
    // The object is created inactive so that the fields can be set before start-up, which runs on
    // setActive(true).
    engine::SceneObject& object = engine::SceneObject::create("GameManager", false);
    GameManager& manager = object.addComponent<GameManager>();
    manager.gameDataVariable = &other;
    manager.currentChapter = currentChapter;
    object.setActive(true);

    EXPECT_TRUE(log().containsSubstring("not the global one"));
    // Chapter 1 comes from the hub's record; the manager's own variable would have given 7. The
    // mismatch is logged and start-up goes on.
    EXPECT_EQ(currentChapter->value(), 1);
    GameManager::AddItem(coin, 1, "Test");
    EXPECT_EQ(saved().BestZone, 1);
    EXPECT_EQ(saved().Coin(), 101);
    EXPECT_EQ(other.value().BestZone, 7);
}

// A record without heroes leaves no first hero to fall back on. Both character variables stay
// empty, a line is logged, and the chapter is still taken from the record.
TEST_F(GameManagerTest, ASaveWithoutHeroesSelectsNobody) {
    GameData empty;
    empty.BestZone = 2;
    store().save("MainGame", empty);
    startManager();
    EXPECT_EQ(selectCharacter->rawValue(), "");
    EXPECT_EQ(chooseCharacter->rawValue(), "");
    EXPECT_TRUE(log().containsSubstring("no hero is selected"));
    EXPECT_EQ(currentChapter->value(), 2);
}

// Knight comes first in the list and Archer second, so a fallback to the first hero would show up
// as Knight.
TEST_F(GameManagerTest, AStoredChoiceWinsOverTheFirstHero) {
    GameData stored = startingRecord();
    CharacterInstanceSave second;
    second.characterID = "Archer";
    stored.characterInventory.push_back(std::move(second));
    stored.selectCharacter = "Archer";
    store().save("MainGame", stored);
    startManager();
    EXPECT_EQ(selectCharacter->rawValue(), "Archer");
}

TEST_F(GameManagerTest, AHeroChosenBeforeTheStartIsKept) {
    // Set without notifying, so the value is simply there when the manager starts. The record
    // holds no Mage, yet the choice is kept and copied to the other character variable.
    selectCharacter->setValueWithoutNotify("Mage");
    startManager();
    EXPECT_EQ(selectCharacter->rawValue(), "Mage");
    EXPECT_EQ(chooseCharacter->rawValue(), "Mage");
}

TEST_F(GameManagerTest, AnUnreadableRecordIsKeptAsideAndTheGameStartsFresh) {
    store().save("MainGame", std::string("not a record"));
    startManager();
    EXPECT_EQ(live().BestZone, 1);
    EXPECT_EQ(mainInventory().GetQuantity("Coin", "Currency"), 100);
    const auto aside = store().setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].key, "MainGame");
    // The rejected value is kept as the stored text, which includes the quotes of a serialized
    // string.
    EXPECT_EQ(aside[0].value, "\"not a record\"");
    EXPECT_GE(log().count(engine::LogLevel::Error), 1u);
}

TEST_F(GameManagerTest, ASecondManagerNeitherReloadsNorListens) {
    GameManager& first = startManager();
    GameData* liveRecord = &live();
    Inventory* liveInventory = live().mainGameInventory.get();
    live().BestWave = 9;  // a change not yet saved
    // The stored record is replaced by one without the 9, so a reload by the second manager would
    // show as a lost BestWave.
    store().save("MainGame", startingRecord());
    const size_t recordListeners = record->changed.count();
    const size_t inventoryListeners = InventoryUltis::onInventoryChangeEvent.count();
    const size_t waveListeners = currentWave->changed.count();

    GameManager& second = startManager("Copy");
    EXPECT_EQ(&live(), liveRecord);
    EXPECT_EQ(live().mainGameInventory.get(), liveInventory);
    EXPECT_EQ(live().BestWave, 9);
    EXPECT_EQ(record->changed.count(), recordListeners);
    EXPECT_EQ(InventoryUltis::onInventoryChangeEvent.count(), inventoryListeners);
    EXPECT_EQ(currentWave->changed.count(), waveListeners);
    // The duplicate outlives its own start-up and is destroyed during the next step, so it is
    // watched through a Ref, which turns false once its target is gone. The plain reference must
    // not be used after that step.
    engine::Ref<GameManager> copy(&second);

    step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(GameManager::InstanceRaw().get(), &first);
    // The static call still reaches the first manager. Saving writes the whole record, so the
    // pending BestWave of 9 is stored along with the coin.
    GameManager::AddItem(coin, 1, "Test");
    EXPECT_EQ(saved().BestWave, 9);
}

TEST_F(GameManagerTest, GrantsAndPaymentsAreSavedAtOnceAndAnnouncedOnce) {
    startManager();
    BusRecorder bus;

    // AddItem returns the changed stack, here 100 + 50 = 150, and the event carries the quantity
    // from before the change. The analytics value is the 50 granted, not the new total.
    auto slot = GameManager::AddItem(coin, 50, "Victory");
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->quantity, 150);
    EXPECT_EQ(saved().Coin(), 150);
    ASSERT_EQ(bus.events.size(), 1u);
    EXPECT_EQ(bus.events[0].inventory, live().mainGameInventory.get());
    EXPECT_EQ(bus.events[0].previousQuantity, 100);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "soft_currency");
    EXPECT_EQ(analytics->events[0].parameters[1], (std::pair<std::string, std::string>{"value", "50"}));

    // A negative amount is a payment: 150 - 50 = 100. It is saved and announced on the bus like a
    // grant.
    GameManager::AddItem(coin, -50, "Shop");
    EXPECT_EQ(saved().Coin(), 100);
    EXPECT_EQ(bus.events.size(), 2u);
    EXPECT_EQ(analytics->events.size(), 1u);  // payments are not reported here

    // A payment that cannot be made changes, saves and announces nothing.
    EXPECT_EQ(GameManager::AddItem(gem, -10, "Shop"), nullptr);
    EXPECT_EQ(bus.events.size(), 2u);

    // By id; the gem grant is reported as hard currency.
    GameManager::AddItem("Gem", "Currency", 7, "DailyReward");
    EXPECT_EQ(saved().mainGameInventory->GetQuantity("Gem", "Currency"), 7);
    EXPECT_EQ(bus.events.size(), 3u);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[1].name, "hard_currency");
}

TEST_F(GameManagerTest, OnlyWhatWasStoredIsReported) {
    startManager();
    gem->weightInventory = 2;  // heavier than a stack holds: nothing can be stored
    // Twenty are asked for and none fit, so the result is null. The report follows the stored
    // amount, not the requested one.
    EXPECT_EQ(GameManager::AddItem(gem, 20, "Shop"), nullptr);
    EXPECT_EQ(mainInventory().GetQuantity("Gem", "Currency"), 0);
    EXPECT_TRUE(analytics->events.empty());
}

// An item can be missing in three ways: an unknown id, a null pointer, and a reward line without
// an item. None of them adds a stack, so the starting coin stack remains the sole one.
TEST_F(GameManagerTest, MissingItemsAreSkippedWithALogLine) {
    startManager();
    EXPECT_EQ(GameManager::AddItem("Ruby", "Currency", 5, "Shop"), nullptr);
    EXPECT_TRUE(log().containsSubstring("no item \"Ruby\""));
    EXPECT_EQ(GameManager::AddItem(nullptr, 5, "Shop"), nullptr);
    GameManager::ClaimReward(ItemWithQuantity(nullptr, 3), "Victory");
    EXPECT_TRUE(log().containsSubstring("a reward line without an item is skipped"));
    EXPECT_EQ(mainInventory().slots.size(), 1u);
}

TEST_F(GameManagerTest, ClaimingSeveralRewardsAddsEachThenAnnouncesTheRecordOnce) {
    startManager();
    BusRecorder bus;
    int announcements = 0;
    record->changed.add([&] { ++announcements; });
    BaseItem& ore = item<BaseItem>("Ore", &category("Material"));

    GameManager::ClaimReward({ItemWithQuantity(coin, 30), ItemWithQuantity(&ore, 2, 3), ItemWithQuantity(nullptr, 1)},
                             "Victory");

    EXPECT_EQ(announcements, 1);
    // The coins raise the existing stack and the ore opens a new one, which makes two events. The
    // line without an item adds none.
    EXPECT_EQ(bus.events.size(), 2u);  // one per changed stack
    const GameData stored = saved();
    EXPECT_EQ(stored.Coin(), 130);
    EXPECT_EQ(stored.mainGameInventory->GetQuantity("Ore", "Material"), 2);
    // The new stack was appended, so it is the last one. Its data takes rank 3 from the third
    // argument of the reward line and starts at level 1.
    auto oreStack = mainInventory().slots.back();
    auto* data = dynamic_cast<ItemInstance*>(oreStack->dataExtend.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->levelItem, 1);
    EXPECT_EQ(data->Rank(), 3);
    // The coin stack already existed: its data is not replaced by the reward's.
    EXPECT_EQ(mainInventory().slots.front()->Rank(), 0);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].parameters[1].second, "30");
}

// A bus listener that throws on every event it hears: it is logged and cuts nothing short.
class ThrowingListener : public engine::IBusListener<BehaviorInventoryEvent> {
public:
    // Subscribing in the constructor and unsubscribing in the destructor keeps the bus from
    // holding a pointer to a listener that has gone, even when an assertion leaves the test early.
    ThrowingListener() { engine::EventBus::Subscribe<BehaviorInventoryEvent>(this); }
    ~ThrowingListener() override { engine::EventBus::Unsubscribe<BehaviorInventoryEvent>(this); }
    int heard = 0;
    void OnBusEvent(const BehaviorInventoryEvent&) override {
        ++heard;
        throw std::runtime_error("a screen failed");
    }
};

TEST_F(GameManagerTest, AClaimIsOneStepTheInventoryThenOneSaveThenTheAnnouncements) {
    startManager();
    BaseItem& ore = item<BaseItem>("Ore", &category("Material"));
    ore.weightInventory = 0.5f;  // two a stack: three stacks for five
    const std::string before = storedText();

    // Between the stacks of the claim nothing is written yet.
    std::vector<bool> writtenMeanwhile;
    // This event fires while the claim is still being applied, ahead of the save, whereas the bus
    // hears the stacks afterwards. Comparing the stored text here shows whether a part of the
    // claim was written early.
    auto peek = InventoryUltis::onInventoryChangeEvent.add(
        [&](const BehaviorInventoryEvent&) { writtenMeanwhile.push_back(storedText() != before); });
    ThrowingListener faulty;  // heard after the recorder: the most recent subscriber comes first
    BusRecorder bus;
    std::vector<int> savedOreSeenByBus;
    struct Reader : engine::IBusListener<BehaviorInventoryEvent> {
        std::function<void()> read;
        void OnBusEvent(const BehaviorInventoryEvent&) override { read(); }
    } reader;
    // Reads the store from inside the bus callback. Had stacks been saved one by one with an
    // announcement after each, the first readings would show 2 and then 4 ore instead of 5.
    reader.read = [&] { savedOreSeenByBus.push_back(saved().mainGameInventory->GetQuantity("Ore", "Material")); };
    engine::EventBus::Subscribe<BehaviorInventoryEvent>(&reader);

    GameManager::ClaimReward({ItemWithQuantity(&ore, 5), ItemWithQuantity(coin, 30), ItemWithQuantity(gem, 4)},
                             "ChestReward");
    // Unlike the recorder, this listener has no destructor that unsubscribes. It and the peek
    // handler use locals of the test, so both are removed before the checks.
    engine::EventBus::Unsubscribe<BehaviorInventoryEvent>(&reader);
    InventoryUltis::onInventoryChangeEvent.remove(peek);

    // Five stacks change: ore fills three (2 + 2 + 1), coins and gems one each. The same count
    // holds for the bus events below.
    EXPECT_EQ(writtenMeanwhile, std::vector<bool>(5, false));
    const GameData stored = saved();
    EXPECT_EQ(stored.mainGameInventory->GetQuantity("Ore", "Material"), 5);
    EXPECT_EQ(stored.Coin(), 130);
    EXPECT_EQ(stored.mainGameInventory->GetQuantity("Gem", "Currency"), 4);
    // Every listener heard every stack, after the save, the faulty one included.
    EXPECT_EQ(bus.events.size(), 5u);
    EXPECT_EQ(faulty.heard, 5);
    EXPECT_EQ(savedOreSeenByBus, std::vector<int>(5, 5));
    EXPECT_TRUE(log().containsSubstring("an event-bus handler threw: a screen failed"));
    ASSERT_EQ(analytics->events.size(), 2u);  // coins and gems, once each
}

TEST_F(GameManagerTest, AGrantIsSavedBeforeItIsAnnouncedAndANegativeRewardIsRefused) {
    startManager();
    std::vector<int> savedCoinsSeenByBus;
    struct Reader : engine::IBusListener<BehaviorInventoryEvent> {
        std::function<void()> read;
        void OnBusEvent(const BehaviorInventoryEvent&) override { read(); }
    } reader;
    reader.read = [&] { savedCoinsSeenByBus.push_back(saved().Coin()); };
    engine::EventBus::Subscribe<BehaviorInventoryEvent>(&reader);
    GameManager::AddItem(coin, 25, "Victory");
    // One reading of 100 + 25 = 125 proves that the coins were in the store before the bus was
    // told.
    EXPECT_EQ(savedCoinsSeenByBus, std::vector<int>{125});

    // A reward line may not take items away. AddItem accepts a negative amount as a payment, but a
    // claim refuses it, so the balance stays at 125 with no further event or report.
    GameManager::ClaimReward(ItemWithQuantity(coin, -40), "Victory");
    engine::EventBus::Unsubscribe<BehaviorInventoryEvent>(&reader);
    EXPECT_EQ(mainInventory().GetQuantity(coin), 125);
    EXPECT_EQ(savedCoinsSeenByBus.size(), 1u);
    EXPECT_TRUE(log().containsSubstring("a reward line of -40 \"Coin\" is refused"));
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(GameManagerTest, OtherInventoriesAreNeitherSavedNorPassedOn) {
    startManager();
    const std::string before = storedText();
    BusRecorder bus;
    // The battle hero's inventory is separate from the record's, so a change to it must neither
    // trigger a save nor reach the bus.
    battleHero->value().inventory->AddItem(star, 35);
    EXPECT_EQ(storedText(), before);
    EXPECT_TRUE(bus.events.empty());
}

TEST_F(GameManagerTest, TheBestWaveFollowsTheCurrentChapterAndIsSavedAtOnce) {
    struct Case {
        int selected, current, best, wave, expected;
    };
    startManager();
    // Reaching wave 6 means 5 waves are done, so a best of 3 becomes 5. Wave 4 gives 3, which is
    // no improvement. In the last case chapter 1 is selected while the current one is 2, so wave 6
    // leaves the best at 3.
    for (const Case c : {Case{2, 2, 3, 6, 5}, Case{2, 2, 3, 4, 3}, Case{1, 2, 3, 6, 3}}) {
        SCOPED_TRACE(engine::format("select {0}, current {1}, wave {2}", c.selected, c.current, c.wave));
        // The chapters are set silently, so the wave assignment below is what triggers the update.
        currentChapter->setValueWithoutNotify(c.current);
        currentSelectChapter->setValueWithoutNotify(c.selected);
        live().BestWave = c.best;
        currentWave->value(c.wave);
        EXPECT_EQ(live().BestWave, c.expected);
        // An unchanged best wave causes no save, so the stored record is compared just for the
        // improving case.
        if (c.expected != c.best) {
            EXPECT_EQ(saved().BestWave, c.expected);
        }
    }
}

TEST_F(GameManagerTest, TheSelectedHeroIsMirroredIntoTheRecordAndSaved) {
    startManager();
    selectCharacter->value("Archer");
    EXPECT_EQ(live().selectCharacter, "Archer");
    EXPECT_EQ(saved().selectCharacter, "Archer");
}

TEST_F(GameManagerTest, ChestCountersAreWrittenWhenTheyChangeNotWhenLoaded) {
    store().save("CountChestGold", 2);
    startManager();
    EXPECT_EQ(countChestGold->value(), 2);
    // Loading a counter that has no stored value must not create its key.
    EXPECT_FALSE(store().has("CountChestS"));
    countChestGold->value(3);
    countChestS->value(1);
    EXPECT_EQ(store().load("CountChestGold", 0), 3);
    EXPECT_EQ(store().load("CountChestS", 0), 1);
}

TEST_F(GameManagerTest, ADisabledManagerStopsSavingAndResumesWhenEnabled) {
    GameManager& manager = startManager();
    const size_t listening = InventoryUltis::onInventoryChangeEvent.count();
    GameManager::AddItem(coin, 5, "Test");
    manager.enabled(false);
    // A disabled manager still changes the live record, to 110 coins, but the store keeps 105.
    // After it is enabled again, the next grant saves the full 115, so the unsaved coins are not
    // lost.
    GameManager::AddItem(coin, 5, "Test");
    countChestS->value(8);
    EXPECT_EQ(saved().Coin(), 105);
    EXPECT_FALSE(store().has("CountChestS"));
    // The inventory variable keeps pointing at the record meanwhile.
    EXPECT_EQ(mainGameInventory->value(), live().mainGameInventory);

    manager.enabled(true);
    GameManager::AddItem(coin, 5, "Test");
    EXPECT_EQ(saved().Coin(), 115);
    // The listener count matches the one from before, so enabling again restores the subscription
    // without doubling it.
    EXPECT_EQ(InventoryUltis::onInventoryChangeEvent.count(), listening);
}

TEST_F(GameManagerTest, ABadStoredClockOffsetCountsAsNone) {
    // 1e300 seconds is far beyond what a time span can hold. The offset falls back to zero and the
    // rest of start-up still runs.
    store().save("AdditionTime1", 1e300);
    startManager();
    EXPECT_EQ(TrovekUtility::AdditionTime(), engine::TimeSpan::zero());
    EXPECT_EQ(live().BestZone, 1);
}

TEST_F(GameManagerTest, GenerateWrapsEachModelAndTurnsIt) {
    GameManager& manager = startManager();
    engine::SceneObject& model = engine::SceneObject::create("Tree");
    model.transform().position(engine::Vector3(2, 0, 5));
    manager.arrayModel.emplace_back(&model);
    manager.Generate();
    // Generate puts the model under a new parent that takes over its name and position.
    engine::Transform* holder = model.transform().parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->sceneObject().name(), "Tree");
    EXPECT_FLOAT_EQ(holder->position().z, 5);
    // A half turn takes the forward direction from +z to -z. The tolerance covers the rounding
    // that a rotation leaves in floats.
    const engine::Vector3 facing = model.transform().forward();
    EXPECT_NEAR(facing.x, 0, 1e-5);
    EXPECT_NEAR(facing.z, -1, 1e-5);
}

}  // namespace
}  // namespace hub_test
