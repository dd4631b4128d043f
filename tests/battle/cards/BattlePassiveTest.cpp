// Battle passives on fighters of a running battle: splits and rebirths keep the wave open,
// rises cancel lethal hits, and stats grow with the board and with time.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/AddMoreCharacterEvent.h"
#include "battle/BattleTest.h"
#include "battle/EndWaveEvent.h"
#include "battle/passives/HeroPassives.h"
#include "battle/passives/HookPassives.h"
#include "battle/passives/Shield.h"
#include "combat/abilities/AbilityController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterItem.h"
#include "combat/nodes/ChangeHealthEvent.h"
#include "combat/nodes/CombatRoot.h"
#include "data/inventory/Inventory.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/AttributeItem.h"
#include "data/stats/StatHolder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

namespace {

using battle_test::BattleTest;
using battle_test::Recorder;

// Where each announced enemy stood when it was announced.
class Arrivals : public engine::IBusListener<Trovek::AddMoreCharacterEvent> {
public:
    // Listening starts with construction, so a test has to make this object before the events it
    // wants to see.
    Arrivals() { engine::EventBus::Subscribe<Trovek::AddMoreCharacterEvent>(this); }
    // The bus was given a pointer to this object, so the subscription must end with it or a later
    // event would reach a dead listener.
    ~Arrivals() override { engine::EventBus::Unsubscribe<Trovek::AddMoreCharacterEvent>(this); }
    void OnBusEvent(const Trovek::AddMoreCharacterEvent& e) override {
        enemies.push_back(e.character);
        // Read during the event, because a fighter may have moved by the time the test looks.
        positions.push_back(e.character->transform().position());
    }
    // Filled together with positions, so the same index in both lists means the same enemy.
    std::vector<engine::Ref<Character>> enemies;
    std::vector<engine::Vector3> positions;
};

// Fixture that puts single passives on fighters of a real battle and then acts on the fighters
// through their stats. Tests set up a prototype, hand it to give, and watch health, counts and
// events.
class BattlePassiveTest : public BattleTest {
protected:
    // Adds a level 1 goblin straight to the battle, not through the spawner, so a test that cares
    // about the wave sets the spawner's count itself. The result may be null, which callers check
    // first.
    Character* goblin(const engine::Vector3& at = {0, 0, 12}) {
        auto record = std::make_shared<CharacterInstanceSave>();
        record->characterID = "Goblin";
        record->levelCharacter = 1;
        return battle().AddCharacter(record, 1, 0, at);
    }
    // The passive runs on an ability of the fighter, as an ability item's passive does.
    template <class P>
    std::shared_ptr<P> give(Character& fighter, std::shared_ptr<P> prototype) {
        engine::SceneObject& object = engine::SceneObject::create("Ability", fighter.transform());
        auto& root = object.addComponent<CombatRoot>();
        // The root is the passive's way to its fighter, since the ability object is only a child
        // of that fighter.
        root._characterOwner = &fighter;
        auto& ability = object.addComponent<AbilityController>();
        // The clone is what runs. A test that changes a value later does so through the returned
        // pointer, as the rebirth test does with percentReborn.
        auto passive = std::static_pointer_cast<P>(prototype->Clone());
        passive->AbilityController(&ability);
        passive->CombatRoot(&root);
        // Comes last so that the ability and the root are both set when the passive starts.
        passive->OnEnable();
        keep.push_back(passive);
        return passive;
    }
    // Far more than any health in these tests. It goes through ModifyAttribute and doesn't kill
    // directly, so a passive can still step in and cancel the change.
    static void lethal(Character& c) { c.StatHolder()->ModifyAttribute("Health", -1e9, nullptr, nullptr); }
    static double health(Character& c) { return c.StatHolder()->GetAttributeCurrentValue("Health"); }
    // Shares ownership until the test ends. Several tests ignore what give returns, and without
    // this list nothing in the fixture would hold their passive.
    std::vector<std::shared_ptr<IPassiveAbility>> keep;
};

TEST_F(BattlePassiveTest, ASplittingLastEnemyKeepsTheWaveOpenUntilItsChildrenDie) {
    enterBattle();
    disarmHero();
    Character* parent = goblin();
    ASSERT_NE(parent, nullptr);
    // The wave is made of this one goblin, so its death would end the wave if the split added
    // nothing.
    spawner().totalEnemyWave = 1;
    auto split = std::make_shared<SpawnEnemyOnDeath>();
    split->countEnemy = 3;
    split->enemyData = engine::AssetDatabase::current().find<CharacterItem>("Goblin");
    give(*parent, split);
    Recorder<Trovek::EndWaveEvent> ends;
    Arrivals arrivals;
    const engine::Vector3 at = parent->transform().position();

    lethal(*parent);
    // 1 less the dead parent plus 3 children. The count rises at the death itself, before any
    // child exists, so the wave can't end in the gap.
    EXPECT_EQ(spawner().TotalEnemyWave(), 3);
    stepSeconds(0.2f);
    // After 0.2 seconds the children are still to come; by 0.4 seconds all three have been
    // announced.
    EXPECT_TRUE(arrivals.enemies.empty());
    stepSeconds(0.2f);
    ASSERT_EQ(arrivals.enemies.size(), 3u);
    // Each child stands 1 unit from where the parent died. Two such points 2 units apart must lie
    // on opposite sides.
    EXPECT_NEAR((arrivals.positions[0] - at).magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR((arrivals.positions[1] - at).magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR((arrivals.positions[0] - arrivals.positions[1]).magnitude(), 2.0f, 1e-4f) << "opposite sides";
    EXPECT_NEAR((arrivals.positions[1] - arrivals.positions[2]).magnitude(), 0.0f, 1e-4f) << "the later ones coincide";
    EXPECT_EQ(battle().enemies.Count(), 3);

    // Two of three deaths leave the count at 1, so even after 0.3 seconds no end may be raised.
    for (int i = 0; i < 2; ++i) lethal(*arrivals.enemies[static_cast<size_t>(i)]);
    stepSeconds(0.3f);
    EXPECT_TRUE(ends.events.empty());
    lethal(*arrivals.enemies[2]);
    stepSeconds(0.3f);
    EXPECT_EQ(ends.events.size(), 1u);
}

TEST_F(BattlePassiveTest, ARebornEnemyComesBackOnceAfterFourSeconds) {
    enterBattle();
    disarmHero();
    Character* enemy = goblin();
    ASSERT_NE(enemy, nullptr);
    // Makes this goblin the whole wave, so an end raised too early would show up in the recorder.
    spawner().totalEnemyWave = 1;
    give(*enemy, std::make_shared<EnemyReborn>());
    Recorder<Trovek::EndWaveEvent> ends;

    lethal(*enemy);
    EXPECT_EQ(battle().enemies.Count(), 0);
    EXPECT_EQ(spawner().TotalEnemyWave(), 1) << "counted while it waits";
    // Stops just short of the 4 seconds; the next step brings the total to 4.2.
    stepSeconds(3.8f);
    EXPECT_EQ(battle().enemies.Count(), 0);
    EXPECT_TRUE(ends.events.empty());
    stepSeconds(0.4f);
    ASSERT_EQ(battle().enemies.Count(), 1);
    // The same object returns to the list. It is not a new goblin with the same data.
    EXPECT_EQ(battle().enemies[0].get(), enemy);
    EXPECT_GT(health(*enemy), 0);

    lethal(*enemy);
    // Longer than the 4 second wait, so a second rebirth would have happened by now. Instead the
    // wave ends, once.
    stepSeconds(5.0f);
    EXPECT_EQ(battle().enemies.Count(), 0);
    EXPECT_EQ(ends.events.size(), 1u);
}

TEST_F(BattlePassiveTest, RebornSkillRisesWhenItsChanceMeetsTheDraw) {
    enterBattle();
    disarmHero();
    auto rise = std::make_shared<RebornSkill>();
    // At 100 any draw passes, so the three hits below need no scripted random values. They also
    // show that the rise isn't limited to one use.
    rise->percentReborn.constantValue = 100;
    auto live = give(hero(), rise);
    const double max = hero().StatHolder()->GetStatValue("MaxHP");
    for (int i = 0; i < 3; ++i) {
        lethal(hero());
        EXPECT_DOUBLE_EQ(health(hero()), max) << i;
    }
    // Set on the live clone, since the fighter no longer runs the prototype.
    live->percentReborn.constantValue = 0;
    // The draw passes when it is equal to the chance as well as below it, so 0 against 0% still
    // counts.
    engine::Random::scriptUnits({0.0f});
    lethal(hero());
    EXPECT_DOUBLE_EQ(health(hero()), max) << "a draw of exactly 0 still rises at 0%";
    // Just above 0, the draw misses the 0% chance and the lethal change goes through.
    engine::Random::scriptUnits({0.01f});
    lethal(hero());
    EXPECT_LE(health(hero()), 0);
}

TEST_F(BattlePassiveTest, SabrelGivesHealthPerWeaponAndIgnoresStars) {
    enterBattle();
    auto sabrel = std::make_shared<Trovek::Sabrel>();
    sabrel->modiferConfig.constantValue = 50;
    Inventory& inventory = *hero().data->inventory;
    auto& assets = engine::AssetDatabase::current();
    auto weapon = [&](const char* id) { return assets.find<RPG::Scripts::Inventory::BaseItem>(id); };
    // Added before the passive starts, so its first count has to include weapons already held.
    for (const char* id : {"Crossbow", "ArcaneTome", "ChakramBlade"}) inventory.AddItem(weapon(id), 1);
    const double plain = hero().StatHolder()->GetStatValue("MaxHP");
    auto live = give(hero(), sabrel);
    // Counts the filled slots instead of assuming 3, because the hero may enter the battle with
    // something already held. Stars share the inventory and are left out.
    const int weaponsHeld = [&] {
        int n = 0;
        for (const auto& s : inventory.slots) n += s->item != "Star";
        return n;
    }();
    EXPECT_DOUBLE_EQ(hero().StatHolder()->GetStatValue("MaxHP"), plain + 50.0 * weaponsHeld);
    EXPECT_GE(weaponsHeld, 3);

    inventory.AddItem(weapon("Crossbow"), 1, nullptr);
    // The comparison counts as 1 when a star slot exists. With four weapons and stars there are 5
    // slots, and 5 - 1 = 4 gives a bonus of 200.
    const int afterFourth = static_cast<int>(inventory.slots.size()) - (inventory.GetQuantity("Star", "Currency") > 0);
    EXPECT_DOUBLE_EQ(hero().StatHolder()->GetStatValue("MaxHP"), plain + 50.0 * afterFourth);
    // A marker for recalculation. If the star gain below made the passive count again, the bonus
    // would move to 60 per weapon; staying at 50 shows that it didn't.
    live->modiferConfig.constantValue = 60;
    hub().Star(hub().Star() + 7);
    EXPECT_DOUBLE_EQ(hero().StatHolder()->GetStatValue("MaxHP"), plain + 50.0 * afterFourth)
        << "a star gain is no board change";
}

TEST_F(BattlePassiveTest, IncreaseDamageOverTimeAddsACopyEveryDelay) {
    enterBattle();
    auto grow = std::make_shared<IncreaseDamageOverTime>();
    grow->delay = 5;
    grow->ModiferConfig->stat.StatID = "Attack";
    grow->ModiferConfig->stat.valueConfig = std::make_shared<ProgressValue>(2, nullptr);
    auto live = give(hero(), grow);
    const double attack = hero().StatHolder()->GetStatValue("Attack");
    // Modifiers are looked up by the live passive as their source, so other Attack modifiers on
    // the hero aren't counted.
    auto copies = [&] { return hero().StatHolder()->GetAllStatModifierWithSource(ObjectKey(live.get())).size(); };
    // 9 frames of 0.5 seconds make 4.5, just under the delay of 5.
    for (int frame = 0; frame < 9; ++frame) {
        step(0.5f);
        // The test drives the passive by hand, one update for each stepped frame.
        live->Update();
    }
    EXPECT_EQ(copies(), 0u);
    // 12 more frames bring the total to 10.5 seconds, past the marks at 5 and 10 but short of 15.
    // That gives two copies of 2, so Attack is up by 4.
    for (int frame = 0; frame < 12; ++frame) {
        step(0.5f);
        live->Update();
    }
    EXPECT_EQ(copies(), 2u);
    EXPECT_DOUBLE_EQ(hero().StatHolder()->GetStatValue("Attack"), attack + 4);
}

TEST_F(BattlePassiveTest, LifeStealHealsTheRootsOwnerByWhatItsHitsTakeAndNothingOnAFighter) {
    enterBattle();
    engine::SceneObject& weapon = engine::SceneObject::create("Weapon", hero().transform());
    // The weapon has a stat holder apart from the hero's. The steal is set up on the weapon's
    // holder, while the healing goes to the root's owner.
    auto& rootStats = weapon.addComponent<StatHolder>();
    auto& root = weapon.addComponent<CombatRoot>();
    root._characterOwner = &hero();
    LifeStealStat steal;
    steal.InitData(&rootStats, StatInstance{"LifeSteal", 1}, nullptr);
    steal.AddStatModifer(std::make_shared<StatModifer>(std::make_shared<ProgressValue>(0.5, nullptr), StatModType::Flat,
                                                       ObjectKey(this)));
    // Makes room for the heal; at full health the gain would be cut off and the check would prove
    // nothing.
    hero().StatHolder()->ModifyAttribute("Health", -40, nullptr, nullptr);
    const double before = health(hero());
    ChangeHealthEvent hit;
    // The target drops from 50 to 30, so the hit took 20, and a steal of 0.5 heals 10.
    hit.previousValue = 50;
    hit.currentValue = 30;
    root.CauseDamageEvent.invoke(hit);
    EXPECT_DOUBLE_EQ(health(hero()), before + 10);
    hit.previousValue = 30;  // a heal of the target takes nothing
    hit.currentValue = 40;
    root.CauseDamageEvent.invoke(hit);
    EXPECT_DOUBLE_EQ(health(hero()), before + 10);

    LifeStealStat own;
    // The same stat on the hero's own holder recognises that it sits on a fighter and not on a
    // weapon's root.
    own.InitData(hero().StatHolder(), StatInstance{"LifeSteal", 1}, nullptr);
    EXPECT_TRUE(own.isCharacter);
}

TEST_F(BattlePassiveTest, AShieldShowsItsLookWhileItHoldsAndStartsFromItsValue) {
    enterBattle();
    auto made = std::make_unique<AttributeItem>();
    made->ID = "ShieldAttribute";
    AttributeItem& item = engine::AssetDatabase::current().add(std::move(made));
    // Well above the values used here, so the maximum doesn't cut them.
    item.maxValue.constantValue = 1000;
    auto instance = std::make_unique<AttributeInstance>(&item);
    instance->currentValue = 30;
    // The hero must own the attribute before SetUp, which is given only the item and has to work
    // with the instance found on the hero.
    hero().StatHolder()->attributes.push_back(std::move(instance));
    engine::SceneObject& bubble = engine::SceneObject::create("Bubble");
    auto look = engine::ObjectTemplate::capture(bubble, "ShieldBubble");
    ShieldComponent component;
    component.attributeItem = &item;
    component.initValue.constantValue = 25;
    component.shield = &engine::AssetDatabase::current().add(std::move(look));
    // Leaves a ShieldBehavior on the hero, and it makes the look from the template.
    component.SetUp(hero().sceneObject());

    auto* behaviour = hero().getComponent<ShieldBehavior>();
    ASSERT_NE(behaviour, nullptr);
    ASSERT_TRUE(behaviour->shield);
    EXPECT_TRUE(behaviour->shield->activeSelf());
    // The starting value comes from the component's 25, not from the 30 the instance was holding.
    EXPECT_DOUBLE_EQ(behaviour->attributeInstance()->initValue.GetValue(), 25);
    // Enough to use up the shield whether it stands at 25 or at 30.
    hero().StatHolder()->ModifyAttribute(item.ID, -30, nullptr, nullptr);
    EXPECT_FALSE(behaviour->shield->activeSelf()) << "a shield used up hides its look";
}

}  // namespace
