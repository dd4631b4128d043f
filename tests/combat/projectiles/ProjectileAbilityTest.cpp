// A projectile ability of the hero, fired at enemies through its emitter.
#include <memory>

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/projectiles/EH_Boomerang.h"
#include "combat/projectiles/ForwardTargetTravel.h"
#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "combat/projectiles/ProjectileHealthConfig.h"
#include "combat/projectiles/ProjectileMoveJump.h"
#include "combat/projectiles/TravelBoomerang.h"
#include "combat/projectiles/TravelJump.h"
#include "combat/projectiles/TravelProjectileTarget.h"
#include "combat/projectiles/WeaponTest.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Transform.h"

namespace combat_test {
namespace {

using ProjectileAbilityTest = WeaponTest;

// The times come from the weapon's cycle: 0.05 s of prepare, 0.1 s of play and 0.5 s of cooldown,
// with bolts flying 10 units a second.
TEST_F(ProjectileAbilityTest, AVolleyFliesAtItsTargetHitsAndEnds) {
    Character& hero = fighter("Player", 0, {0, 0, 0});
    Character& enemy = fighter("Enemy", 1, {0, 0, 4});
    Weapon w = weapon(hero, prototype(1));
    ASSERT_NE(w.kind, nullptr);
    w.controller->AddTarget(&enemy.sceneObject());
    w.controller->EnableAbility(true);
    // At 0.2 s the first bolt is out but has flown at most 2 of the 4 units, so it is still in the
    // list to be looked at.
    stepSeconds(0.2f, 0.02f);
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(w.kind->Projectiles().size(), 1u);
    Projectile* p = w.kind->Projectiles()[0].get();
    EXPECT_EQ(p->Index, 0);
    EXPECT_EQ(p->Target(), &enemy.sceneObject());
    EXPECT_EQ(p->CombatRoot(), w.root);
    EXPECT_EQ(p->sceneObject().layer(), engine::Layers::nameToLayer("Projectile"));
    // The clock is now at 0.6 s, long enough to cross the 4 units and still short of the next
    // volley at about 0.7 s.
    stepSeconds(0.4f, 0.02f);
    EXPECT_LT(hp(enemy), 100);
}

TEST_F(ProjectileAbilityTest, EveryProjectileOfAVolleyGetsItsIndexAndTheTargetsInTurn) {
    Character& hero = fighter("Player", 0, {0, 0, 0});
    Character& a = fighter("Enemy", 1, {-3, 0, 8});
    Character& b = fighter("Enemy", 1, {0, 0, 8});
    Character& c = fighter("Enemy", 1, {3, 0, 8});
    Weapon w = weapon(hero, prototype(5));
    w.controller->AddTargets({&a.sceneObject(), &b.sceneObject(), &c.sceneObject()});
    w.controller->EnableAbility(true);
    stepSeconds(0.2f, 0.02f);
    const auto& list = w.kind->Projectiles();
    ASSERT_EQ(list.size(), 5u);
    std::vector<engine::SceneObject*> aimed;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i]->Index, i);
        aimed.push_back(list[i]->Target());
    }
    // Dereferenced on the next line, so it must hold a list first.
    ASSERT_TRUE(w.kind->CacheTargets);
    const auto& cached = *w.kind->CacheTargets;
    ASSERT_EQ(cached.size(), 3u);
    // Targets are shared out by index modulo the count: with three targets, projectiles 0 to 4
    // take 0, 1, 2, 0, 1. The expected list is built from the cached order, so the test does not
    // depend on the order the enemies were added in.
    EXPECT_EQ(aimed, (std::vector<engine::SceneObject*>{cached[0].get(), cached[1].get(), cached[2].get(),
                                                         cached[0].get(), cached[1].get()}));
}

TEST_F(ProjectileAbilityTest, APiercingProjectileEndsOnItsLastCountedHitAndLeavesNothingBehind) {
    Character& hero = fighter("Player", 0, {0, 0, 0});
    Character& first = fighter("Enemy", 1, {0, 0, 3});
    Character& second = fighter("Enemy", 1, {0, 0, 5});
    Character& third = fighter("Enemy", 1, {0, 0, 7});
    auto kind = prototype(1);
    auto pierce = std::make_shared<ProjectileHealthConfig>();
    // Two hits are counted, so the third enemy in line must keep its full 100.
    pierce->countHitObject = RPGValue(2.0);
    kind->data->projectileComponents = {pierce};
    Weapon w = weapon(hero, kind);
    w.controller->AddTarget(&first.sceneObject());
    w.controller->EnableAbility(true);
    stepSeconds(0.1f, 0.02f);
    // Turned off after the first volley, otherwise a second bolt at about 0.7 s could reach the
    // third enemy and spoil the count.
    w.controller->EnableAbility(false);
    // In 1.2 s the bolt could fly 12 units, well past the third enemy at 7. The whole run of 1.3 s
    // is shorter than the bolt's 2 s of life, so an empty list means the hits ended it.
    stepSeconds(1.2f, 0.02f);
    EXPECT_LT(hp(first), 100);
    EXPECT_LT(hp(second), 100);
    EXPECT_DOUBLE_EQ(hp(third), 100);
    EXPECT_TRUE(w.kind->Projectiles().empty());
}

TEST_F(ProjectileAbilityTest, ClearingEndsEveryProjectileAndTheirPlannedDamage) {
    Character& hero = fighter("Player", 0, {0, 0, 0});
    // Far enough that nothing is hit before the clear: after 0.2 s the bolts have flown 2 units at
    // most.
    Character& enemy = fighter("Enemy", 1, {0, 0, 9});
    Weapon w = weapon(hero, prototype(3));
    w.controller->AddTarget(&enemy.sceneObject());
    w.controller->EnableAbility(true);
    stepSeconds(0.2f, 0.02f);
    ASSERT_EQ(w.kind->Projectiles().size(), 3u);
    // Three projectiles at one enemy share a single planned entry; it does not grow with the size
    // of the volley.
    EXPECT_EQ(enemy.PlanDamage.Count(), 1);
    // A copy, since clearing empties the ability's own list and the bodies are still needed for
    // the check below.
    std::vector<engine::Ref<Projectile>> bodies = w.kind->Projectiles();
    w.kind->ClearProjectile();
    EXPECT_TRUE(w.kind->Projectiles().empty());
    EXPECT_EQ(enemy.PlanDamage.Count(), 0);
    for (auto& p : bodies) EXPECT_FALSE(p->sceneObject().activeSelf());
    // The emitter's particles have to go along with the bodies that were tied to them.
    EXPECT_EQ(w.kind->spawner()->particleCount(), 0);
}

// Projectiles of a volley end in any order, some twice: the list reads as if each had been
// taken off on its own, and the next volley's join after the ones still flying.
TEST_F(ProjectileAbilityTest, TheListKeepsItsOrderWhateverOrderProjectilesEndIn) {
    Character& hero = fighter("Player", 0, {0, 0, 0});
    // Out of reach for the whole test, so projectiles end only where the test ends them.
    Character& enemy = fighter("Enemy", 1, {0, 0, 30});
    Weapon w = weapon(hero, prototype(9));
    w.controller->AddTarget(&enemy.sceneObject());
    w.controller->EnableAbility(true);
    stepSeconds(0.2f, 0.02f);
    // The model is a plain copy that loses its entries one at a time; the ability's list has to
    // match it in content and order.
    std::vector<engine::Ref<Projectile>> model = w.kind->Projectiles();
    ASSERT_EQ(model.size(), 9u);
    // Keeps the first numbering, so the numbers passed to end() mean places in the original volley
    // even after the model has shrunk.
    const std::vector<engine::Ref<Projectile>> bodies = model;
    auto end = [&](std::initializer_list<int> which) {
        for (int k : which) {
            bodies[size_t(k)]->Clear(false);
            std::erase(model, bodies[size_t(k)]);
        }
    };
    // Leaves 1, 2, 3, 5, 6, 7, 8.
    end({4, 0});
    EXPECT_EQ(w.kind->Projectiles(), model);
    // Projectile 2 is ended twice and must count once. Of the seven left, 8, 2, 6 and 1 go, which
    // leaves 3, 5 and 7 in that order.
    end({8, 2, 2, 6, 1});  // more than half gone before the list is read again
    EXPECT_EQ(w.kind->Projectiles(), model);
    ASSERT_EQ(model.size(), 3u);

    stepSeconds(0.6f, 0.02f);  // the next volley
    const std::vector<engine::Ref<Projectile>> list = w.kind->Projectiles();
    ASSERT_EQ(list.size(), 12u);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(list[k], model[k]);
    // Index starts again at 0 with each volley, so list[3] has index 0 and list[11] has index 8.
    for (size_t k = 3; k < 12; ++k) EXPECT_EQ(list[k]->Index, int(k - 3));
    const std::vector<engine::Ref<Projectile>> second(list.begin() + 3, list.end());
    model = list;
    // Places within the second volley; in the whole list they are 3, 8 and 10, so the gaps fall
    // behind the three survivors of the first.
    for (size_t k : {0u, 5u, 7u}) {
        second[k]->Clear(false);
        std::erase(model, second[k]);
    }
    EXPECT_EQ(w.kind->Projectiles(), model);
    w.kind->ClearProjectile();
    EXPECT_TRUE(w.kind->Projectiles().empty());
    // A reference that has become null counts as put away too.
    for (auto& p : list) EXPECT_FALSE(p && p->sceneObject().activeSelf());
}

// A target with its planned hits full is planned past its death already: the ability's own
// entry is dropped without a word in the log.
TEST_F(ProjectileAbilityTest, APlannedHitOnAFullListIsDroppedQuietly) {
    Character& hero = fighter("Player", 0, {0, 0, 0});
    Character& enemy = fighter("Enemy", 1, {0, 0, 9});
    // The filler entries belong to another object, so the ability finds none of its own there and
    // would need a free place.
    engine::SceneObject& elsewhere = engine::SceneObject::create("OtherVolley");
    for (int i = 0; i < Character::PlanDamageCapacity; ++i)
        enemy.PlanDamage.Add(Character::PlanDamageInfo{&elsewhere, 1.0f, 3.0f});
    Weapon w = weapon(hero, prototype(3));
    w.controller->AddTarget(&enemy.sceneObject());
    w.controller->EnableAbility(true);
    stepSeconds(0.2f, 0.02f);
    // The volley still flies; only its planned entry is left out.
    ASSERT_EQ(w.kind->Projectiles().size(), 3u);
    EXPECT_EQ(enemy.PlanDamage.Count(), Character::PlanDamageCapacity);
    EXPECT_FALSE(log().containsSubstring("DynamicArray: full"));
}

TEST_F(ProjectileAbilityTest, EachPlayFiresAVolleyWhileTheEmitterIsStillInItsCycle) {
    Character& hero = fighter("Player", 0, {0, 0, 0});
    Character& enemy = fighter("Enemy", 1, {0, 0, 30});
    Weapon w = weapon(hero, prototype(1));
    w.controller->AddTarget(&enemy.sceneObject());
    w.controller->EnableAbility(true);
    // A cycle of prepare 0.05 + play 0.1 + cooldown 0.5, well inside the emitter's 5 s; the
    // bolts live 2 s and fly 10 units a second, so none has ended yet.
    stepSeconds(1.6f, 0.02f);
    // Volleys leave at about 0.05, 0.70 and 1.35 s, and a fourth would come only at 2.0 s. By 1.6
    // s the oldest bolt has flown at most 16 of the 30 units.
    EXPECT_EQ(w.kind->Projectiles().size(), 3u);
}

TEST_F(ProjectileAbilityTest, BodiesArePooledPerAbilityObject) {
    Character& hero = fighter("Player", 0, {0, 0, 0});
    Character& enemy = fighter("Enemy", 1, {0, 0, 30});
    Weapon one = weapon(hero, prototype(1), "One");
    Weapon two = weapon(hero, prototype(1), "Two");
    // Both weapons have the same hero, target and settings, so only the ability object can tell
    // their bodies apart.
    for (Weapon* w : {&one, &two}) {
        w->controller->AddTarget(&enemy.sceneObject());
        w->controller->EnableAbility(true);
    }
    stepSeconds(0.2f, 0.02f);
    ASSERT_EQ(one.kind->Projectiles().size(), 1u);
    ASSERT_EQ(two.kind->Projectiles().size(), 1u);
    Projectile* a = one.kind->Projectiles()[0].get();
    Projectile* b = two.kind->Projectiles()[0].get();
    EXPECT_NE(a, b);
    // The pool key is the controller's scene object, which keeps a body of one weapon from being
    // handed to the other.
    EXPECT_EQ(a->Key.get(), &one.controller->sceneObject());
    EXPECT_EQ(b->Key.get(), &two.controller->sceneObject());
}

TEST_F(ProjectileAbilityTest, AJumpWithoutACachedTargetDoesNothing) {
    Character& hero = fighter("Player", 0, {0, 0, 0});
    Weapon w = weapon(hero, prototype(1));
    auto jump = std::make_shared<TravelJump>();
    // A body made by hand: the ability is never enabled, so it has cached no target.
    Projectile& p = engine::SceneObject::create("Body").addComponent<Projectile>();
    // Away from the origin, so that an unwanted move to a default point would show.
    p.transform().position({1, 0, 1});
    jump->SetUp(&p, w.kind);
    EXPECT_EQ(p.getComponent<ProjectileMoveJump>(), nullptr);
    EXPECT_EQ(p.transform().position(), engine::Vector3(1, 0, 1));
}

TEST_F(ProjectileAbilityTest, AJumpAtAnEnemyArcsByDistanceAndLandsAboveAndBehindIt) {
    Character& hero = fighter("Player", 0, {0, 0, 0});
    Character& enemy = fighter("Enemy", 1, {0, 0, 10});
    Weapon w = weapon(hero, prototype(1));
    auto jump = std::make_shared<TravelJump>();
    w.kind->requireTarget = RequireInput::Target;
    // Filled in by hand, as the ability does not run here and SetUp reads its target from this
    // cache.
    w.kind->CacheTargets = std::vector<engine::Ref<engine::SceneObject>>{&enemy.sceneObject()};
    Projectile& p = engine::SceneObject::create("Body").addComponent<Projectile>();
    jump->SetUp(&p, w.kind);
    auto* m = p.getComponent<ProjectileMoveJump>();
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->height, 2.0f, 1e-4f);
    // Comes to 1 second, the time 10 units take at a speed of 10.
    EXPECT_NEAR(m->timeJump, 10.0f / 15.0f * 1.5f, 1e-4f);  // this weapon's speed is 10
    EXPECT_EQ(m->offset, engine::Vector3(0, 1, -1));
    EXPECT_EQ(p.Target(), &enemy.sceneObject());
}

}  // namespace
}  // namespace combat_test
