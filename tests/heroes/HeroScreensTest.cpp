// The hero screens on the game's content (Knight owned at level 1, Ranger and Warden locked):
// roster order and unlock, level purchase and its cap, the info panel's texts, ascend and the
// level-booster track.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/fighter/CharacterItem.h"
#include "data/AddictiveLevel.h"
#include "data/ConfigUnitLevel.h"
#include "data/GameConfig.h"
#include "data/GameData.h"
#include "data/GameDataVariable.h"
#include "data/GlobalVariables.h"
#include "data/stats/StatCollection.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/EventBus.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedVariable.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "heroes/CharacterInfoPanel.h"
#include "heroes/CharacterSelectItemUI.h"
#include "heroes/DetailCharacter.h"
#include "heroes/DisplayBoosterCharacterPanel.h"
#include "heroes/HeroBluePrintItem.h"
#include "heroes/HeroContentCheck.h"
#include "heroes/HeroRecords.h"
#include "heroes/ItemStatModifyHero.h"
#include "heroes/PanelAscend.h"
#include "heroes/PanelSelectCharacter.h"
#include "heroes/UpgradeCharacterEvent.h"
#include "home/ShowToastEvent.h"
#include "support/WorldTest.h"

using RPG::Scripts::Inventory::BaseItem;

namespace {

// Collects the events of type E raised while it is alive, as copies in the order they arrive.
// Subscribing in the constructor and unsubscribing in the destructor ties recording to scope:
// declare it after the set-up actions and before the call under test, and the bus keeps no pointer
// to it once the block ends.
template <class E>
class Recorder : public engine::IBusListener<E> {
public:
    Recorder() { engine::EventBus::Subscribe<E>(this); }
    ~Recorder() override { engine::EventBus::Unsubscribe<E>(this); }
    std::vector<E> events;
    void OnBusEvent(const E& e) override { events.push_back(e); }
};

// Reduces the recorded toasts to their strings, so a test can compare the whole list at once. That
// checks the wording, the order and the absence of extra toasts in a single assertion.
class ToastRecorder : public Recorder<ShowToastEvent> {
public:
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.toastString);
        return out;
    }
};

// Shared set-up for the hero screens. The helpers work on live state: save() and record() are the
// loaded game data, hero() and item() are loaded assets, and chosen() and inUse() are the two
// shared variables the screens watch. A test changes these directly, builds a screen around them,
// then compares the live record with what stored() reads back.
class HeroScreensTest : public testing_support::WorldTest {
protected:
    // The order matters. The in-memory store is put in place before the GameManager is
    // instantiated, so its start-up cannot read a save left by another test. The frame stepped
    // next lets start-up finish before the change listener is added, so saveNotices begins at 0
    // for the test body.
    void SetUp() override {
        WorldTest::SetUp();
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        auto& assets = engine::AssetDatabase::current();
        assets.loadFolder(TROVEK_CONTENT_DIR);
        assets.find<engine::ObjectTemplate>("GameManager")->instantiate();
        step();
        save().changed.add([this] { ++saveNotices; }, this);
    }
    // The world goes down first, while this test's store is still current, so anything written on
    // the way out lands there. The store replaced afterwards is then empty for whatever runs next.
    void TearDown() override {
        WorldTest::TearDown();
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        engine::PlatformServices::reset();
    }

    GameDataVariable& save() { return *GlobalVariables::Instance()->gameDataVariable; }
    GameData& record() { return save().value(); }
    // Loads a separate copy from the store, so it shows what was really saved. record() can
    // already hold a change that has not been written, which is why the tests check both.
    GameData stored() { return engine::SaveStore::current().load("MainGame", GameData{}); }
    GameConfig& config() { return *GameConfig::Instance(); }
    Inventory& inventory() { return *record().mainGameInventory; }
    BaseItem& item(const std::string& id) { return *engine::AssetDatabase::current().find<BaseItem>(id); }
    CharacterItem& hero(const std::string& id) { return *HeroRecords::Hero(id); }
    // The hero being looked at in the screens. It can differ from inUse(), the hero the player has
    // equipped, and several tests depend on the two moving separately.
    engine::SharedVariable<std::string>& chosen() {
        return *engine::AssetDatabase::current().find<engine::SharedVariable<std::string>>("ChooseCharacter");
    }
    engine::SharedVariable<std::string>& inUse() {
        return *engine::AssetDatabase::current().find<engine::SharedVariable<std::string>>("SelectCharacter");
    }
    int held(const std::string& id) { return inventory().GetQuantity(&item(id)); }
    // Sets the held amount to exactly `amount` by adding the difference, which is negative when
    // the stock must shrink: with 100 held, hold(id, 60) adds -40. An equal amount makes no call
    // at all. It raises no save notice, so counts of saveNotices cover only the action under test.
    void hold(const std::string& id, int amount) {
        const int now = held(id);
        if (amount != now) inventory().AddItem(&item(id), amount - now);
    }
    // Sets a hero's level and rank, appending a record if there is none. The rank defaults to 0,
    // so own("Knight", 10) also resets a higher rank. The fields are written straight into the
    // live record with no event and no save, so a screen already on display is not told of the
    // change.
    CharacterInstanceSave& own(const std::string& id, int level, int rank = 0) {
        CharacterInstanceSave* found = HeroRecords::Find(id);
        if (!found) {
            record().characterInventory.emplace_back();
            found = &record().characterInventory.back();
            found->characterID = id;
        }
        found->levelCharacter = level;
        found->rank = rank;
        return *found;
    }
    // With no formula attached, the value is the same at each level.
    static ProgressValue constant(double v) { return ProgressValue(v, nullptr); }
    // A constant price of `amount` per row.
    static PriceConfig row(BaseItem& what, ProgressValue amount) {
        PriceConfig price;
        price.item = &what;
        price.value = std::move(amount);
        return price;
    }
    // An amount of base + step per level from level 2 (the level read is the level left).
    static ProgressValue rising(double base, double step) {
        // Worked example: rising(10, 10) gives 10 at level 1, 20 at level 2 and 30 at level 3.
        // Levels 0 and 1 both read the bare base, since the step starts to count at level 2.
        auto formula = std::make_shared<AddictiveLevel>();
        formula->extraEachLevel = {ConfigUnitLevel(2, step)};
        return ProgressValue(base, formula);
    }

    template <class T>
    static T& part(engine::SceneObject& parent, const std::string& name) {
        // Creates a child object under `parent` and returns the component, not the object; go
        // through sceneObject() to test whether it is active.
        return engine::SceneObject::create(name, parent.transform()).addComponent<T>();
    }
    static engine::SceneObject& child(engine::SceneObject& parent, const std::string& name) {
        return engine::SceneObject::create(name, parent.transform());
    }

    // A roster cell wired as the scene wires it, showing the record.
    CharacterSelectItemUI& cell(const CharacterInstanceSave& shown) {
        // The root starts inactive so that the component does not wake with unset references. It
        // is activated once the wiring is complete, and the data is given last. The cell receives
        // its own copy of the record, so later edits to the inventory do not reach it through that
        // pointer.
        engine::SceneObject& root = engine::SceneObject::create("Cell", false);
        auto& c = root.addComponent<CharacterSelectItemUI>();
        c.chooseCharacter = &chosen();
        c.selectCharacter = &inUse();
        c.characterInstanceSaveVariable = &save();
        c.icon = &part<engine::Image>(root, "Icon");
        c.levelText = &part<engine::Text>(root, "Level");
        c.nameText = &part<engine::Text>(root, "Name");
        c.selector = &child(root, "Selector");
        c.usingLayer = &child(root, "Using");
        c.lockLayer = &part<engine::Button>(root, "Lock");
        c.notice = &child(root, "Notice");
        c.fillLayer = &child(root, "Fill");
        c.emptyLayer = &child(root, "Empty");
        c.comingSoonLayer = &child(root, "ComingSoon");
        c.iconComingSoon = &part<engine::Image>(root, "IconComingSoon");
        c.buttonPrice = &child(root, "ButtonPrice");
        c.buttonUnlockNormal = &part<UIElement>(root, "ButtonUnlock");
        c.btnSelect = &part<UIElement>(root, "ButtonSelect");
        c.bluePrintBar = &child(root, "BluePrintBar");
        c.fillBluePrint = &part<engine::Image>(root, "FillBluePrint");
        c.bluePrintText = &part<engine::Text>(root, "BluePrintText");
        c.bluePrintText2 = &part<engine::Text>(root, "BluePrintText2");
        c.priceText = &part<engine::Text>(root, "Price");
        c.iconUnlock = &part<engine::Image>(root, "IconUnlock");
        root.setActive(true);
        c.setData(std::make_shared<CharacterInstanceSave>(shown));
        return c;
    }
    // A record carrying only an id, as the roster uses for heroes not yet owned. It is not added
    // to the inventory, so HeroRecords::Find still returns null for that hero unless own() was
    // called too.
    static CharacterInstanceSave placeholder(const std::string& id) {
        CharacterInstanceSave r;
        r.characterID = id;
        return r;
    }

    // The choice is set without notifying, so screens that already exist do not react to it.
    // Unlike cell(), this object is active from the start and its text is wired afterwards, so the
    // tests read the level text only after a purchase has redrawn it.
    DetailCharacter& detail(const std::string& heroID) {
        chosen().setValueWithoutNotify(heroID);
        engine::SceneObject& root = engine::SceneObject::create("Detail");
        auto& d = root.addComponent<DetailCharacter>();
        d.characterVariable = &chosen();
        d.levelCharacter = &part<engine::Text>(root, "Level");
        return d;
    }

    // Keeps the configured prices aside: tests set their own.
    void priceRows(std::vector<PriceConfig> rows) { config().priceUpgradeHero = std::move(rows); }

    // Counts raises of the save variable's change signal since SetUp ended. Tests use it to show
    // that a refused action saved nothing and that a purchase of several levels announced itself
    // once.
    int saveNotices = 0;
};

// ---- Roster ----

TEST_F(HeroScreensTest, TheRosterSortsEmptyLastThenComingSoonLastThenByLevelThenById) {
    struct Case {
        CharacterInstanceSave x, y;
        bool soonX, soonY;
        int expected;  // sign
    };
    auto r = [](std::string id, int level) {
        CharacterInstanceSave s;
        s.characterID = std::move(id);
        s.levelCharacter = level;
        return s;
    };
    const std::vector<Case> cases = {
        {r("", 0), r("Ranger", 0), false, false, 1},        // empty last
        {r("", 0), r("", 0), false, false, 0},              // two empties are equal
        {r("Warden", 9), r("Ranger", 0), true, false, 1},   // coming soon last whatever its level
        {r("Ranger", 2), r("Knight", 5), false, false, 1},  // higher level first
        {r("Warden", 3), r("Ranger", 3), false, false, 1},  // equal levels: ordinal id
        {r("Knight", 3), r("Ranger", 3), false, false, -1},
    };
    for (const Case& c : cases) {
        // Written on each pass, so the flag from the coming-soon case is cleared again before the
        // next comparison. It sits on the loaded hero, not on the records being compared.
        hero("Warden").comingSoon = c.soonX && c.x.characterID == "Warden";
        const int got = PanelSelectCharacter::Compare(c.x, c.y);
        // Reduces the result to its sign, so Compare may return any positive or negative number: 7
        // becomes 1 - 0 = 1, and -3 becomes 0 - 1 = -1.
        EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.x.characterID << " vs " << c.y.characterID;
    }
    // The roster checked next must see the Warden as an ordinary locked hero; with the flag still
    // set, it would be sorted by the coming-soon rule instead.
    hero("Warden").comingSoon = false;

    // The content's three heroes: the owned Knight, then the locked ones by id; placeholders are not stored.
    std::vector<std::string> ids;
    // RosterData adds placeholders for the heroes without a record. The size check after it proves
    // that building the list leaves the saved inventory with the Knight alone.
    for (const HeroRecord& entry : PanelSelectCharacter::RosterData()) ids.push_back(entry->characterID);
    EXPECT_EQ(ids, (std::vector<std::string>{"Knight", "Ranger", "Warden"}));
    EXPECT_EQ(record().characterInventory.size(), 1u);

    // A spare cell shows its empty layer alone.
    CharacterSelectItemUI& spare = cell(CharacterInstanceSave{});
    EXPECT_TRUE(spare.emptyLayer->activeSelf());
    EXPECT_FALSE(spare.fillLayer->activeSelf());
    EXPECT_FALSE(spare.comingSoonLayer->activeSelf());

    // A coming-soon hero shows its own layer alone and cannot be chosen.
    hero("Warden").comingSoon = true;
    CharacterSelectItemUI& soon = cell(placeholder("Warden"));
    EXPECT_TRUE(soon.comingSoonLayer->activeSelf());
    EXPECT_FALSE(soon.fillLayer->activeSelf());
    // The call is made directly, as a tap would do, so the refusal has to come from the cell
    // itself and not merely from a hidden button.
    soon.SelectCharacter();
    EXPECT_EQ(chosen().value(), "Knight");
    hero("Warden").comingSoon = false;
}

TEST_F(HeroScreensTest, AnOwnedChosenCellOffersUseWhichSavesTheHeroInUse) {
    // The Ranger is owned, but the Knight is both chosen and in use. The cell therefore starts
    // without its use button, which appears only once the cell is chosen and goes away again when
    // the hero is put in use.
    own("Ranger", 2);
    CharacterSelectItemUI& c = cell(*HeroRecords::Find("Ranger"));
    EXPECT_FALSE(c.btnSelect->sceneObject().activeSelf());
    c.SelectCharacter();
    EXPECT_EQ(chosen().value(), "Ranger");
    EXPECT_TRUE(c.btnSelect->sceneObject().activeSelf());  // redrawn on the change
    EXPECT_TRUE(c.bluePrintBar->activeSelf());
    // No Ranger blueprints are held, and 20 is the content's need at rank 0. Changing that figure
    // in the content breaks this expectation.
    EXPECT_EQ(c.bluePrintText->text(), "0/20");  // owned: the ascend need at its rank
    // The chosen cell not in use draws above its neighbours.
    const engine::Canvas* lifted = c.sceneObject().getComponent<engine::Canvas>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->overrideSorting);
    EXPECT_EQ(lifted->sortingOrder, 2);
    // Putting the hero in use writes the shared variable and saves at once: stored() already shows
    // the Ranger before any frame has run.
    c.Select();
    EXPECT_EQ(inUse().value(), "Ranger");
    EXPECT_EQ(stored().selectCharacter, "Ranger");
    EXPECT_FALSE(c.btnSelect->sceneObject().activeSelf());
    EXPECT_TRUE(c.usingLayer->activeSelf());
    // A frame runs before looking for the canvas, so the test does not demand that it disappears
    // inside the Select call itself.
    step();
    EXPECT_EQ(c.sceneObject().getComponent<engine::Canvas>(), nullptr);
}

TEST_F(HeroScreensTest, BlueprintUnlockPaysTheAscendNeedAtRankZeroNotTheShownTarget) {
    // The fraction tells truncation from rounding: 25 - 20 leaves 5, whereas a price rounded to 21
    // would leave 4. The 25 held are also fewer than the 50 shown on the cell, so the unlock
    // succeeds only because it is measured against the ascend need.
    config().bluePrintAscendHero = constant(20.7);  // rank 0 pays 20
    hold("BluePrintRanger", 25);
    // The hero must be the chosen one before the cell is drawn, because the unlock buttons appear
    // only on the chosen cell.
    chosen().value("Ranger");
    CharacterSelectItemUI& c = cell(placeholder("Ranger"));
    // A locked cell shows the unlock target, and its unlock buttons on the chosen cell.
    EXPECT_EQ(c.bluePrintText->text(), "25/50");
    EXPECT_TRUE(c.lockLayer->sceneObject().activeSelf());
    EXPECT_TRUE(c.buttonUnlockNormal->sceneObject().activeSelf());
    EXPECT_TRUE(c.buttonPrice->activeSelf());
    EXPECT_FALSE(c.bluePrintBar->activeSelf());
    EXPECT_FALSE(c.btnSelect->sceneObject().activeSelf());

    c.UnlockNormal();
    const CharacterInstanceSave* unlocked = HeroRecords::Find("Ranger");
    ASSERT_NE(unlocked, nullptr);
    // The new record is appended, so it is the last one. Existing records keep their positions,
    // which other tests rely on when they read the Knight through front().
    EXPECT_EQ(&record().characterInventory.back(), unlocked);
    EXPECT_EQ(unlocked->levelCharacter, 1);
    EXPECT_EQ(unlocked->rank, 0);
    EXPECT_EQ(held("BluePrintRanger"), 5);
    EXPECT_EQ(chosen().value(), "Ranger");
    EXPECT_EQ(inUse().value(), "Ranger");
    EXPECT_EQ(record().selectCharacter, "Ranger");
    // One saved copy is used for the checks, so the new record and the reduced blueprint count are
    // shown to be in the same save.
    const GameData saved = stored();
    ASSERT_EQ(saved.characterInventory.size(), 2u);
    EXPECT_EQ(saved.characterInventory.back().characterID, "Ranger");
    EXPECT_EQ(saved.mainGameInventory->GetQuantity(&item("BluePrintRanger")), 5);
}

TEST_F(HeroScreensTest, TheSecondPriceComparesTheAmountAndChargesItTruncated) {
    // 1.5 separates the two uses of the price. One Gem is refused because 1 < 1.5, although the
    // cell displays "1". With two Gems the purchase passes and takes the truncated 1, leaving 1.
    hero("Warden").upgradeConfig->unlockPrice = row(item("Gem"), constant(1.5));
    hold("Gem", 1);
    chosen().value("Warden");
    CharacterSelectItemUI& c = cell(placeholder("Warden"));
    EXPECT_EQ(c.priceText->text(), "1");

    ToastRecorder toasts;
    c.UnlockSecondWay();
    c.UnlockNormal();  // no Warden blueprints
    // One toast per refused call, in call order: the second price names the missing item, while
    // the blueprint way has its own fixed text.
    EXPECT_EQ(toasts.texts(), (std::vector<std::string>{"Not enough Gem", "Not enough hero blue print"}));
    EXPECT_EQ(HeroRecords::Find("Warden"), nullptr);
    EXPECT_EQ(held("Gem"), 1);
    // Neither refusal may leave a trace: no record, no Gem spent, no notice, and a store that
    // still holds only the Knight.
    EXPECT_EQ(saveNotices, 0);
    EXPECT_EQ(stored().characterInventory.size(), 1u);

    hold("Gem", 2);
    c.UnlockSecondWay();
    ASSERT_NE(HeroRecords::Find("Warden"), nullptr);
    EXPECT_EQ(HeroRecords::Find("Warden")->levelCharacter, 1);
    EXPECT_EQ(held("Gem"), 1);
    EXPECT_EQ(inUse().value(), "Warden");
}

TEST_F(HeroScreensTest, TheRedDotTestsTheHerosOwnLevelPriceAnyRowAtItsLevel) {
    CharacterUpgradeConfig& ranger = *hero("Ranger").upgradeConfig;
    ranger.unlockPrice = row(item("Gem"), constant(1));  // affordable, but not what the dot reads
    hold("Gem", 5);
    hold("Coin", 100);
    struct Case {
        std::vector<PriceConfig> rows;
        int level;  // 0: no record
        bool dot;
    };
    // The order of the cases matters. The one without a record comes first, because own() creates
    // a Ranger record that stays for the rest of the loop. Holding 100 coins, level 0 reads 100
    // and passes on equality, while level 2 reads 150 and fails. In the third case 9 Gems are out
    // of reach with 5 held, but the coin row is enough.
    const std::vector<Case> cases = {
        {{row(item("Coin"), rising(100, 50))}, 0, true},                               // locked: read at level 0
        {{row(item("Coin"), rising(100, 50))}, 2, false},                              // 150 at level 2
        {{row(item("Gem"), constant(9)), row(item("Coin"), constant(100))}, 1, true},  // one row is enough
        {{}, 1, false},
    };
    for (const Case& c : cases) {
        ranger.upgradePrice = c.rows;
        if (c.level > 0) own("Ranger", c.level);
        // The cell is given a bare placeholder even when the Ranger has a record, so the level
        // behind the dot must come from the stored record and not from the data passed in.
        EXPECT_EQ(cell(placeholder("Ranger")).notice->activeSelf(), c.dot) << c.level;
    }
}

// ---- Detail screen ----

TEST_F(HeroScreensTest, ALevelIsBoughtOnlyWhenEveryRowIsAffordable) {
    // The affordable row comes first on purpose: if rows were paid while being checked, the coins
    // would drop to 90 before the Gem row refused. Still having 100 coins shows that all rows are
    // checked before any is charged.
    priceRows({row(item("Coin"), constant(10)), row(item("Gem"), constant(5))});
    hold("Coin", 100);
    hold("Gem", 2);
    Recorder<UpgradeHeroEvent> upgrades;
    ToastRecorder toasts;
    DetailCharacter& d = detail("Knight");
    d.Upgrade();
    EXPECT_EQ(toasts.texts(), (std::vector<std::string>{"Not enough Gem"}));
    EXPECT_EQ(held("Coin"), 100);
    EXPECT_EQ(HeroRecords::Level("Knight"), 1);
    EXPECT_EQ(saveNotices, 0);
    EXPECT_TRUE(upgrades.events.empty());

    // With both rows covered, the same screen now charges each one: 100 - 10 = 90 coins and 5 - 5
    // = 0 Gems.
    hold("Gem", 5);
    d.Upgrade();
    EXPECT_EQ(HeroRecords::Level("Knight"), 2);
    EXPECT_EQ(held("Coin"), 90);
    EXPECT_EQ(held("Gem"), 0);
    EXPECT_EQ(upgrades.events.size(), 1u);
    EXPECT_EQ(saveNotices, 1);
    EXPECT_EQ(d.levelCharacter->text(), "Level: 2");
    // front() is the Knight, the only record in this test's inventory.
    EXPECT_EQ(stored().characterInventory.front().levelCharacter, 2);
}

TEST_F(HeroScreensTest, QuickUpgradePaysEachLevelAtTheLevelItLeavesAndAnnouncesOnce) {
    priceRows({row(item("Coin"), rising(10, 10))});  // 10, 20, 30, 40 ...
    // 65 coins pay 10 + 20 + 30 = 60 and lift the Knight from level 1 to 4. The next level costs
    // 40 and only 5 are left, so buying stops there.
    hold("Coin", 65);
    Recorder<UpgradeHeroEvent> upgrades;
    ToastRecorder toasts;
    DetailCharacter& d = detail("Knight");
    d.QuickUpgrade();
    EXPECT_EQ(HeroRecords::Level("Knight"), 4);
    EXPECT_EQ(held("Coin"), 5);
    // Three levels were bought, yet there is one event and one change notice, both for the batch.
    // Running out of coins after at least one purchase also shows no toast.
    EXPECT_EQ(upgrades.events.size(), 1u);
    EXPECT_EQ(saveNotices, 1);
    EXPECT_TRUE(toasts.texts().empty());
    EXPECT_EQ(stored().characterInventory.front().levelCharacter, 4);

    // Now not even the first level can be paid, and only in that case does running short show a
    // toast.
    d.QuickUpgrade();
    EXPECT_EQ(toasts.texts(), (std::vector<std::string>{"Not enough item"}));
    EXPECT_EQ(HeroRecords::Level("Knight"), 4);
}

TEST_F(HeroScreensTest, LevelsAreSoldUpToTheCapOfTheRank) {
    priceRows({row(item("Coin"), constant(1))});
    hold("Coin", 1000);
    // One cap for each of the ranks 0 to 5. It is an ASSERT because the next line writes index 5,
    // which would be out of range in a shorter list.
    ASSERT_EQ(config().limitLevel.size(), 6u);
    config().limitLevel[5] = 70;  // above 60: 60 still holds
    struct Case {
        int level, rank;
        bool quick;
        int levelAfter;
        std::vector<std::string> toasts;
        size_t events;
    };
    // Coins are plentiful, so only the cap can stop a purchase. From 59 the quick button buys one
    // level, then reports the cap and raises one event. From 60 it reports the cap, and because
    // nothing was bought it adds "Not enough item" and raises no event. A single upgrade at the
    // cap gives just the first toast.
    const std::vector<Case> cases = {
        {59, 5, true, 60, {"Max level"}, 1},  {60, 5, true, 60, {"Max level", "Not enough item"}, 0},
        {60, 5, false, 60, {"Max level"}, 0}, {10, 0, false, 10, {"Max level"}, 0},  // the rank's own cap (10)
        {9, 0, true, 10, {"Max level"}, 1},
    };
    for (const Case& c : cases) {
        // Level and rank are set again on each pass because the case before may have raised the
        // level.
        own("Knight", c.level, c.rank);
        // Declared inside the loop so that each case starts with empty lists.
        Recorder<UpgradeHeroEvent> upgrades;
        ToastRecorder toasts;
        DetailCharacter& d = detail("Knight");
        c.quick ? d.QuickUpgrade() : d.Upgrade();
        EXPECT_EQ(HeroRecords::Level("Knight"), c.levelAfter) << c.level << "/" << c.rank;
        EXPECT_EQ(toasts.texts(), c.toasts) << c.level << "/" << c.rank;
        EXPECT_EQ(upgrades.events.size(), c.events) << c.level << "/" << c.rank;
    }
}

// ---- Info panel ----

TEST_F(HeroScreensTest, TheInfoPanelShowsTheLevelAgainstTheCapOfTheRankAndCountsTheMainInventory) {
    // Cap, record, prices and stock are all set before the panel is built, because own() and
    // hold() would not prompt a panel already on display to redraw.
    config().limitLevel[2] = 30;
    own("Knight", 7, 2);
    CharacterUpgradeConfig& knight = *hero("Knight").upgradeConfig;
    // With 60 coins and 3 Gems, the first row is covered (60 of 50) and the second is the first
    // short one (3 of 9). The third row could be paid, but its line stays hidden because the
    // display ends at the short row.
    knight.upgradePrice = {row(item("Coin"), constant(50)), row(item("Gem"), constant(9)),
                           row(item("Coin"), constant(1))};
    hold("Coin", 60);
    hold("Gem", 3);
    hold("BluePrintKnight", 30);

    // Built inactive and activated only after all the widgets are attached; the texts checked
    // below come from the drawing done on activation.
    engine::SceneObject& root = engine::SceneObject::create("Info", false);
    auto& p = root.addComponent<CharacterInfoPanel>();
    p.chooseCharacter = &chosen();
    p.selectCharacter = &inUse();
    p.levelCharacter = &part<engine::Text>(root, "Level");
    p.levelLimitCharacter = &part<engine::Text>(root, "LevelLimit");
    p.countAscendText = &part<engine::Text>(root, "Ascend");
    for (int i = 0; i < 5; ++i) p.stars.emplace_back(&part<engine::Toggle>(root, "Star" + std::to_string(i)));
    p.btnUpgrade = &part<engine::Button>(root, "Upgrade");
    p.unlock = &part<engine::Button>(root, "Unlock");
    p.equip = &part<engine::Button>(root, "Equip");
    p.attachmentModel = &child(root, "Model");
    // The text hangs under its own price line, so hiding the line's object hides the text with it.
    for (int i = 0; i < 3; ++i) {
        auto& line = part<PriceUI>(root, "Price" + std::to_string(i));
        line.txtPrice = &part<engine::Text>(line.sceneObject(), "Text");
        p.prices.emplace_back(&line);
    }
    engine::SceneObject& rows = child(root, "Stats");
    auto& box = rows.addComponent<BoxStats>();
    // The row template stays inactive and serves only as a pattern. The rows that are checked are
    // the ones the box reports through GetItemsActive().
    engine::SceneObject& rowTemplate = engine::SceneObject::create("StatRow", false);
    auto& statRow = rowTemplate.addComponent<ItemStatUI>();
    statRow.value = &part<engine::Text>(rowTemplate, "Value");
    box.itemTemplate = &statRow;
    box.attachMent = &rows;
    p.boxStats = &box;
    p.displayStats = {StatCollection::GetStat("Attack"), StatCollection::GetStat("FreeRoll")};
    root.setActive(true);

    EXPECT_EQ(p.levelCharacter->text(), "Lv.7/30");
    EXPECT_EQ(p.levelLimitCharacter->text(), "Lv.7/30/30");
    EXPECT_EQ(p.countAscendText->text(), "30/80");  // the need of rank 2
    std::vector<bool> on;
    for (auto& star : p.stars) on.push_back(star->isOn());
    // Stars fill from the left, one per rank: rank 2 lights the first two of five.
    EXPECT_EQ(on, (std::vector<bool>{true, true, false, false, false}));
    // Price lines up to the first short row, counted in the main inventory.
    EXPECT_TRUE(p.prices[0]->sceneObject().activeSelf());
    EXPECT_EQ(p.prices[0]->txtPrice->text(), "60/50");
    EXPECT_EQ(p.prices[1]->txtPrice->text(), "3/9");
    EXPECT_FALSE(p.prices[2]->sceneObject().activeSelf());
    // Attack at level 7 (10 + 2 per level from 2); a stat the Knight lacks reads 0.
    std::vector<std::string> values;
    for (ItemStatUI* r : box.GetItemsActive()) values.push_back(r->value->text());
    // Attack is 10 + 2 × 6 = 22, since levels 2 to 7 contribute six steps.
    EXPECT_EQ(values, (std::vector<std::string>{"22", "0"}));
    // The upgrade button is enabled even though the Gem row is short. It does not signal whether
    // the price can be paid; that is decided when the upgrade is attempted.
    EXPECT_TRUE(p.btnUpgrade->interactable());
    EXPECT_FALSE(p.unlock->sceneObject().activeSelf());

    // A hero without a record.
    chosen().value("Ranger");
    EXPECT_EQ(p.levelCharacter->text(), "Lv.0/10");
    EXPECT_FALSE(p.btnUpgrade->interactable());
    EXPECT_TRUE(p.unlock->sceneObject().activeSelf());
    EXPECT_FALSE(p.equip->sceneObject().activeSelf());
    EXPECT_FALSE(p.stars[0]->isOn());
}

TEST_F(HeroScreensTest, TheInfoPanelsOwnUpgradePaysTheMainInventoryOnlyInFullAndStopsAtTheCap) {
    CharacterUpgradeConfig& knight = *hero("Knight").upgradeConfig;
    // These are the hero's own prices. The detail screen tests set priceUpgradeHero in the config
    // instead, so the two upgrade paths can charge different amounts.
    knight.upgradePrice = {row(item("Coin"), constant(30)), row(item("Gem"), constant(5))};
    hold("Coin", 100);
    hold("Gem", 2);
    engine::SceneObject& root = engine::SceneObject::create("Info", false);
    // Only the two shared variables are wired. The texts, buttons and price lines stay unset, so
    // buying a level must work without any of them.
    auto& p = root.addComponent<CharacterInfoPanel>();
    p.chooseCharacter = &chosen();
    p.selectCharacter = &inUse();
    root.setActive(true);
    ToastRecorder toasts;
    Recorder<UpgradeCharacterEvent> raised;

    // Coins cover their row and Gems do not, so a partial payment would show up as 70 coins
    // instead of 100.
    p.Upgrade();
    EXPECT_EQ(toasts.texts(), (std::vector<std::string>{"Not enough Gem"}));
    EXPECT_EQ(held("Coin"), 100);
    EXPECT_EQ(HeroRecords::Level("Knight"), 1);

    hold("Gem", 5);
    p.Upgrade();
    EXPECT_EQ(HeroRecords::Level("Knight"), 2);
    EXPECT_EQ(held("Coin"), 70);
    EXPECT_EQ(held("Gem"), 0);
    EXPECT_EQ(saveNotices, 1);
    ASSERT_EQ(raised.events.size(), 1u);
    // The event carries the level reached, not the one left.
    EXPECT_EQ(raised.events[0].level, 2);
    EXPECT_EQ(stored().characterInventory.front().levelCharacter, 2);

    // Leaves the Knight at level 10 and rank 0. The Gems are topped up and 70 coins remain against
    // a price of 30, so the price could be paid and only the cap is left to refuse.
    own("Knight", 10);  // the cap of rank 0
    hold("Gem", 5);
    p.Upgrade();
    EXPECT_EQ(toasts.texts().back(), "Max level");
    EXPECT_EQ(HeroRecords::Level("Knight"), 10);
}

// ---- Ascend ----

TEST_F(HeroScreensTest, AscendRefusesInOrderWithOneToastAndNothingChanged) {
    config().bluePrintAscendHero = constant(20);
    config().coinAscendHero = constant(1000);
    struct Case {
        const char* name;
        int level, rank;  // level -1: no record
        int bluePrints, coins;
        const char* toast;
    };
    // The cases follow the order of the checks. The one without a record must run first, since
    // own() adds a record that stays. "max rank" has level 0 and no stock, yet reports the rank,
    // so that check comes before the level and the prices. The last two each miss their price by
    // exactly one: 19 of 20 and 999 of 1000.
    const std::vector<Case> cases = {
        {"no record", -1, 0, 99, 5000, "Unlock Hero to ascend"},
        {"max rank", 0, 5, 0, 0, "Your hero is max rank"},
        {"placeholder", 0, 0, 99, 5000, "Unlock Hero to ascend"},
        {"blueprints", 3, 1, 19, 5000, "Not enough hero blue print"},
        {"coins", 3, 1, 20, 999, "Not enough Coins"},
    };
    for (const Case& c : cases) {
        if (c.level >= 0) own("Ranger", c.level, c.rank);
        hold("BluePrintRanger", c.bluePrints);
        hold("Coin", c.coins);
        // Read just before the attempt, so the later comparison covers this case alone.
        const int notices = saveNotices;
        inUse().setValueWithoutNotify("Ranger");
        // The panel is never activated and has no views; the refusals must work from the shared
        // variable alone.
        engine::SceneObject& root = engine::SceneObject::create("Ascend", false);
        auto& a = root.addComponent<PanelAscend>();
        a.selectCharacter = &inUse();
        ToastRecorder toasts;
        Recorder<AscendHeroEvent> ascends;
        a.Upgrade();
        EXPECT_EQ(toasts.texts(), (std::vector<std::string>{c.toast})) << c.name;
        // A hero without a record reads as rank 0.
        EXPECT_EQ(HeroRecords::Rank("Ranger"), c.level >= 0 ? c.rank : 0) << c.name;
        EXPECT_EQ(held("BluePrintRanger"), c.bluePrints) << c.name;
        EXPECT_EQ(held("Coin"), c.coins) << c.name;
        EXPECT_EQ(saveNotices, notices) << c.name;
        EXPECT_TRUE(ascends.events.empty()) << c.name;
    }
}

TEST_F(HeroScreensTest, AscendPaysTheTruncatedPricesRemovesAnEmptiedStackAndRaisesTheRank) {
    config().bluePrintAscendHero = constant(20);
    // The fraction shows that the charge is truncated: 1500 - 1000 leaves 500, where rounding to
    // 1001 would leave 499. The label shows the same truncated figure.
    config().coinAscendHero = constant(1000.6);
    hold("BluePrintKnight", 20);
    hold("Coin", 1500);
    inUse().setValueWithoutNotify("Knight");
    engine::SceneObject& root = engine::SceneObject::create("Ascend", false);
    auto& a = root.addComponent<PanelAscend>();
    a.selectCharacter = &inUse();
    a.countBluePrintText = &part<engine::Text>(root, "BluePrints");
    a.priceUpgrade = &part<engine::Text>(root, "Price");
    // The label's own text is the pattern for the price, so it has to be in place before the panel
    // is activated; {0} is then replaced by 1000.
    a.priceUpgrade->text("{0} coins");
    engine::SceneObject& rows = child(root, "Rows");
    engine::SceneObject& rowTemplate = engine::SceneObject::create("Row", false);
    auto& rowView = rowTemplate.addComponent<SkillAscendItem>();
    rowView.lockLayer = &child(rowTemplate, "Lock");
    a.itemTemplate = &rowView;
    a.attachMent = &rows;
    root.setActive(true);
    EXPECT_EQ(a.countBluePrintText->text(), "20/20");
    EXPECT_EQ(a.priceUpgrade->text(), "1000 coins");

    Recorder<AscendHeroEvent> ascends;
    a.Upgrade();
    EXPECT_EQ(HeroRecords::Rank("Knight"), 1);
    EXPECT_EQ(held("Coin"), 500);
    EXPECT_EQ(held("BluePrintKnight"), 0);
    // A quantity of 0 could also come from an empty slot left behind. Going through the slots
    // shows that the used-up stack itself is gone.
    for (const auto& slot : inventory().slots) EXPECT_NE(slot->item, "BluePrintKnight");
    EXPECT_EQ(ascends.events.size(), 1u);
    EXPECT_EQ(stored().characterInventory.front().rank, 1);
    // Rows of ranks 0 and 1 are open now; the others locked.
    std::vector<bool> locked;
    for (SkillAscendItem* r : a.GetItemsActive()) locked.push_back(r->lockLayer->activeSelf());
    // Six rows, one for each of the ranks 0 to 5, redrawn by the ascend itself with no call from
    // the test.
    EXPECT_EQ(locked, (std::vector<bool>{false, false, true, true, true, true}));
}

// ---- Level-booster track ----

TEST_F(HeroScreensTest, TheTrackAlternatesHpAndDamageWithDamagePercentEveryFifteenthLevel) {
    engine::SceneObject& root = engine::SceneObject::create("Track", false);
    auto& track = root.addComponent<DisplayBoosterCharacterPanel>();
    track.selectCharacter = &inUse();
    struct Case {
        int level;
        const StatSelectorModifer* booster;
    };
    // Index 0 is level 2, hence level - 2. Even levels give HP and odd levels damage, but a
    // multiple of 15 wins over both: 15 is odd and 60 is even, and both give damage percent. The
    // pointers are compared, so the track must return its own booster fields and not copies.
    for (const Case& c : std::vector<Case>{{2, &track.boosterHP},
                                           {3, &track.boosterDamage},
                                           {15, &track.boosterDamagePercent},
                                           {16, &track.boosterHP},
                                           {60, &track.boosterDamagePercent},
                                           {61, &track.boosterDamage}})
        EXPECT_EQ(track.EntryFor(c.level - 2), c.booster) << c.level;
    // Levels 2 to 61 make 60 entries; level 1 has none because nothing is gained on reaching it.
    EXPECT_EQ(track.Entries().size(), 60u);

    inUse().setValueWithoutNotify("Ranger");  // no record
    EXPECT_EQ(track.ScrollIndex(), 1);
    inUse().setValueWithoutNotify("Knight");
    EXPECT_EQ(track.ScrollIndex(), 1);  // level 1
    own("Knight", 20);
    // Index 19 belongs to level 21, so the track scrolls to the first booster not yet reached.
    // Levels 0 and 1 both give index 1, the lowest position seen here.
    EXPECT_EQ(track.ScrollIndex(), 19);
}

TEST_F(HeroScreensTest, TheTrackFillsAtTheEndOfTheFrameAndScrollsAfterEveryPurchase) {
    own("Knight", 20);
    inUse().setValueWithoutNotify("Knight");
    auto rect = [](engine::SceneObject& o, engine::Vector2 size) {
        o.addComponent<engine::RectTransform>().sizeDelta(size);
    };
    engine::SceneObject& root = engine::SceneObject::create("Track", false);
    // The viewport is 300 high and an entry 100, matching itemExtent below. Without real sizes the
    // list could not work out which entries are in view.
    rect(root, {300, 300});
    engine::SceneObject& content = child(root, "Content");
    rect(content, {300, 0});
    engine::SceneObject& entry = engine::SceneObject::create("Entry", false);
    rect(entry, {300, 100});
    auto& view = entry.addComponent<DisplayBoosterCharacter>();
    view.selectCharacter = &inUse();
    view.levelText = &part<engine::Text>(entry, "Level");
    view.lockIcon = &child(entry, "Lock");
    auto& track = root.addComponent<DisplayBoosterCharacterPanel>();
    track.content = content.getComponent<engine::RectTransform>();
    track.itemExtent = 100;
    track.selectCharacter = &inUse();
    track.itemTemplate = &view;

    root.setActive(true);
    // Activation alone adds no entries; the frame stepped next fills the list and moves it to the
    // hero's position.
    EXPECT_EQ(track.itemCount(), 0);
    step();
    EXPECT_EQ(track.itemCount(), 60);
    EXPECT_FLOAT_EQ(track.scrollPosition(), 19.0f);
    auto* level21 = static_cast<DisplayBoosterCharacter*>(track.viewAt(19));
    auto* level20 = static_cast<DisplayBoosterCharacter*>(track.viewAt(18));
    // Checked before use, because the casts pass a null view straight through and the next lines
    // dereference both.
    ASSERT_TRUE(level21 && level20);
    EXPECT_EQ(level21->levelText->text(), "Lv21");
    // At level 20 the entry for 21 is still locked and the one for 20 is open: an entry opens when
    // the hero's level reaches it.
    EXPECT_TRUE(level21->lockIcon->activeSelf());
    EXPECT_FALSE(level20->lockIcon->activeSelf());

    own("Knight", 30);
    // own() changes the record silently, so the purchase event is raised by hand to make the track
    // follow. The scroll takes time, hence the 0.6 seconds before its new position, 30 - 1 = 29,
    // is checked.
    engine::EventBus::Raise(UpgradeHeroEvent{});
    stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(track.scrollPosition(), 29.0f);
    EXPECT_FALSE(static_cast<DisplayBoosterCharacter*>(track.viewAt(28))->lockIcon->activeSelf());
}

TEST_F(HeroScreensTest, BoosterTextsWriteOnePercentSign) {
    // Builds a booster with a constant value, so the level passed to BoosterText has no effect on
    // these results.
    auto booster = [](const char* stat, StatModType type, double v) {
        StatSelectorModifer b;
        b.StatID = stat;
        b._modifer.statModType = type;
        b._modifer.value = std::make_shared<ProgressValue>(v, nullptr);
        return b;
    };
    // The stat names are read from the content, so renaming a stat there does not break the
    // expected texts.
    const std::string critical = StatCollection::GetStat("Critical")->Name();
    const std::string hp = StatCollection::GetStat("MaxHP")->Name();
    EXPECT_EQ(DisplayBoosterCharacter::BoosterText(booster("Critical", StatModType::PercentAdd, 0.05), 0, true),
              "+5% " + critical);
    // Critical is written as a percentage even with a flat modifier: 0.05 becomes 5% either way,
    // with a single sign. MaxHP shows a flat 60 as it is and turns into a percentage only with
    // PercentAdd.
    EXPECT_EQ(DisplayBoosterCharacter::BoosterText(booster("Critical", StatModType::Flat, 0.05), 0, true),
              "+5% " + critical);
    EXPECT_EQ(DisplayBoosterCharacter::BoosterText(booster("MaxHP", StatModType::Flat, 60), 0, true), "+60 " + hp);
    // The last argument leaves out the stat's name, but the space before it stays in the text.
    EXPECT_EQ(DisplayBoosterCharacter::BoosterText(booster("MaxHP", StatModType::PercentAdd, 0.1), 0, false), "+10% ");

    // The booster line reads its value at its own level.
    engine::SceneObject& lineObject = engine::SceneObject::create("Line");
    auto& line = lineObject.addComponent<ItemStatModifyHero>();
    line.levelText = &part<engine::Text>(lineObject, "Level");
    line.valueStat = &part<engine::Text>(lineObject, "Value");
    auto info = std::make_shared<BoosterInfo>();
    info->config.booster = booster("MaxHP", StatModType::Flat, 0);
    // Replaces the constant 0 with a rising value. At level 3 it reads 10 + 5 × 2 = 20, with
    // levels 2 and 3 each adding a step.
    info->config.booster._modifer.value = std::make_shared<ProgressValue>(rising(10, 5));
    info->level = 3;
    line.SetData(info);
    EXPECT_EQ(line.levelText->text(), "Lv3");
    EXPECT_EQ(line.valueStat->text(), "+20 " + hp);
}

// ---- The content's screens ----

TEST_F(HeroScreensTest, TheContentsHeroScreensUnlockLevelAndAscendAHeroTogether) {
    // Uses the screens as the content wires them, not hand-built ones, so a missing reference or a
    // wrong object path in the content fails here.
    engine::SceneObject& screens =
        engine::AssetDatabase::current().find<engine::ObjectTemplate>("HeroScreens")->instantiate();
    auto find = [&](const std::string& path) -> engine::SceneObject& {
        return screens.transform().find(path)->sceneObject();
    };
    auto& roster = *find("Roster").getComponent<PanelSelectCharacter>();
    auto& info = *find("Info").getComponent<CharacterInfoPanel>();
    auto& detailScreen = *find("Detail").getComponent<DetailCharacter>();
    auto& ascend = *find("Ascend").getComponent<PanelAscend>();
    auto& track = *find("BoosterTrack").getComponent<DisplayBoosterCharacterPanel>();
    // One frame is needed because the booster track fills only at the end of a frame.
    step();
    // Looks the cell up by hero at each use. The roster sorts by level, so a cell reference kept
    // across an unlock or a purchase could end up showing another hero.
    auto cellOf = [&](const std::string& id) -> CharacterSelectItemUI& {
        for (CharacterSelectItemUI* c : roster.GetItemsActive())
            if (c->Data()->characterID == id) return *c;
        throw std::runtime_error("no cell " + id);
    };
    std::vector<std::string> names;
    for (CharacterSelectItemUI* c : roster.GetItemsActive()) names.push_back(c->nameText->text());
    EXPECT_EQ(names, (std::vector<std::string>{"Knight", "Ranger", "Warden"}));
    EXPECT_EQ(info.levelCharacter->text(), "Lv.1/10");
    EXPECT_EQ(track.itemCount(), 60);

    // Choose the Ranger and unlock it with its blueprints.
    cellOf("Ranger").SelectCharacter();
    EXPECT_EQ(info.levelCharacter->text(), "Lv.0/10");
    // 60 blueprints less the 20 needed at rank 0 leave 40, which the ascend further down draws on.
    // The unlock also puts the Ranger in use, and that is the hero the ascend panel works on.
    hold("BluePrintRanger", 60);
    cellOf("Ranger").UnlockNormal();
    EXPECT_EQ(inUse().value(), "Ranger");
    EXPECT_EQ(cellOf("Ranger").levelText->text(), "1");
    EXPECT_EQ(held("BluePrintRanger"), 40);

    // Buy levels on the detail screen's quick button: 150, 210, 270 coins (410 held).
    hold("Coin", 700);
    // Adding coins through hold() does not announce anything the test can count on, so the screen
    // is asked to redraw before its price line is read.
    detailScreen.ShowDetail();
    EXPECT_EQ(detailScreen.prices[0]->txtPrice->text(), "700/150");
    // Goes through the button's click signal and not QuickUpgrade(), so the connection between
    // button and screen is tested too. 630 coins are spent and 70 remain.
    detailScreen.btnQuickUpgrade->onClick.invoke();
    EXPECT_EQ(HeroRecords::Level("Ranger"), 4);
    EXPECT_EQ(held("Coin"), 700 - 150 - 210 - 270);
    EXPECT_EQ(detailScreen.levelCharacter->text(), "Level: 4");
    // Neither the info panel nor the roster is told to refresh; both must follow the purchase by
    // themselves.
    EXPECT_EQ(info.levelCharacter->text(), "Lv.4/10");
    EXPECT_EQ(cellOf("Ranger").levelText->text(), "4");

    // Ascend: 20 blueprints and 1000 coins at rank 0.
    hold("Coin", 1000);
    ascend.UpdateView();
    EXPECT_EQ(ascend.countBluePrintText->text(), "40/20");
    EXPECT_EQ(ascend.priceUpgrade->text(), "1000");
    // Spends 1000 coins and 20 of the 40 blueprints. Rank 1 then raises the level cap from 10 to
    // 20 and the next blueprint need from 20 to 40, which the checks below read from both panels.
    ascend.Upgrade();
    EXPECT_EQ(HeroRecords::Rank("Ranger"), 1);
    EXPECT_EQ(held("Coin"), 0);
    EXPECT_EQ(held("BluePrintRanger"), 20);
    EXPECT_TRUE(info.stars[0]->isOn());
    EXPECT_EQ(info.levelCharacter->text(), "Lv.4/20");
    EXPECT_EQ(ascend.countBluePrintText->text(), "20/40");

    const GameData saved = stored();
    // The size is asserted first because index 1 is read next. The Knight keeps index 0 and the
    // unlocked Ranger follows it.
    ASSERT_EQ(saved.characterInventory.size(), 2u);
    EXPECT_EQ(saved.characterInventory[1].levelCharacter, 4);
    EXPECT_EQ(saved.characterInventory[1].rank, 1);
    EXPECT_EQ(saved.selectCharacter, "Ranger");
    // The whole run must log nothing at Warning level or above; the offending text is printed if
    // it does.
    for (const auto& line : log().lines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

TEST_F(HeroScreensTest, TheContentCheckNamesTheFileAndEntryOfWhatTheHeroScreensCannotRead) {
    // The unchanged content must pass first, so the problems found below come only from the four
    // edits that follow.
    EXPECT_TRUE(HeroContentCheck::CheckLoaded().empty());

    // Four separate faults are introduced: too few level caps for the ranks, a price without its
    // item, a hero without upgrade settings, and a blueprint that points to no hero. Each must be
    // reported once, and none may hide another.
    config().limitLevel.resize(4);
    hero("Warden").upgradeConfig->unlockPrice.item = nullptr;
    hero("Ranger").upgradeConfig.reset();
    engine::AssetDatabase::current().find<HeroBluePrintItem>("BluePrintKnight")->mainHero = nullptr;
    std::vector<std::string> problems;
    for (const engine::DataError& e : HeroContentCheck::CheckLoaded()) problems.push_back(e.what());
    // Asserted because the checks below index the list. The problems come in the order of the
    // check and not of the edits: the config first, then Knight, Ranger and Warden.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("GameConfig.json"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("/limitLevel"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("\"Knight\": no HeroBluePrintItem"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("Heroes.json"), std::string::npos) << problems[2];
    EXPECT_NE(problems[2].find("\"Ranger\": no upgrade settings"), std::string::npos) << problems[2];
    EXPECT_NE(problems[3].find("/upgradeConfig/unlockPrice/item"), std::string::npos) << problems[3];
}

}  // namespace
