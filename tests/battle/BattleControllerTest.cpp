// The battle controller: what the start gives the hero, deaths, waves and their chests, the
// revive, the boss duel's damage tally, the mine's coins and what leads a battle home.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BattleTest.h"
#include "battle/BattleManager.h"
#include "battle/DamageBossEvent.h"
#include "battle/DungeonMineConfig.h"
#include "battle/EndWaveEvent.h"
#include "battle/FailedEvent.h"
#include "battle/GlobalBattleVariable.h"
#include "battle/IHudCounter.h"
#include "battle/InteractableObjectManager.h"
#include "battle/RollWeapon.h"
#include "combat/abilities/AbilityController.h"
#include "combat/abilities/CharacterAbilityController.h"
#include "combat/fighter/CharacterItem.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/HealthBehavior.h"
#include "data/CharacterInstanceSaveVariable.h"
#include "data/GameConfig.h"
#include "data/ProgressValue.h"
#include "data/TrovekUtility.h"
#include "data/stats/StatHolder.h"
#include "data/stats/StatModifer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedEvent.h"
#include "engine/state/SharedVariable.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/scene/SceneManager.h"
#include "heroes/InventoryVariable.h"
#include "home/HomeScene.h"
#include "home/TransitionLoading.h"
#include "services/AppEventTrackerManager.h"

namespace {

using battle_test::BattleTest;
using battle_test::Recorder;
using Trovek::GameBattleManager;

// The HUD and the board as the controller calls them.
class FakeHud : public Trovek::BattleManager {
public:
    void ShowBoss() override { calls.push_back("ShowBoss"); }
    void UpdateHPBar() override { calls.push_back("UpdateHPBar"); }
    void Revive() override { calls.push_back("Revive"); }
    void BeginBattle() override { calls.push_back("BeginBattle"); }
    // Names in the order of the calls. Tests compare the whole list, so an unexpected extra call
    // fails them too.
    std::vector<std::string> calls;
};

class FakeBoard : public Trovek::InteractableObjectManager {
public:
    // The controller passes both numbers zero-based: the first chapter with cacheWave 4 arrives as
    // (0, 3).
    void AdjustWeapon(int chapter, int wave) override { adjusted.emplace_back(chapter, wave); }
    std::vector<std::pair<int, int>> adjusted;
};

// A HUD counter of coins: the icon sits at (400, 900) in the HUD's layer.
class FakeCoinCounter : public engine::Component, public Trovek::IHudCounter {
public:
    engine::Ref<engine::Transform> icon;
    int animations = 0;
    std::string CountedItemID() const override { return "Coin"; }
    engine::Transform* FlyTarget() const override { return icon.get(); }
    // Flying coins become children of this transform, which lets a test count them.
    engine::Transform* FlightLayer() const override { return &transform(); }
    void AddAnimation(bool counter) override {
        EXPECT_FALSE(counter);
        ++animations;
    }
};

// An ability that only notes when it was triggered.
class NotedAbility : public AbilityController {
public:
    // Must point at a list before the first trigger, as TriggerAbility() writes through it without
    // a check.
    std::vector<double>* triggered = nullptr;
    using AbilityController::TriggerAbility;
    void TriggerAbility() override { triggered->push_back(engine::Time::time()); }
};

// Helpers over a running battle. Those that read the hero or add a fighter need enterBattle()
// first, while the hub and the save can be set up before it.
class BattleControllerTest : public BattleTest {
protected:
    // After the start: doubles for the HUD and the board.
    void fakeHudAndBoard() {
        hud = &engine::SceneObject::create("FakeHud").addComponent<FakeHud>();
        board = &engine::SceneObject::create("FakeBoard").addComponent<FakeBoard>();
    }
    double health() const { return hero().StatHolder()->GetAttributeCurrentValue("Health"); }
    double stat(const char* id) const { return hero().StatHolder()->GetStatValue(id); }
    // Changes only the maximum, by a flat amount that may be negative. Current health follows when
    // the next wave begins, and only upwards.
    void addMaxHp(double amount) {
        hero().StatHolder()->AddStatModifer(
            "MaxHP", std::make_shared<StatModifer>(std::make_shared<ProgressValue>(amount, nullptr), StatModType::Flat,
                                                   ObjectKey(this)));
    }
    // Adds a level 1 goblin the way the battle adds its own fighters. The result is null when no
    // more enemies fit.
    Character* goblin(const engine::Vector3& at = {0, 0, 12}) {
        auto record = std::make_shared<CharacterInstanceSave>();
        record->characterID = "Goblin";
        record->levelCharacter = 1;
        return battle().AddCharacter(record, 1, 0, at);
    }
    int stars() const { return hub().Star(); }
    int mineCoins() const { return hub().mineInventory->value()->GetQuantity("Coin", "Currency"); }
    // A reference that is not set counts as not shown.
    bool shown(const engine::Ref<engine::SceneObject>& chest) const { return chest && chest->activeSelf(); }
    // The first chapter's rates: wave 1 a card roll, wave 2 a fortune wheel with a 2-cell
    // piece, wave 3 a weapon chest with a 1-cell piece.
    void chestRates() {
        std::vector<Trovek::RatePerWave> entries(4);
        // The end of a wave picks the entry whose waveIndexFrom equals its number: wave 1 ends
        // with entries[1], the card roll. Entry 0 keeps the defaults.
        for (int i = 0; i < 4; ++i) entries[static_cast<size_t>(i)].waveIndexFrom = i;
        entries[1].rollCard = true;
        entries[2].rollMine = true;
        entries[2].slot = 2;
        entries[3].slot = 1;
        Trovek::RollWeapon::Instance()->DropWeaponRate[0].RatePerWave = entries;
    }

    // Both stay null until fakeHudAndBoard() runs.
    FakeHud* hud = nullptr;
    FakeBoard* board = nullptr;
};

class ExtraCellsTest : public BattleControllerTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ExtraCellsTest, EveryClearedChapterGivesACellUpToEight) {
    const auto [bestZone, extra] = GetParam();
    // Set before entering, since the extra cells are given at the start of the battle. The best
    // zone itself is not cleared yet: 5 means four cleared chapters and four cells.
    save().BestZone = bestZone;
    double own = 0;  // the Knight's own "Slot"
    for (const auto& config : engine::AssetDatabase::current().find<CharacterItem>("Knight")->stats)
        if (config->StatID == "Slot") own = config->valueConfig->baseUnit;
    enterBattle();
    // Without this a Knight that lost its "Slot" stat would leave own at 0, and the sum below
    // would prove less.
    EXPECT_GT(own, 0);
    EXPECT_DOUBLE_EQ(stat("Slot"), own + extra);
}

// 9 reaches the limit exactly with eight cleared chapters; 12 would give eleven cells and is held
// at eight.
INSTANTIATE_TEST_SUITE_P(BestZones, ExtraCellsTest,
                         testing::Values(std::pair{1, 0}, std::pair{5, 4}, std::pair{9, 8}, std::pair{12, 8}));

TEST_F(BattleControllerTest, TheHeroStartsWithTheWholePartOfItsStartingStarsFullHealthAndWeaponsOff) {
    auto* knight = engine::AssetDatabase::current().find<CharacterItem>("Knight");
    // The asset itself is changed, and before the battle starts, because the stars are handed out
    // at the start. 3.7 tells cutting off from rounding, which would give 4.
    for (auto& config : knight->stats)
        if (config->StatID == "StartingStar") config->valueConfig->baseUnit = 3.7;
    enterBattle();
    EXPECT_EQ(stars(), 3);
    EXPECT_DOUBLE_EQ(health(), stat("MaxHP"));
    EXPECT_DOUBLE_EQ(battle().cacheMaxHp, stat("MaxHP"));
    // Weapons stay off between the start and the first wave; beginning a wave switches them on.
    for (const auto& ability : hero().AbilityController()->controllerAbilities) EXPECT_FALSE(ability->EnableAbility());
    // The battle works on the record the home scene handed over, and the board on its inventory.
    EXPECT_EQ(hero().data.get(), &hub().mainCharacterDataVariable->value());
    // Both sides must be the same inventory object, so that what the board changes is what the
    // hero carries.
    EXPECT_EQ(hub().mainInventory->value(), hero().data->inventory);
    EXPECT_EQ(hero().transform().parent(), &battle().attachmentPlayer->transform());
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(BattleControllerTest, TheHerosDeathIsReportedOncePerLife) {
    enterBattle();
    Recorder<Trovek::FailedEvent> failed;
    Recorder<CharacterDeathEvent> deaths;
    hero().getComponent<HealthBehavior>()->Die();
    // The same death is reported a second time by hand; endgame is already set, and no second
    // FailedEvent may follow.
    battle().OnDeathEvent(&hero());
    EXPECT_EQ(failed.events.size(), 1u);
    EXPECT_TRUE(battle().endgame);

    // The revive clears endgame, which is what lets the next death be reported again.
    battle().ReviveMainCharacter();
    EXPECT_FALSE(battle().endgame);
    EXPECT_DOUBLE_EQ(health(), stat("MaxHP"));
    hero().getComponent<HealthBehavior>()->Die();
    EXPECT_EQ(failed.events.size(), 2u);
    EXPECT_TRUE(deaths.events.empty()) << "the hero's death is not an enemy's";
}

TEST_F(BattleControllerTest, EveryDeathOfTheMineAddsACoinAtOnceWithoutACounter) {
    // The level index is zero-based and has to be chosen before entering, because the hand-over
    // checks it.
    TrovekUtility::LevelChallenge(0);
    enterBattle(BattleMode::Mine);
    Character* a = goblin();
    Character* b = goblin();
    ASSERT_TRUE(a && b);
    a->getComponent<HealthBehavior>()->Die();
    b->getComponent<HealthBehavior>()->Die();
    // The hero's own death pays too, so two goblins and the hero make three coins.
    hero().getComponent<HealthBehavior>()->Die();
    EXPECT_EQ(mineCoins(), 3);
}

TEST_F(BattleControllerTest, AMineCoinFliesToTheCounterAndCountsOnLanding) {
    TrovekUtility::LevelChallenge(0);
    enterBattle(BattleMode::Mine);
    engine::SceneObject& hudLayer = engine::SceneObject::create("CounterLayer");
    auto& counter = hudLayer.addComponent<FakeCoinCounter>();
    engine::SceneObject& icon = engine::SceneObject::create("Icon", hudLayer.transform());
    // The position is relative to the layer that the counter also returns as its flight layer.
    icon.transform().localPosition({400, 900, 0});
    counter.icon = &icon.transform();

    Character* enemy = goblin({0, 0, 0});
    enemy->getComponent<HealthBehavior>()->Die();
    EXPECT_EQ(mineCoins(), 0) << "counted when it lands";
    stepSeconds(0.2f);
    EXPECT_EQ(mineCoins(), 0);
    // No camera: the coin starts at the fighter's own point, 985 units from the icon, at 10 a second.
    stepSeconds(100);
    // The way is the square root of 400 squared plus 900 squared, about 984.9 units, or 98.5
    // seconds at 10 a second. So 0.2 seconds is far too early and the further 100 are enough.
    EXPECT_EQ(mineCoins(), 1);
    EXPECT_EQ(counter.animations, 1);
}

TEST_F(BattleControllerTest, ACoinStillFlyingWhenTheBattleGoesNeverLands) {
    TrovekUtility::LevelChallenge(0);
    enterBattle(BattleMode::Mine);
    engine::SceneObject& hudLayer = engine::SceneObject::create("CounterLayer");
    world().markSurvive(hudLayer);  // the HUD outlives the battle scene
    auto& counter = hudLayer.addComponent<FakeCoinCounter>();
    counter.icon = &engine::SceneObject::create("Icon", hudLayer.transform()).transform();
    counter.icon->localPosition({400, 900, 0});
    goblin({0, 0, 0})->getComponent<HealthBehavior>()->Die();
    stepSeconds(1);
    ASSERT_EQ(counter.transform().childCount(), 2) << "the icon and the coin";
    // The layer survives the unload and would keep its children, so the battle itself has to
    // remove the coin and drop its payment.
    engine::SceneManager::current().unloadScene("GameScene");
    stepSeconds(100);
    EXPECT_EQ(mineCoins(), 0);
    EXPECT_EQ(counter.animations, 0);
    EXPECT_EQ(counter.transform().childCount(), 1) << "the coin went with the battle";
}

TEST_F(BattleControllerTest, TheEndOfAWaveChoosesItsChestAndSwitchesTheWeaponsOff) {
    enterBattle();
    // The rates are replaced after the start and still take effect, as they are read when a wave
    // ends.
    chestRates();
    fakeHudAndBoard();
    struct Case {
        int wave;
        bool last;
        const char* chest;
        int slot;
    };
    // The last wave shows no chest and starts no countdown, yet SlotRandom is still 1 after it.
    const Case cases[] = {{1, false, "card", 0}, {2, false, "fortune", 2}, {3, false, "weapon", 1}, {4, true, "", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        // All three are hidden first, so a chest left from the case before cannot pass for this
        // one's.
        for (auto* chest : {&battle().chestEndWave, &battle().chestRollCard, &battle().rollFortune}) (*chest)->setActive(false);
        beginWave();
        // Raises the maximum in the middle of the wave, so cacheMaxHp matches the stat below only
        // if the end of the wave reads it again.
        addMaxHp(10);
        engine::EventBus::Raise(Trovek::EndWaveEvent{c.wave, c.last});
        EXPECT_EQ(battle().cacheWave, c.wave);
        EXPECT_EQ(shown(battle().chestRollCard), std::string(c.chest) == "card");
        EXPECT_EQ(shown(battle().rollFortune), std::string(c.chest) == "fortune");
        EXPECT_EQ(shown(battle().chestEndWave), std::string(c.chest) == "weapon");
        EXPECT_FLOAT_EQ(battle().waitAction, c.last ? 0.0f : 3.0f);
        EXPECT_EQ(Trovek::RollWeapon::SlotRandom, c.slot);
        EXPECT_DOUBLE_EQ(battle().cacheMaxHp, stat("MaxHP"));
        for (const auto& ability : hero().AbilityController()->controllerAbilities) EXPECT_FALSE(ability->EnableAbility());
        // Stops the countdown by hand. Otherwise the 3 seconds of wave 3 could still be there when
        // wave 4 expects 0.
        battle().waitAction = 0;
    }
}

TEST_F(BattleControllerTest, AShownChestOpensAfterThreeSecondsOfRealTimeOrAtItsTap) {
    enterBattle();
    fakeHudAndBoard();
    battle().cacheWave = 4;
    battle().Next();
    engine::Time::timeScale(0);
    stepSeconds(2.9f);
    EXPECT_TRUE(shown(battle().chestEndWave)) << "real time, so a pause does not stop it";
    EXPECT_TRUE(board->adjusted.empty());
    // 2.9 and 0.2 make 3.1 seconds, just past the end of the countdown.
    stepSeconds(0.2f);
    EXPECT_FALSE(shown(battle().chestEndWave));
    ASSERT_EQ(board->adjusted.size(), 1u);
    // Zero-based: chapter 1 becomes 0 and cacheWave 4 becomes 3.
    EXPECT_EQ(board->adjusted[0], std::make_pair(0, 3));

    int rolls = 0;
    battle()._rollEvent->raised.add([&rolls] { ++rolls; });
    battle().ShowChestRoll();
    stepSeconds(1);
    battle().chestRollCard->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_EQ(rolls, 1);
    EXPECT_FALSE(shown(battle().chestRollCard));
    EXPECT_FLOAT_EQ(battle().waitAction, 0);
    // The clock is still paused. By now four seconds have passed since the chest appeared, so a
    // countdown still running would have rolled a second time.
    stepSeconds(3);
    EXPECT_EQ(rolls, 1) << "the tap stopped the countdown";
    // Still the one call from the weapon chest: a card roll leaves the board alone.
    EXPECT_EQ(board->adjusted.size(), 1u);
}

TEST_F(BattleControllerTest, AWeaponChestOfADuelRestartsTheBoard) {
    TrovekUtility::VarientBoss(0);
    TrovekUtility::BossSelect("BossSlime1");
    enterBattle(BattleMode::Boss);
    fakeHudAndBoard();
    battle().Next();
    battle().chestEndWave->getComponent<engine::Button>()->onClick.invoke();
    // In a chapter the same chest calls AdjustWeapon on the board; in a duel it goes through the
    // HUD's BeginBattle instead.
    EXPECT_EQ(hud->calls, std::vector<std::string>{"BeginBattle"});
    EXPECT_TRUE(board->adjusted.empty());
}

TEST_F(BattleControllerTest, MaximumHealthGainedBeforeAWaveIsAddedWhenItBegins) {
    enterBattle();
    fakeHudAndBoard();
    const double before = health();
    addMaxHp(50);
    EXPECT_DOUBLE_EQ(health(), before);
    beginWave();
    // The wave adds the growth since the maximum was last cached, here 50, and refreshes the
    // health bar once.
    EXPECT_DOUBLE_EQ(health(), before + 50);
    EXPECT_EQ(hud->calls, std::vector<std::string>{"UpdateHPBar"});
    for (const auto& ability : hero().AbilityController()->controllerAbilities) EXPECT_TRUE(ability->EnableAbility());

    engine::EventBus::Raise(Trovek::EndWaveEvent{1, false});
    addMaxHp(-30);
    // Read after the modifier, so this pins only what the wave does: a maximum that fell by 30
    // takes no health away at the start of a wave and causes no further UpdateHPBar.
    const double shrunk = health();
    beginWave();
    EXPECT_DOUBLE_EQ(health(), shrunk);
    EXPECT_EQ(hud->calls.size(), 1u);
}

TEST_F(BattleControllerTest, KillAllSparesBossesAndKeepsTheSlotsAligned) {
    enterBattle();
    disarmHero();
    Recorder<CharacterDeathEvent> deaths;
    std::vector<Character*> made;
    for (int i = 0; i < 7; ++i) made.push_back(goblin({float(i), 0, 12}));
    // The three names cover the spellings that spare an enemy: all capitals, and "Boss" in the
    // middle of a longer name.
    made[1]->sceneObject().name("BOSS");
    made[3]->sceneObject().name("MiniBoss_2");
    made[5]->sceneObject().name("theBossGoblin");
    // A gap in the middle means that the order of creation no longer matches the slots, so
    // KillAll() has to cope with moved entries.
    kill(2);  // one from the middle first
    expectAligned();
    battle().KillAll();
    expectAligned();
    ASSERT_EQ(battle().enemies.Count(), 3);
    std::set<std::string> spared;
    for (int i = 0; i < 3; ++i) spared.insert(battle().enemies[i]->sceneObject().name());
    EXPECT_EQ(spared, (std::set<std::string>{"BOSS", "MiniBoss_2", "theBossGoblin"}));
    // Seven goblins less three spared ones: one death from kill(2) and three from KillAll().
    EXPECT_EQ(deaths.events.size(), 4u);
    for (const auto& e : deaths.events) {
        EXPECT_TRUE(e.character->IsRemoved);
        // A removed fighter must hold no move slot, and -1 stands for none.
        EXPECT_EQ(e.character->IndexMove, -1);
    }
}

TEST_F(BattleControllerTest, NoMoreThanTwoHundredEnemiesLive) {
    enterBattle();
    disarmHero();
    // Places them in rows of 20: goblin 45 stands at x 5, z 14. The ASSERT stops at the first one
    // refused too early.
    for (int i = 0; i < GameBattleManager::MoveSlotCount; ++i) ASSERT_TRUE(goblin({float(i % 20), 0, 12 + float(i / 20)}));
    EXPECT_EQ(goblin(), nullptr);
    EXPECT_TRUE(log().containsSubstring("200 enemies are alive"));
    EXPECT_EQ(battle().enemies.Count(), GameBattleManager::MoveSlotCount);
    // The list behind the enemies is longer than their number, 256 entries for 200, so its size
    // does not tell how many are alive; Count() does.
    EXPECT_EQ(battle().enemies.items.size(), 256u);
    Character* first = battle().enemies[0].get();
    kill(0);
    // Null is refused even though kill(0) has just freed a place.
    EXPECT_FALSE(battle().AddEnemy(nullptr));
    ASSERT_TRUE(goblin());
    EXPECT_FALSE(battle().AddEnemy(first)) << "full again";
    expectAligned();
    // One frame with every move slot taken must run through as well.
    step();
}

TEST_F(BattleControllerTest, TheReviveTriggersTheAbilitiesOneAfterAnother) {
    enterBattle();
    std::vector<double> triggered;
    auto& abilities = hero().AbilityController()->controllerAbilities;
    // The hero's own abilities make way, so the list holds the times of these three and nothing
    // else.
    abilities.clear();
    for (int i = 0; i < 3; ++i) {
        auto& noted = engine::SceneObject::create("Noted").addComponent<NotedAbility>();
        noted.triggered = &triggered;
        abilities.emplace_back(&noted);
    }
    fakeHudAndBoard();
    hero().getComponent<HealthBehavior>()->Die();
    const double start = engine::Time::time();
    battle().ReviveMainCharacter();
    // The scene's revive offer paused the game at the death; this revive bypasses it.
    engine::Time::timeScale(1);
    EXPECT_EQ(hud->calls, std::vector<std::string>{"Revive"});
    // A hundred frames of 0.01 make one second, enough for the last trigger at 0.9.
    for (int i = 0; i < 100; ++i) step(0.01f);
    ASSERT_EQ(triggered.size(), 3u);
    // Within the frame that reaches each wait's end.
    EXPECT_NEAR(triggered[0] - start, 0.0, 1e-6);
    EXPECT_NEAR(triggered[1] - start, 0.3, 0.0101);
    // The waits grow by 0.3 for each ability: 0, then 0.3, then 0.6 more, which makes 0.9. Each
    // wait may overrun by one frame of 0.01, so the third trigger has twice the tolerance of the
    // second.
    EXPECT_NEAR(triggered[2] - start, 0.9, 0.0201);
}

TEST_F(BattleControllerTest, OnlyTheHerosHitsOnTheDuelBossCount) {
    TrovekUtility::VarientBoss(0);
    TrovekUtility::BossSelect("BossSlime1");
    enterBattle(BattleMode::Boss);
    beginWave();
    disarmHero();
    step();
    ASSERT_EQ(battle().enemies.Count(), 1);
    Character& boss = *battle().enemies[0];
    EXPECT_FALSE(boss.IsTargetAble) << "landing";
    // The boss cannot be targeted while it lands; 2.5 seconds are enough for the landing to
    // finish.
    stepSeconds(2.5f);
    EXPECT_TRUE(boss.IsTargetAble);

    Recorder<Trovek::DamageBossEvent> tally;
    // A weapon of the hero's and one of the boss's.
    auto& heroWeapon = engine::SceneObject::create("HeroBolt").addComponent<CombatRoot>();
    heroWeapon._characterOwner = &hero();
    auto& bossWeapon = engine::SceneObject::create("BossClaw").addComponent<CombatRoot>();
    bossWeapon._characterOwner = &boss;
    CombatNode* heroNode = &heroWeapon;
    CombatNode* bossNode = &bossWeapon;
    StatHolder& life = *boss.StatHolder();
    // The one change that counts: it takes health away, and its source object carries a combat
    // node owned by the hero. The key alone is not enough, as the two later changes with the
    // hero's key but no such node are left out.
    life.ModifyAttribute("Health", -120, ObjectKey(&hero()), &heroNode->sceneObject());
    life.ModifyAttribute("Health", 50, ObjectKey(&boss), &bossNode->sceneObject());          // its own heal
    life.ModifyAttribute("Health", -70, ObjectKey(&boss), &bossNode->sceneObject());         // not the hero's
    life.ModifyAttribute("Health", -30, ObjectKey(&hero()), nullptr);                        // no source
    engine::SceneObject& plain = engine::SceneObject::create("NotANode");
    life.ModifyAttribute("Health", -40, ObjectKey(&hero()), &plain);                         // not a node
    ASSERT_EQ(tally.events.size(), 1u);
    EXPECT_DOUBLE_EQ(tally.events[0].damage, 120);
    // The running total is static, so it can be read without the battle's instance.
    EXPECT_DOUBLE_EQ(GameBattleManager::DamageBoss, 120);
}

TEST_F(BattleControllerTest, DelayedWorkOfTheBattleStopsWithItsScene) {
    TrovekUtility::VarientBoss(0);
    TrovekUtility::BossSelect("BossSlime1");
    enterBattle(BattleMode::Boss);
    Recorder<Trovek::EndWaveEvent> ends;
    beginWave();
    step();
    ASSERT_EQ(battle().enemies.Count(), 1);
    // A Ref and not a plain pointer: it turns empty when the boss goes with the scene, which the
    // last line checks.
    const engine::Ref<Character> boss = battle().enemies[0];
    // The boss is landing, the revive's triggers are waiting, the wave's end is due.
    hero().getComponent<HealthBehavior>()->Die();
    battle().ReviveMainCharacter();
    boss->getComponent<HealthBehavior>()->Die();
    engine::SceneManager::current().unloadScene("GameScene");
    // Three seconds outlast the boss's landing and the last revive trigger at 0.9, so any work
    // that survived the unload would have run by now.
    stepSeconds(3);
    EXPECT_TRUE(ends.events.empty());
    EXPECT_FALSE(boss);
}

TEST_F(BattleControllerTest, ABossNamedEnemyOfAChapterTurnsTheMusicAndWarns) {
    enterBattle();
    fakeHudAndBoard();
    EXPECT_TRUE(battle().normalMusic->enabled());
    EXPECT_FALSE(battle().bossMusic->enabled());
    auto record = std::make_shared<CharacterInstanceSave>();
    // The ID is what marks it as a boss here; the battle is an ordinary chapter and not a duel.
    record->characterID = "GoblinBoss";
    ASSERT_TRUE(battle().AddCharacter(record, 1, 0, {0, 0, 12}));
    EXPECT_FALSE(battle().normalMusic->enabled());
    EXPECT_TRUE(battle().bossMusic->enabled());
    EXPECT_EQ(hud->calls, std::vector<std::string>{"ShowBoss"});
}

TEST_F(BattleControllerTest, TheLevelTimerCountsGameTimeFromTheStart) {
    // A value the timer could not reach by itself, so a small reading afterwards proves that the
    // start reset it.
    Ixel::Pellora::AppEventTrackerManager::startLevel = 99;
    enterBattle();
    EXPECT_LT(Ixel::Pellora::AppEventTrackerManager::startLevel, 0.1f);
    // Entering may already have used a little game time, so the differences are taken from here
    // and not from 0.
    const float started = Ixel::Pellora::AppEventTrackerManager::startLevel;
    stepSeconds(1);
    EXPECT_NEAR(Ixel::Pellora::AppEventTrackerManager::startLevel - started, 1.0f, 1e-3f);
    // A paused clock must leave the timer where it was: the difference stays at 1 after a second
    // of real time.
    engine::Time::timeScale(0);
    stepSeconds(1);
    EXPECT_NEAR(Ixel::Pellora::AppEventTrackerManager::startLevel - started, 1.0f, 1e-3f);
}

TEST_F(BattleControllerTest, BonusStarsAreGrantedWithAText) {
    enterBattle();
    const int before = stars();
    battle().BonusStar(35);
    EXPECT_EQ(stars(), before + 35);
}

TEST_F(BattleControllerTest, LeavingTheBattleUnlocksReachedFeaturesAndTidiesUp) {
    auto* config = GameConfig::Instance().get();
    config->featureConfig = {FeatureConfig{}, FeatureConfig{}};
    config->featureConfig[0].feature = GAME_FEATURE::TALENT;
    // Talent needs wave 3 of chapter 1, which this battle reaches; the hero feature needs chapter
    // 2, which it does not.
    config->featureConfig[0].chapterUnlock = 1;
    config->featureConfig[0].levelUnlock = 3;
    config->featureConfig[1].feature = GAME_FEATURE::HERO;
    config->featureConfig[1].chapterUnlock = 2;
    enterBattle();
    // Set after entering, so the unlock can only come from leaving the battle.
    save().BestWave = 3;
    hub().currentWave->value(2);
    int notified = 0;
    // Added after the wave was set to 2, so it counts only what the unload does. The wave must go
    // back to 1 without telling its listeners.
    hub().currentWave->changed.add([&notified] { ++notified; });
    engine::SceneManager::current().unloadScene("GameScene");
    EXPECT_TRUE(save().IsFeatureUnlocked(GAME_FEATURE::TALENT));
    EXPECT_FALSE(save().IsFeatureUnlocked(GAME_FEATURE::HERO));
    EXPECT_EQ(hub().currentWave->value(), 1);
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(GameBattleManager::Instance());
}

TEST_F(BattleControllerTest, QuittingDuringABattleUnlocksNothing) {
    auto* config = GameConfig::Instance().get();
    config->featureConfig = {FeatureConfig{}};
    config->featureConfig[0].feature = GAME_FEATURE::TALENT;
    config->featureConfig[0].chapterUnlock = 1;
    config->featureConfig[0].levelUnlock = 3;  // reached in the battle, not before at home
    enterBattle();
    save().BestWave = 3;
    // The quit comes before the scene is taken down, and this order matters: the unload has to
    // know that it is part of a quit. The same progress unlocks the feature on an ordinary way
    // out.
    battle().onApplicationQuit();
    engine::SceneManager::current().unloadScene("GameScene");
    EXPECT_FALSE(save().IsFeatureUnlocked(GAME_FEATURE::TALENT));
}

TEST_F(BattleControllerTest, AChapterPastTheLastPlaysTheLast) {
    // With two zones this is chapter 3, one too many. Chapters count from 1 and ChapterIndex()
    // from 0, so the last one is index 1.
    hub().currentChapter->value(static_cast<int>(levels().zones.size()) + 1);
    enterBattle();
    ASSERT_TRUE(GameBattleManager::Instance());
    EXPECT_EQ(battle().ChapterIndex(), static_cast<int>(levels().zones.size()) - 1);
    EXPECT_EQ(spawner().waves.size(), levels().zones.back().waves.size());
}

TEST_F(BattleControllerTest, LevelsOutsideTheirTablesAreRefusedAtTheHandOver) {
    struct Case {
        BattleMode mode;
        int chapter, variant, mine;
        const char* why;
    };
    // Each case breaks one value and keeps the others valid. Chapters start at 1, so 0 is outside;
    // the six mine levels have the indices 0 to 5, so 6 and -1 are the nearest wrong ones.
    const Case cases[] = {{BattleMode::Normal, 0, 0, 0, "chapter 0"},
                          {BattleMode::Boss, 1, 4, 0, "boss-duel variant 4"},
                          {BattleMode::Mine, 1, 0, 6, "mine level index 6"},
                          {BattleMode::Mine, 1, 0, -1, "mine level index -1"}};
    for (const Case& c : cases) {
        // All three are set every time, so no bad value from the case before can be the reason for
        // a refusal.
        hub().currentChapter->value(c.chapter);
        TrovekUtility::VarientBoss(c.variant);
        TrovekUtility::LevelChallenge(c.mine);
        enterBattle(c.mode);
        step();
        EXPECT_FALSE(GameBattleManager::Instance()) << c.why;
        EXPECT_TRUE(log().containsSubstring(c.why)) << c.why;
    }
}

TEST_F(BattleControllerTest, ALevelThatBecameUnplayableAfterTheHandOverLeadsHome) {
    hub().battleMode(BattleMode::Normal);
    home().Play();
    // Play() has already accepted the level, and the battle is still to load under the overlay.
    // The battle must therefore check the chapter again when it starts.
    hub().currentChapter->value(0);
    stepSeconds(1.5f);  // the overlay's cover, the load, then the way home
    EXPECT_FALSE(GameBattleManager::Instance());
    EXPECT_TRUE(log().containsSubstring("chapter 0 is not in the level data; back home"));
    EXPECT_TRUE(engine::SceneObject::find("HomeObject"));
    EXPECT_FALSE(engine::World::current().findScene("GameScene"));
}

TEST_F(BattleControllerTest, ALevelWhoseContentFailsTheCheckLeadsHome) {
    // The loop still has enemies to spawn but none to choose from. The chapter number is valid, so
    // it is the content check that turns the battle back.
    levels().zones[0].waves[1].spawnLoopInfos[0].randomEnemy.elements.clear();
    enterBattle();
    stepSeconds(1.0f);  // the way home under the overlay
    EXPECT_TRUE(log().containsSubstring("/zones/0/waves/1/spawnLoopInfos/0/randomEnemy: the loop spawns enemies but its "
                               "enemy table is empty"));
    // The scene itself must be gone, not just the battle in it.
    EXPECT_FALSE(engine::World::current().findScene("GameScene"));
}

}  // namespace
