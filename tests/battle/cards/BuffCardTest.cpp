// Buff cards: their texts, and what each kind of controller does to the hero, the enemies,
// the stars and the board once a card is taken in a battle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/AddMoreCharacterEvent.h"
#include "battle/BattleTest.h"
#include "battle/EndWaveEvent.h"
#include "battle/GlobalBattleVariable.h"
#include "battle/InteractableObjectManager.h"
#include "battle/cards/BoardCards.h"
#include "battle/cards/BuffItem.h"
#include "battle/cards/CardText.h"
#include "battle/cards/HeroCards.h"
#include "battle/cards/ICardBoard.h"
#include "battle/cards/ModifyStat.h"
#include "battle/cards/StarCards.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/DamageEvent.h"
#include "combat/nodes/HealthBehavior.h"
#include "data/CategoryItem.h"
#include "data/GameDataVariable.h"
#include "data/GameDatabase.h"
#include "data/inventory/CharacterInventory.h"
#include "data/inventory/ItemInstance.h"
#include "data/stats/AttributeItem.h"
#include "data/stats/StatHolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "heroes/InventoryVariable.h"

namespace {

using battle_test::BattleTest;
using Trovek::BuffItem;

// Makes a stat modifier with a fixed amount: no curve is passed, so the value stands alone. The
// type decides how it is read; 10 as Flat adds 10, while 0.5 as PercentAdd shows as 50% in a
// card's text.
StatModiferConfig Booster(const std::string& stat, double value, StatModType type) {
    StatModiferConfig config;
    config.stat.StatID = stat;
    config.stat.valueConfig = std::make_shared<ProgressValue>(value, nullptr);
    config.statModType = type;
    return config;
}

// Records what cards ask of the board and changes nothing else. It is also a component so it can
// live on a scene object, and a test must register it before cards can reach it.
class FakeCardBoard : public engine::Component, public Trovek::ICardBoard {
public:
    float sale = 0;
    std::vector<int> queuedTypes, queuedLevels, upgraded;
    int placed = 0;
    // Sums the sales, so a card acting twice would show as a doubled value.
    void AddSale(float s) override { sale += s; }
    void QueueAddMore(int type) override { queuedTypes.push_back(type); }
    void QueueWeaponLevel(int level) override { queuedLevels.push_back(level); }
    // Reports whatever the test has put in placed, which lets a test pretend that weapons stand on
    // the board.
    int PlacedWeaponCount() const override { return placed; }
    void UpgradePlacedWeapon(int index) override { upgraded.push_back(index); }
};

// Fixture that follows a card the way the game does: card makes it, take puts it into the battle
// inventory, and the hero's inventory runs its controllers. Tests then read stats, stars or the
// board, and end waves by event.
class BuffCardTest : public BattleTest {
protected:
    // Builds the card fully before adding it, then lists it in the game database as well as the
    // asset database. An empty description leaves Descriptions as it was.
    BuffItem& card(const std::string& id, std::vector<std::shared_ptr<IBaseUseItemController>> controllers,
                   std::string description = "", float weight = 0) {
        auto made = std::make_unique<BuffItem>();
        made->ID = id;
        made->categoryItem = engine::AssetDatabase::current().find<CategoryItem>("Buff");
        made->useIfExistInventory = true;
        made->weightInventory = weight;
        made->useItemControllers = std::move(controllers);
        if (!description.empty()) made->Descriptions = {DictionaryLocalizeString("Default", description)};
        BuffItem& added = engine::AssetDatabase::current().add(std::move(made));
        GameDatabase::Instance()->items.emplace_back(&added);
        return added;
    }
    // What taking a card does: one unit, equipped, into the battle inventory.
    void take(BuffItem& item) {
        ItemInstance data;
        data.isEquip = true;
        hub().mainInventory->value()->AddItem(&item, 1, &data);
    }
    // Finds the controller the hero is really running, which may not be the object the test put on
    // the card. Gives the first match of the type, or null once none is left, so tests also use it
    // to check that a card has ended.
    template <class T>
    std::shared_ptr<T> running() const {
        auto* owner = hero().getComponent<RPG::Scripts::Inventory::CharacterInventory>();
        for (const auto& c : owner->useItemControllers)
            if (auto t = std::dynamic_pointer_cast<T>(c)) return t;
        return nullptr;
    }
    // The name is set on the scene object only after the fighter is made, so every goblin shares
    // the same record data whatever its name. Null is passed on to the caller.
    Character* goblin(const std::string& name = "Goblin") {
        auto record = std::make_shared<CharacterInstanceSave>();
        record->characterID = "Goblin";
        record->levelCharacter = 1;
        Character* made = battle().AddCharacter(record, 1, 0, {0, 0, 12});
        if (made) made->sceneObject().name(name);
        return made;
    }
    double health() const { return hero().StatHolder()->GetAttributeCurrentValue("Health"); }
    double maxHealth() const { return hero().StatHolder()->GetStatValue("MaxHP"); }
    // Takes a positive amount and goes through ModifyAttribute, so the handlers that can cancel or
    // change a hit get to see it.
    void hitHero(double amount) { hero().StatHolder()->ModifyAttribute("Health", -amount, nullptr, nullptr); }
    // Raises the event directly, so a test can count waves without spawning or killing anyone.
    void endWave(int index) { engine::EventBus::Raise(Trovek::EndWaveEvent{index, false}); }
};

TEST_F(BuffCardTest, CardNumbersReadAsPlayersExpect) {
    // In float, 0.15f * 100 lands just above 15, near 15.000001, and 0.3f * 100 just above 30. The
    // text must drop that noise and still keep the real half of 12.5.
    EXPECT_EQ(Trovek::CardNumber(0.15f * 100.0f), "15");
    EXPECT_EQ(Trovek::CardNumber(0.3f * 100.0f), "30");
    EXPECT_EQ(Trovek::CardNumber(0.15 * 100.0), "15");
    EXPECT_EQ(Trovek::CardNumber(12.5f), "12.5");
    EXPECT_EQ(Trovek::CardNumber(-25.0f), "-25");
}

TEST_F(BuffCardTest, DescriptionsFillTheirPlaceholdersFromBoostersThenControllers) {
    auto damage = std::make_shared<DecreaseEnemyDamage>();
    damage->percent = -0.25f;
    // The placeholder text drops the sign, because a card says "25% less", while the controller's
    // own description below keeps it.
    EXPECT_EQ(damage->ToString(), "25");
    EXPECT_EQ(damage->Description(), "Decrease attack of enemy by -25%");
    auto speed = std::make_shared<DecreaseEnemySpeed>();
    speed->percent = 0.15f;
    EXPECT_EQ(speed->ToString(), "15");

    BuffItem& boosted = card("Boosted", {}, "Attack +{0}%");
    // The card has no controllers, so {0} can only be filled by the booster: 0.5 becomes 50.
    boosted.characterStatsBooster = {Booster("Attack", 0.5, StatModType::PercentAdd)};
    EXPECT_EQ(boosted.Description(), "Attack +50%");
    EXPECT_EQ(card("Plain", {speed}, "Slows everything").Description(), "Slows everything");
    auto sale = std::make_shared<SaleRoll>();
    sale->sale = 0.3f;
    // Texts are used in the order of the controllers: {0} is the sale's 30 and {1} the damage's
    // 25.
    EXPECT_EQ(card("Sale", {sale, damage}, "{0}% off, {1}% less").Description(), "30% off, 25% less");

    // More placeholders than texts: the extra one stays as written, and it is logged.
    EXPECT_EQ(card("Short", {sale}, "{0}% off and {1} more").Description(), "30% off and {1} more");
    EXPECT_TRUE(log().containsSubstring("card Short"));
}

TEST_F(BuffCardTest, ARepeatingCardWithoutAnIntervalIsReportedAtLoad) {
    // Goes through the loader, because the check belongs to loading and a card built in code would
    // not show it. The interval is present but 0, so there would be no pause between repeats.
    engine::AssetDatabase::current().loadText(R"([{"$type": "Trovek.BuffItem", "ID": "NoPause", "categoryItem": "Buff",
        "useItemControllers": [{"$type": "EffectImpactOverTime", "timeInterval": {"constantValue": 0}}]}])",
                                              "BadCards.json");
    EXPECT_TRUE(
        log().containsSubstring("BuffItem NoPause: useItemControllers[0] (EffectImpactOverTime) needs a timeInterval"));
}

TEST_F(BuffCardTest, ReviveSurvivesItsCountOfLethalHitsThenTheHeroDies) {
    enterBattle();
    auto revive = std::make_shared<Revive>();
    revive->countRevive = 2;
    revive->percentRebornHP = 0.5f;
    take(card("Revive2", {revive}));
    const double max = maxHealth();
    ASSERT_GT(max, 0);

    // The revive cancels the hit and heals half the maximum, but health is already full, so the
    // heal is cut off there. One of the two revives is spent.
    hitHero(max * 10);
    EXPECT_DOUBLE_EQ(health(), max);  // the heal lands, the lethal change is dropped (clamped at max)
    // Not lethal, so it spends nothing and leaves a quarter of the maximum.
    hitHero(max * 0.75);
    // The second revive adds a half to that quarter: with a maximum of 100, 25 + 50 = 75.
    hitHero(max * 10);
    EXPECT_DOUBLE_EQ(health(), max * 0.25 + max * 0.5);
    // A spent revive stays in the list until its owner's next pass, so a frame has to go by before
    // it is gone.
    step();
    EXPECT_EQ(running<Revive>(), nullptr) << "ended in the owner's next pass";
    hitHero(max * 10);
    EXPECT_LE(health(), 0);
}

TEST_F(BuffCardTest, ReviveIgnoresAShieldUsedUpAndAHandlerAddedLaterDecides) {
    enterBattle();
    auto revive = std::make_shared<Revive>();
    revive->countRevive = 1;
    revive->percentRebornHP = 0.5f;
    take(card("Revive1", {revive}));
    auto live = running<Revive>();
    ASSERT_NE(live, nullptr);
    AttributeItem& shieldItem = engine::AssetDatabase::current().create<AttributeItem>("Shield");
    shieldItem.ID = "ShieldTest";
    // Stands alone and isn't put on the hero, so the handler can be called directly with an
    // attribute other than health.
    AttributeInstance shield(&shieldItem);
    shield.currentValue = 5;
    // 5 - 5 reaches 0, which would be lethal for health. For a shield the change must come back
    // untouched.
    EXPECT_FLOAT_EQ(live->OnEarlyModifyValue(shield, -5), -5.0f);
    EXPECT_EQ(live->currentCountRevive, 1) << "a shield reaching 0 spends nothing";

    // A filter added after the revive has the last word: the revive heals, the hit still lands.
    hero().StatHolder()->OnEarlyModifyValue.add(
        [](AttributeInstance&, double change, ObjectKey, engine::SceneObject*) { return static_cast<float>(change); });
    const double max = maxHealth();
    // Half the maximum is left, so the next hit of 0.6 is lethal and sets off the revive.
    hitHero(max * 0.5);
    hitHero(max * 0.6);
    EXPECT_EQ(live->currentCountRevive, 0);
    // The heal comes first, and then the hit lands in full. With a maximum of 100 that is 50 + 50
    // - 60 = 40.
    EXPECT_NEAR(health(), max * 0.5 - max * 0.6 + max * 0.5, 1e-9);
}

TEST_F(BuffCardTest, ModifyStatHoldsForItsRoundsOnHeroAndEnemiesThenLeaves) {
    enterBattle();
    Character* early = goblin();
    ASSERT_NE(early, nullptr);
    const double heroAttack = hero().StatHolder()->GetStatValue("Attack");
    const double goblinAttack = early->StatHolder()->GetStatValue("Attack");
    auto modify = std::make_shared<Trovek::ModifyStat>();
    modify->booster_ = Booster("Attack", 10, StatModType::Flat);
    modify->round = 2;
    // Extends the modifier to enemies; the hero gets it as well.
    modify->targetEnemy_ = true;
    BuffItem& item = card("Rage", {modify});
    take(item);
    EXPECT_DOUBLE_EQ(hero().StatHolder()->GetStatValue("Attack"), heroAttack + 10);
    EXPECT_DOUBLE_EQ(early->StatHolder()->GetStatValue("Attack"), goblinAttack + 10);
    Character* late = goblin();
    // The event is how the card learns of enemies that arrive after it was taken. It is raised
    // here by hand for the late goblin.
    engine::EventBus::Raise(Trovek::AddMoreCharacterEvent{late});
    EXPECT_DOUBLE_EQ(late->StatHolder()->GetStatValue("Attack"), goblinAttack + 10);

    // Uses up the first of two rounds, so everything must still be in place.
    endWave(1);
    EXPECT_DOUBLE_EQ(hero().StatHolder()->GetStatValue("Attack"), heroAttack + 10);
    // The second round ends it for everyone at once: the hero, the enemy present at the start and
    // the late one. The card also leaves the inventory.
    endWave(2);
    EXPECT_DOUBLE_EQ(hero().StatHolder()->GetStatValue("Attack"), heroAttack);
    EXPECT_DOUBLE_EQ(early->StatHolder()->GetStatValue("Attack"), goblinAttack);
    EXPECT_DOUBLE_EQ(late->StatHolder()->GetStatValue("Attack"), goblinAttack);
    EXPECT_EQ(hub().mainInventory->value()->GetQuantity(&item), 0);
    EXPECT_EQ(running<Trovek::ModifyStat>(), nullptr);
}

TEST_F(BuffCardTest, AForeverModifyStatKeepsItsCardThroughEveryWaveEnd) {
    enterBattle();
    const double heroAttack = hero().StatHolder()->GetStatValue("Attack");
    auto modify = std::make_shared<Trovek::ModifyStat>();
    modify->booster_ = Booster("Attack", 10, StatModType::Flat);
    // The round count is left alone, since forever must outweigh it.
    modify->forever = true;
    BuffItem& item = card("Forever", {modify});
    take(item);
    for (int wave = 1; wave <= 3; ++wave) endWave(wave);
    // Ended controllers are dropped in their owner's pass, so a frame is run before the card is
    // checked.
    step();
    EXPECT_DOUBLE_EQ(hero().StatHolder()->GetStatValue("Attack"), heroAttack + 10);
    EXPECT_EQ(hub().mainInventory->value()->GetQuantity(&item), 1);
}

TEST_F(BuffCardTest, TheHerosDeathTakesItsModifiers) {
    enterBattle();
    const double attack = hero().StatHolder()->GetStatValue("Attack");
    auto modify = std::make_shared<Trovek::ModifyStat>();
    modify->booster_ = Booster("Attack", 10, StatModType::Flat);
    // No wave ends in this test, so with three rounds left only the death can take the modifier
    // away.
    modify->round = 3;
    take(card("Brave", {modify}));
    ASSERT_DOUBLE_EQ(hero().StatHolder()->GetStatValue("Attack"), attack + 10);
    hero().getComponent<HealthBehavior>()->Die();
    EXPECT_DOUBLE_EQ(hero().StatHolder()->GetStatValue("Attack"), attack);
}

TEST_F(BuffCardTest, AOneShotCardThatWouldStayIsStartedAndEndedAtOnce) {
    enterBattle();
    const double attack = hero().StatHolder()->GetStatValue("Attack");
    // Taken before the card, so a subscription left behind would show as one listener more.
    const size_t listeners = engine::EventBus::SubscriberCount<Trovek::EndWaveEvent>();
    auto modify = std::make_shared<Trovek::ModifyStat>();
    modify->booster_ = Booster("Attack", 10, StatModType::Flat);
    modify->oneShotItem = true;
    take(card("Blink", {modify}));
    // No frame has been stepped: the modifier was put on and taken off within the take itself.
    EXPECT_DOUBLE_EQ(hero().StatHolder()->GetStatValue("Attack"), attack);
    EXPECT_EQ(running<Trovek::ModifyStat>(), nullptr);
    EXPECT_EQ(engine::EventBus::SubscriberCount<Trovek::EndWaveEvent>(), listeners) << "its subscription went with it";
}

TEST_F(BuffCardTest, AnExperienceCardAddsItsStackToTheSavedRecord) {
    enterBattle();
    const float before = save().exp;
    // One unit is taken, so the stack adds exactly 1 to the saved experience.
    take(card("Study", {std::make_shared<AddExp>()}));
    EXPECT_FLOAT_EQ(save().exp, before + 1);
}

TEST_F(BuffCardTest, AnEnemyDeathTakesTheModifierOffThatEnemy) {
    enterBattle();
    Character* enemy = goblin();
    const double attack = enemy->StatHolder()->GetStatValue("Attack");
    auto slow = std::make_shared<DecreaseEnemyDamage>();
    slow->percent = -0.25f;
    take(card("Weaken", {slow}));
    // A percent of -0.25 leaves three quarters: an attack of 20 would become 15.
    EXPECT_DOUBLE_EQ(enemy->StatHolder()->GetStatValue("Attack"), attack * 0.75);
    enemy->getComponent<HealthBehavior>()->Die();
    // The dead goblin's stats are read once more, to see that the modifier was removed and not
    // just left on a corpse.
    EXPECT_DOUBLE_EQ(enemy->StatHolder()->GetStatValue("Attack"), attack);
}

TEST_F(BuffCardTest, BonusStarEveryWavePaysAfterATenthOfASecondAndAtEveryWaveEnd) {
    enterBattle();
    const int start = hub().Star();
    auto bonus = std::make_shared<BonusStarEveryWave>();
    bonus->star = 5;
    take(card("Stars", {bonus}));
    // Taking the card pays nothing yet; the first payment waits for its delay.
    EXPECT_EQ(hub().Star(), start);
    stepSeconds(0.05f);
    EXPECT_EQ(hub().Star(), start);
    // Brings the total to 0.15 seconds, past the tenth at which the first 5 stars arrive.
    stepSeconds(0.1f);
    EXPECT_EQ(hub().Star(), start + 5);
    // Wave ends pay at once, with no time stepped in between.
    endWave(1);
    EXPECT_EQ(hub().Star(), start + 10);
    endWave(2);
    EXPECT_EQ(hub().Star(), start + 15);
}

TEST_F(BuffCardTest, ADelayedStarBonusIsDroppedWhenTheBattleEndsFirst) {
    enterBattle();
    const int start = hub().Star();
    auto bonus = std::make_shared<Trovek::BonusStar>();
    bonus->star = 5;
    take(card("OneStar", {bonus}));
    // Destroyed before any time has passed, so the bonus is still waiting when its battle goes.
    engine::Object::destroy(&battle().sceneObject());
    stepSeconds(0.3f);
    EXPECT_EQ(hub().Star(), start);
}

TEST_F(BuffCardTest, BoardCardsActOnceThroughTheBoard) {
    enterBattle();
    auto& board = engine::SceneObject::create("Board").addComponent<FakeCardBoard>();
    // Makes the fake the board that cards reach, in place of the one the battle scene registers.
    Trovek::ICardBoard::Register(&board);
    auto sale = std::make_shared<SaleRoll>();
    sale->sale = 0.2f;
    // One card with three controllers, each making a single call on the board.
    take(card("Sale", {sale, std::make_shared<AddSlot>(), std::make_shared<AddWeapon>()}));
    EXPECT_FLOAT_EQ(board.sale, 0.2f);
    EXPECT_EQ(board.queuedTypes, std::vector<int>{Trovek::ICardBoard::Slot2});
    EXPECT_EQ(board.queuedLevels, std::vector<int>{2});

    // With placed at 0 there is no valid index to draw, so the card must do nothing.
    take(card("UpNone", {std::make_shared<UpLevelWeapon>()}));
    EXPECT_TRUE(board.upgraded.empty()) << "no weapon placed: nothing to level";
    board.placed = 3;
    // Fixes the draw to the last of the three weapons, at index 2.
    engine::Random::scriptInts({2});
    take(card("Up", {std::make_shared<UpLevelWeapon>()}));
    EXPECT_EQ(board.upgraded, std::vector<int>{2});
    EXPECT_EQ(running<UpLevelWeapon>(), nullptr) << "acts once, never kept";
}

TEST_F(BuffCardTest, BoardCardsReachTheBattleScenesOwnBoard) {
    enterBattle();
    Trovek::InteractableObjectManager* board = Trovek::InteractableObjectManager::Instance().get();
    ASSERT_NE(board, nullptr);
    // The scene's board has registered itself, so the cards below reach it with no help from the
    // test.
    ASSERT_EQ(Trovek::ICardBoard::Current(), board);
    auto sale = std::make_shared<SaleRoll>();
    sale->sale = 0.2f;
    take(card("Sale", {sale, std::make_shared<AddSlot>(), std::make_shared<AddWeapon>()}));
    EXPECT_FLOAT_EQ(board->Sale, 0.2f);
    ASSERT_EQ(board->queueAddMore.size(), 1u);
    // The board queues its own type, so the cast checks that its number agrees with the constant
    // the cards use.
    EXPECT_EQ(static_cast<int>(board->queueAddMore[0]), Trovek::ICardBoard::Slot2);
    EXPECT_EQ(board->queueWeaponLevel, std::vector<int>{2});
    // Turning the object off must also withdraw the board, or cards would go on acting on one that
    // isn't in play.
    board->sceneObject().setActive(false);
    EXPECT_EQ(Trovek::ICardBoard::Current(), nullptr) << "a disabled board takes no cards";
}

TEST_F(BuffCardTest, TwoBossDamageCardsDoNotStackTheLastHandlerDecides) {
    enterBattle();
    // Two separate cards with the same effect, so two handlers end up on the hero's damage event.
    for (const char* id : {"BossA", "BossB"}) {
        auto boss = std::make_shared<IncreaseDamageBoss>();
        boss->percent = 0.5f;
        take(card(id, {boss}, "", 1));
    }
    // Both goblins come from the same record. Only the object's name makes this one a boss.
    Character* boss = goblin("GoblinBoss");
    Character* plain = goblin();
    DamageEvent hit;
    hit.damage = 10;
    hit.affectedCharacter = boss;
    // Each handler starts from the hit's own 10 and answers 10 * 1.5 = 15, and the last answer is
    // used. Stacked bonuses would give 20 or 22.5.
    EXPECT_DOUBLE_EQ(*hero().earlyDamageEvent.invoke(hit), 15);
    hit.affectedCharacter = plain;
    // The same hit on an ordinary goblin keeps its 10, so the bonus depends on who is struck.
    EXPECT_DOUBLE_EQ(*hero().earlyDamageEvent.invoke(hit), 10);
}

}  // namespace
