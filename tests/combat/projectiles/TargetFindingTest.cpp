// Target finding among the battle's enemies: the choice rules, the held list and its upkeep,
// and what receivers are told.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameBattleManager.h"
#include "battle/GlobalBattleVariable.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/CombatTest.h"
#include "combat/projectiles/AIFindTargetInRange.h"
#include "combat/projectiles/IReceiveTarget.h"
#include "engine/core/Random.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Transform.h"

namespace {

// Points at the running fixture's log_. TearDown clears it before the base class takes the world
// down, so receivers told anything during that write nowhere.
std::vector<std::string>* told = nullptr;

// Logs what it is told as "<order>+<name>" and "<order>-<name>"; may act on the finder.
class Receiver : public engine::Component, public IReceiveTarget {
public:
    int order = 0;
    std::function<void()> onAdd;
    std::function<void()> onRemove;
    void AddTargets(const std::vector<engine::SceneObject*>&) override {}
    void AddTarget(engine::SceneObject* t) override {
        if (told) told->push_back(std::to_string(order) + "+" + t->name());
        if (onAdd) onAdd();
    }
    void RemoveTarget(engine::SceneObject* t) override {
        if (told) told->push_back(std::to_string(order) + "-" + t->name());
        if (onRemove) onRemove();
    }
    int OrderComponent() const override { return order; }
};

class TargetFindingTest : public combat_test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        told = &log_;
        battle = &engine::SceneObject::create("Battle").addComponent<Trovek::GameBattleManager>();
        hero = &fighter("Player", 0);
        hero->sceneObject().name("Hero");
        // Finders whose owner is on the enemy layer aim at this fighter instead of searching the
        // enemies list.
        Trovek::GlobalBattleVariable::MainPlayer = hero;
        auto& root = engine::SceneObject::create("Ability").addComponent<CombatRoot>();
        root.Initialization(hero);
        finderObject = &root.sceneObject();
    }
    void TearDown() override {
        told = nullptr;
        CombatTest::TearDown();
    }

    // Makes a fighter and enters it in the battle's enemies list, which is what the finders scan.
    // The order of calls is the order in that list, so it settles ties and random picks. Health is
    // set by a difference: 30 wanted from a current 100 means a change of -70.
    Character& enemy(const std::string& name, const engine::Vector3& at, double healthLeft = 100) {
        Character& c = fighter("Enemy", 1, at);
        c.sceneObject().name(name);
        c.StatHolder()->ModifyAttribute("Health", healthLeft - hp(c), nullptr, nullptr);
        battle->enemies.Add(&c);
        return c;
    }
    // Each call adds another finder to the same object, owned by the hero. Tests either call its
    // search methods directly or set updateContinuous and step.
    AIFindTargetInRange& finder(TargetMode mode, bool checkRange = false, double radius = 5, double limit = 1) {
        auto& f = finderObject->addComponent<AIFindTargetInRange>();
        f.findTargetData->targetMode = mode;
        f.findTargetData->checkRange = checkRange;
        f.findTargetData->rangeRadius = RPGValue(radius);
        f.findTargetData->limitTargetFind = RPGValue(limit);
        return f;
    }
    // By default the receiver sits on a child of the finder object. The finder gathers receivers
    // when its object is activated, so tests switch the object off and on after adding them, with
    // order already set.
    Receiver& receiver(int order, engine::SceneObject* on = nullptr) {
        auto& r = (on ? *on : engine::SceneObject::create("R", finderObject->transform())).addComponent<Receiver>();
        r.order = order;
        return r;
    }
    static std::vector<std::string> names(const AIFindTargetInRange& f) {
        std::vector<std::string> out;
        // An entry whose fighter was destroyed reads as null and must not be followed.
        for (const auto& t : f.targetFoundCollection) out.push_back(t ? t->sceneObject().name() : "<gone>");
        return out;
    }

    Trovek::GameBattleManager* battle = nullptr;
    Character* hero = nullptr;
    engine::SceneObject* finderObject = nullptr;
    std::vector<std::string> log_;
};

TEST_F(TargetFindingTest, EachModeChoosesByItsRuleAmongTargetableEnemies) {
    enemy("Mid", {0, 0, 5}, 50);
    enemy("Near", {0, 0, 3}, 80);
    enemy("Far", {4, 0, 8}, 30);
    // The excluded fighters would win if let in: Doomed, Dead and Hidden are nearer than Near at
    // 3, and Deep is farther away than Far and has less health than its 30.
    enemy("Deep", {0, 0, 10.01f}, 10);  // not yet targetable
    enemy("Behind", {0, 0, -6}, 90);
    Character& doomed = enemy("Doomed", {0, 0, 1}, 5);
    // Planned damage of 5 covers all 5 health left, so the fighter counts as already lost.
    doomed.PlanDamage.Add({&hero->sceneObject(), 5, 1});
    Character& dead = enemy("Dead", {0, 0, 2}, 1);
    dead.IsDead = true;
    Character& hidden = enemy("Hidden", {0, 0, 2.5f}, 1);
    hidden.IsTargetAble = false;

    struct Case {
        TargetMode mode;
        std::vector<int> script;
        const char* expected;
    };
    // Distances are Mid 5, Near 3, Far about 8.94 and Behind 6; health is 50, 80, 30 and 90. Far
    // therefore wins both farthest and lowest health.
    const Case cases[] = {
        {TargetMode::Nearest, {}, "Near"},
        {TargetMode::Farthest, {}, "Far"},
        {TargetMode::LowestHealth, {}, "Far"},
        {TargetMode::HighestHealth, {}, "Behind"},
        {TargetMode::Random, {0}, "Mid"},  // candidates in list order: Mid, Near, Far, Behind
        {TargetMode::Random, {3}, "Behind"},
        {TargetMode::Myself, {}, "Hero"},
    };
    for (const Case& c : cases) {
        AIFindTargetInRange& f = finder(c.mode);
        // The scripted number is an index into the remaining candidates. Excluded fighters take no
        // index, so 3 is Behind.
        engine::Random::scriptInts(c.script);
        f.ForceFindTarget();
        EXPECT_EQ(names(f), std::vector<std::string>{c.expected}) << static_cast<int>(c.mode);
        engine::Object::destroy(&f);
        step();
    }
}

TEST_F(TargetFindingTest, DepthTenIsTheEdgeForTheScansButExcludedFromRandom) {
    // Depth is the z coordinate. At exactly 10 the nearest scan still accepts the enemy, while
    // Random wants less than 10 and finds nobody.
    enemy("Edge", {0, 0, 10});
    AIFindTargetInRange& nearest = finder(TargetMode::Nearest);
    nearest.ForceFindTarget();
    EXPECT_EQ(names(nearest), std::vector<std::string>{"Edge"});
    AIFindTargetInRange& random = finder(TargetMode::Random);
    random.ForceFindTarget();
    EXPECT_TRUE(random.targetFoundCollection.empty());
}

TEST_F(TargetFindingTest, TiesGoToTheEarlierEnemyAndTheRangeScalesWithTheObject) {
    enemy("First", {3, 0, 4});
    enemy("Second", {-3, 0, 4});  // same distance, 5
    enemy("Beyond", {0, 0, 8});
    // First and Second are both 5 away, as 9 + 16 = 25. Nearest and farthest alike keep the
    // earlier of equals, so a later enemy has to be strictly better to replace it.
    AIFindTargetInRange& nearest = finder(TargetMode::Nearest, true, 5);
    nearest.ForceFindTarget();
    EXPECT_EQ(names(nearest), std::vector<std::string>{"First"});  // exactly at the radius is in range

    AIFindTargetInRange& farthest = finder(TargetMode::Farthest, true, 5);
    farthest.ForceFindTarget();
    EXPECT_EQ(names(farthest), std::vector<std::string>{"First"});

    finderObject->transform().localScale({2, 2, 2});
    // The radius of 5 is multiplied by the scale of 2, which brings Beyond at 8 into range. The
    // held First is then dropped, so the list shows the new search alone.
    EXPECT_FLOAT_EQ(farthest.RangeRadius(), 10);
    farthest.RemoveAllTarget();
    farthest.ForceFindTarget();
    EXPECT_EQ(names(farthest), std::vector<std::string>{"Beyond"});

    // Without checkRange the radius plays no part.
    finderObject->transform().localScale({0.1f, 0.1f, 0.1f});
    // At this scale the radius would be 0.5 and shut out all three enemies.
    AIFindTargetInRange& anywhere = finder(TargetMode::Farthest, false, 5);
    anywhere.ForceFindTarget();
    EXPECT_EQ(names(anywhere), std::vector<std::string>{"Beyond"});
}

TEST_F(TargetFindingTest, AnEnemyLayerOwnerAimsAtTheHeroInEveryMode) {
    Character& boss = fighter("Enemy", 1);
    auto& root = engine::SceneObject::create("BossSkill").addComponent<CombatRoot>();
    root.Initialization(&boss);
    enemy("Near", {0, 0, 1});
    // The boss is not in the enemies list; Near is, and would be picked if the list were used.
    // Even Myself gives the main player, not the boss.
    for (TargetMode mode : {TargetMode::Nearest, TargetMode::Random, TargetMode::Myself}) {
        auto& f = root.sceneObject().addComponent<AIFindTargetInRange>();
        f.findTargetData->targetMode = mode;
        f.ForceFindTarget();
        EXPECT_EQ(names(f), std::vector<std::string>{"Hero"});
        engine::Object::destroy(&f);
        step();
    }
}

TEST_F(TargetFindingTest, TheEnemyLayerIsFoundAgainWhenLayerNamesChange) {
    Character& boss = fighter("Enemy", 1);
    auto& root = engine::SceneObject::create("BossSkill").addComponent<CombatRoot>();
    root.Initialization(&boss);
    enemy("Near", {0, 0, 1});
    auto search = [&] {
        auto& f = root.sceneObject().addComponent<AIFindTargetInRange>();
        f.findTargetData->targetMode = TargetMode::Nearest;
        f.ForceFindTarget();
        const std::vector<std::string> found = names(f);
        engine::Object::destroy(&f);
        step();
        return found;
    };
    EXPECT_EQ(search(), std::vector<std::string>{"Hero"});
    // The boss's layer loses the name: it now aims like any other owner.
    const int enemyLayer = engine::Layers::nameToLayer("Enemy");
    engine::Layers::setName(enemyLayer, "");
    // The name moves to layer 20 while the boss keeps its layer number. An enemy layer looked up
    // once and kept would still answer Hero here.
    engine::Layers::setName(20, "Enemy");
    EXPECT_EQ(search(), std::vector<std::string>{"Near"});
    // Checks that the rule comes back with the names, and leaves them restored when the test ends.
    engine::Layers::resetNames();
    EXPECT_EQ(search(), std::vector<std::string>{"Hero"});
}

TEST_F(TargetFindingTest, ATopUpThatFindsNothingLeavesTheNextOneWholeRounds) {
    AIFindTargetInRange& f = finder(TargetMode::Nearest, true, 5, 3);
    enemy("Beyond", {0, 0, 8});
    // Beyond is at 8, outside the radius of 5, so this call adds nothing. It must not use up any
    // free place: the next call again fills half of 3 rounded up, which is 2.
    f.TryFindAnotherTarget();
    EXPECT_TRUE(f.targetFoundCollection.empty());
    enemy("A", {0, 0, 1});
    enemy("B", {0, 0, 2});
    f.TryFindAnotherTarget();
    EXPECT_EQ(names(f), (std::vector<std::string>{"A", "B"}));
}

TEST_F(TargetFindingTest, ATopUpFillsHalfTheFreePlacesRoundedUp) {
    enemy("A", {0, 0, 1});
    enemy("B", {0, 0, 2});
    enemy("C", {0, 0, 3});
    AIFindTargetInRange& f = finder(TargetMode::Nearest, false, 5, 3);
    // Three free places give 2, nearest first; the one left gives 1 in the next call. CountTarget
    // then reads 0, since it tells how many are still wanted, not how many are held.
    f.TryFindAnotherTarget();
    EXPECT_EQ(names(f), (std::vector<std::string>{"A", "B"}));
    f.TryFindAnotherTarget();
    EXPECT_EQ(names(f), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(f.IsFullTarget());
    EXPECT_EQ(f.CountTarget(), 0);
}

// A constant setting reads as the value itself reads, final operator included: a limit of
// 0.5 under OneDivide holds two targets.
TEST_F(TargetFindingTest, ConstantSettingsReadThroughTheirFinalOperator) {
    for (RPGFinalOperator op : {RPGFinalOperator::Normal, RPGFinalOperator::OneDivide,
                                RPGFinalOperator::OneMinusClampOne, RPGFinalOperator::ClampOne})
        for (double v : {0.0, -0.0, 0.25, 2.0, -3.0, 1e300}) {
            RPGValue value(v);
            value.finalMode = op;
            // Bits are compared so that 0.0 and -0.0 count as different.
            EXPECT_EQ(std::bit_cast<uint64_t>(AIFindTargetInRange::ReadWith(value, nullptr)),
                      std::bit_cast<uint64_t>(value.GetValue()))
                << static_cast<int>(op) << " " << v;
        }
    enemy("A", {0, 0, 1});
    enemy("B", {0, 0, 2});
    enemy("C", {0, 0, 3});
    // The limit becomes 1 / 0.5 = 2 and the radius 1 / 0.25 = 4. C at 3 is in range, so only the
    // limit keeps it out: the calls add A, then B, then nothing.
    AIFindTargetInRange& f = finder(TargetMode::Nearest, true, 0.25, 0.5);
    f.findTargetData->limitTargetFind.finalMode = RPGFinalOperator::OneDivide;
    f.findTargetData->rangeRadius.finalMode = RPGFinalOperator::OneDivide;  // 4
    f.TryFindAnotherTarget();
    f.TryFindAnotherTarget();
    f.TryFindAnotherTarget();
    EXPECT_EQ(names(f), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(f.IsFullTarget());
}

TEST_F(TargetFindingTest, UpkeepDropsDoomedDeadAndVanishedTargetsButNotThoseOutOfRange) {
    Character& doomed = enemy("Doomed", {0, 0, 1});
    Character& gone = enemy("Gone", {0, 0, 2});
    Character& walker = enemy("Walker", {0, 0, 3});
    AIFindTargetInRange& f = finder(TargetMode::Nearest, true, 5, 3);
    receiver(0);
    finderObject->setActive(false);
    finderObject->setActive(true);  // collects the receiver
    for (Character* c : {&doomed, &gone, &walker}) f.ForceTarget(c);
    log_.clear();

    // Planned damage of 100 uses up the full health. Walker moves to 9, beyond the radius of 5,
    // and stays: range matters when a target is chosen, not while it is held.
    doomed.PlanDamage.Add({&hero->sceneObject(), 100, 1});
    walker.transform().position({0, 0, 9});
    engine::Object::destroy(&gone.sceneObject());
    step();  // the destroyed fighter is removed at the end of this frame
    step();
    EXPECT_EQ(names(f), std::vector<std::string>{"Walker"});
    EXPECT_EQ(log_, std::vector<std::string>{"0-Doomed"});  // nothing is told about a vanished one
}

// The upkeep reads the node's ignore list as it is at each held target: a receiver that
// ignores another fighter while told of a removal has it dropped in the same frame.
TEST_F(TargetFindingTest, AFighterIgnoredWhileAReceiverIsToldIsDroppedInTheSameFrame) {
    Character& a = enemy("A", {0, 0, 1});
    Character& b = enemy("B", {0, 0, 2});
    AIFindTargetInRange& f = finder(TargetMode::Nearest, false, 5, 2);
    Receiver& r = receiver(0);
    finderObject->setActive(false);
    finderObject->setActive(true);
    f.ForceTarget(&a);
    f.ForceTarget(&b);
    auto& ignored = finderObject->getComponent<CombatNode>()->IgnoredObjects;
    r.onRemove = [&] {
        // Grows the list while the upkeep is in the middle of its pass, which may move the list's
        // storage, so no iterator into it can be kept across the call. The size test lets this
        // happen once; otherwise the removal of A would add A again.
        if (ignored.size() == 1) ignored.emplace_back(&a.sceneObject());
    };
    ignored.emplace_back(&b.sceneObject());
    log_.clear();
    step();
    // A is held ahead of B, so it goes in the same frame only if it is examined after B's removal.
    EXPECT_TRUE(f.targetFoundCollection.empty());
    EXPECT_EQ(log_, (std::vector<std::string>{"0-B", "0-A"}));
}

TEST_F(TargetFindingTest, ReceiversAreToldInDescendingOrderAndMayChangeTheListWhileTold) {
    enemy("A", {0, 0, 1});
    enemy("B", {0, 0, 2});
    AIFindTargetInRange& f = finder(TargetMode::Nearest);
    receiver(0);
    Receiver& high = receiver(999);
    receiver(10);
    finderObject->setActive(false);
    finderObject->setActive(true);

    f.ForceFindTarget();
    EXPECT_EQ(log_, (std::vector<std::string>{"999+A", "10+A", "0+A"}));

    // A held target is not added again, and nobody is told.
    log_.clear();
    f.ForceAddTarget(f.targetFoundCollection.front().get());
    EXPECT_TRUE(log_.empty());

    // The first receiver drops everything and searches again from inside its call.
    log_.clear();
    int calls = 0;
    // The nested search adds A and calls this again, where the count stops the recursion. The
    // outer search must cope with a list emptied and refilled during its call, and still leave A
    // held once, not twice.
    high.onAdd = [&] {
        if (++calls > 1) return;
        f.RemoveAllTarget();
        f.ForceFindTarget();
    };
    f.RemoveAllTarget();
    f.ForceFindTarget();
    EXPECT_EQ(names(f), std::vector<std::string>{"A"});
    EXPECT_EQ(calls, 2);
}

// A finder holding its limit is not topped up, and is again as soon as the limit grows or a
// held target goes.
TEST_F(TargetFindingTest, AFullFinderTopsUpAgainOnceItsLimitGrowsOrATargetGoes) {
    Character& a = enemy("A", {0, 0, 1});
    enemy("B", {0, 0, 2});
    enemy("C", {0, 0, 3});
    AIFindTargetInRange& f = finder(TargetMode::Nearest, false, 5, 1);
    f.findTargetData->updateContinuous = true;
    step();
    step();
    EXPECT_EQ(names(f), (std::vector<std::string>{"A"}));
    f.findTargetData->limitTargetFind = RPGValue(2);
    step();
    EXPECT_EQ(names(f), (std::vector<std::string>{"A", "B"}));
    step();
    EXPECT_EQ(names(f), (std::vector<std::string>{"A", "B"}));
    // The dead target is dropped and its place filled within the same step, so C joins behind B.
    a.IsDead = true;
    step();
    EXPECT_EQ(names(f), (std::vector<std::string>{"B", "C"}));
    // A limit under another final operator: 1 / 0.25 is 4, and only three enemies stand.
    f.findTargetData->limitTargetFind = RPGValue(0.25);
    f.findTargetData->limitTargetFind.finalMode = RPGFinalOperator::OneDivide;
    // A can be chosen again. Two places are free and half of that is 1, so one step adds A at the
    // end of the list; the next finds nobody left to add.
    a.IsDead = false;
    step();
    step();
    EXPECT_EQ(names(f), (std::vector<std::string>{"B", "C", "A"}));
}

TEST_F(TargetFindingTest, BestTargetSearchDropsAndAddsAgainEveryFrame) {
    enemy("A", {0, 0, 1});
    AIFindTargetInRange& f = finder(TargetMode::Nearest);
    f.findTargetData->updateContinuous = true;
    f.findTargetData->tryFindBestTarget = true;
    receiver(0);
    finderObject->setActive(false);
    finderObject->setActive(true);
    step();
    // The first frame has nothing to drop, so its log is discarded. In the second the same enemy
    // wins again, and receivers still hear both the removal and the addition.
    log_.clear();
    step();
    EXPECT_EQ(log_, (std::vector<std::string>{"0-A", "0+A"}));
}

TEST_F(TargetFindingTest, NoBattleMeansNoTarget) {
    engine::Object::destroy(&battle->sceneObject());
    step();
    AIFindTargetInRange& f = finder(TargetMode::Nearest);
    f.ForceFindTarget();
    // Random gathers candidates by its own rule, as the depth test shows, so it is tried without a
    // battle as well as the nearest scan.
    f.findTargetData->targetMode = TargetMode::Random;
    f.ForceFindTarget();
    EXPECT_TRUE(f.targetFoundCollection.empty());
}

}  // namespace
