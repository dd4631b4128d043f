// The hit counter of a projectile and the actions played when it runs out.
#include <memory>
#include <vector>

#include "combat/actions/GameAction.h"
#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectileHealthConfig.h"
#include "combat/projectiles/WeaponTest.h"

namespace combat_test {
namespace {

// Where the steps below report. It points at the running test's list and is null between tests,
// when a step that plays notes nothing.
std::vector<IBlackBoard*>* played = nullptr;

// Notes the blackboard it was given as it plays.
class BlackBoardStep : public GameActionOf<BlackBoardStep> {
public:
    // Nothing to copy: the step has no fields of its own.
    void DeepCopy(BlackBoardStep&) override {}
    void CustomPlayFeedback(const engine::Vector3&, float) override {
        if (played) played->push_back(_blackBoard.get());
    }
};

// Lends its list to the steps through the global pointer for the length of one test.
class ProjectileHealthConfigTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        played = &seen;
    }
    void TearDown() override {
        // Reset before the world is taken down, so an action played during the tear-down cannot
        // add to the list.
        played = nullptr;
        WeaponTest::TearDown();
    }
    std::vector<IBlackBoard*> seen;
};

TEST_F(ProjectileHealthConfigTest, DeathActionsTakeTheBlackBoardWrittenOnTheConfig) {
    AbilityItem& bag = item<AbilityItem>("Bag", &category("Ability"));
    auto step = std::make_shared<BlackBoardStep>();
    ProjectileHealthConfig config;
    // The null entry is deliberate: handing out the blackboard must step over it.
    config.deathProjectileActions = {step, nullptr};
    // With an argument BlackBoard sets and passes the value on to the actions; without one it
    // reads.
    config.BlackBoard(&bag);
    EXPECT_EQ(config.BlackBoard(), &bag);
    EXPECT_EQ(step->_blackBoard.get(), &bag);
}

TEST_F(ProjectileHealthConfigTest, AUsedUpProjectilePlaysItsDeathActionsWithTheItemsBlackBoard) {
    Character& hero = fighter("Player", 0);
    Character& enemy = fighter("Enemy", 1, {0, 0, 3});
    // The hit count keeps its default, with which a single hit uses the projectile up.
    auto lives = std::make_shared<ProjectileHealthConfig>();
    lives->deathProjectileActions = {std::make_shared<BlackBoardStep>()};
    auto kind = prototype(1);
    kind->data->projectileComponents = {lives};
    Weapon w = weapon(hero, kind);
    // The item hands its blackboard to its settings when it is loaded.
    w.item->abilityType->RootItem(w.item);
    w.controller->AddTarget(&enemy.sceneObject());
    w.controller->EnableAbility(true);
    stepSeconds(0.1f, 0.02f);
    // Limits the run to one volley, so the list can hold one entry at most.
    w.controller->EnableAbility(false);
    stepSeconds(0.6f, 0.02f);
    EXPECT_LT(hp(enemy), 100);
    EXPECT_TRUE(w.kind->Projectiles().empty());
    // One entry exactly: the death action played once, with the item as its blackboard.
    EXPECT_EQ(seen, std::vector<IBlackBoard*>{w.item});
}

}  // namespace
}  // namespace combat_test
