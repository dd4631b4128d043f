// Emitter set-up records of a projectile ability: bursts fanned over an arc with stat-bound
// counts, a stat-bound shape radius, and the burst writes they share.
#include <cmath>
#include <limits>
#include <memory>

#include "combat/projectiles/ArcCircleParticle.h"
#include "combat/projectiles/ArcCircleSpawnConfig.h"
#include "combat/projectiles/ShapeRadiusConfig.h"
#include "combat/projectiles/WeaponTest.h"
#include "data/stats/StatHolder.h"

namespace combat_test {
namespace {

class EmitterSetUpTest : public WeaponTest {
protected:
    // A value without a number of its own: it resolves to the Attack stat of whichever stat holder
    // it is read against.
    RPGValue attackValue() {
        RPGValue v;
        v.mode = RPGValueMode::BindingStat;
        v.statSelect.statItem = attackStat;
        return v;
    }
    // Reads the stat from the weapon's own root rather than from the hero, because that is what
    // the configs are compared with.
    static double rootAttack(const Weapon& w) { return w.root->StatHolder()->GetStatValue("Attack"); }
};

// The z rotation is minus half the spread, which puts the middle of the fan on the aim: 120 gives
// -60 and 360 gives -180. With a single particle or less, or a count that is not a number, there
// is no fan to centre and z stays 0.
TEST_F(EmitterSetUpTest, AnArcIsCentredOnTheEmitterOverTheWholeParticleCount) {
    struct Case {
        double count;
        float spread;
        float rotationZ;
    };
    const Case cases[] = {
        {5, 120, -60}, {2, 360, -180}, {3.7, 90, -45},
        {1, 120, 0},   {0.5, 120, 0},  {-3, 120, 0}, {std::numeric_limits<double>::quiet_NaN(), 120, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArcCircleParticle::ArcRotation(c.count, c.spread), engine::Vector3(90, -90, c.rotationZ))
            << c.count << " over " << c.spread;
}

// Both burst bindings are on, so count and cycles come from the config and not from the
// prototype's burst of 1.
TEST_F(EmitterSetUpTest, TheArcConfigBindsTheBurstToTheWeaponsStatsAndFollowsARefresh) {
    Character& hero = fighter("Player", 0);
    auto config = std::make_shared<ArcCircleSpawnConfig>();
    config->data.burstCountBinding = true;
    config->data.burstCountValue = attackValue();
    config->data.burstCycleBinding = true;
    // Cycles are cut to whole numbers, not rounded: 2.9 gives 2.
    config->data.burstCycleValue = RPGValue(2.9);
    config->data.angleSpread = 90;
    auto kind = prototype(1);
    kind->data->components = {config};
    Weapon w = weapon(hero, kind);
    engine::ParticleSystem* emitter = w.kind->spawner();
    ASSERT_NE(emitter, nullptr);

    const double attack = rootAttack(w);
    // At least two particles are needed here; with one the arc would not be turned, and the -45
    // expected below (half of 90) would not hold.
    ASSERT_GE(attack, 2);
    const int n = static_cast<int>(attack);
    ASSERT_EQ(emitter->emission.burstCount(), 1);
    EXPECT_FLOAT_EQ(emitter->emission.bursts[0].count.constant, float(n));
    // Minimum and maximum are both checked so that the burst has a fixed size and not a random
    // range.
    EXPECT_EQ(emitter->emission.bursts[0].minCount(), n);
    EXPECT_EQ(emitter->emission.bursts[0].maxCount(), n);
    EXPECT_EQ(emitter->emission.bursts[0].cycleCount, 2);
    EXPECT_EQ(emitter->shape.rotation, engine::Vector3(90, -90, -45));
    EXPECT_FLOAT_EQ(emitter->shape.arc, 90);

    setStat(hero, "Attack", 7);
    // Shows that the hero's change has reached the weapon's root; otherwise the check after the
    // refresh could pass on the old value.
    ASSERT_GT(rootAttack(w), attack);
    w.kind->RefreshData();
    EXPECT_FLOAT_EQ(emitter->emission.bursts[0].count.constant, float(static_cast<int>(rootAttack(w))));
    // One behaviour per ability object, working on a copy of the config's settings.
    EXPECT_EQ(w.controller->sceneObject().getComponents<ArcCircleParticle>().size(), 1u);
    auto* arc = w.controller->getComponent<ArcCircleParticle>();
    ASSERT_NE(arc, nullptr);
    config->data.angleSpread = 30;
    EXPECT_FLOAT_EQ(arc->data.angleSpread, 90);
}

// The value of 4 is set but its binding flag is not, so the prototype's count of 9 survives. The
// arc has no such flag and is still written: 60 gives a rotation of -30.
TEST_F(EmitterSetUpTest, WithoutBindingsOnlyTheArcIsWritten) {
    Character& hero = fighter("Player", 0);
    auto config = std::make_shared<ArcCircleSpawnConfig>();
    config->data.burstCountValue = RPGValue(4.0);
    config->data.angleSpread = 60;
    auto kind = prototype(9);
    kind->data->components = {config};
    Weapon w = weapon(hero, kind);
    engine::ParticleSystem* emitter = w.kind->spawner();
    ASSERT_EQ(emitter->emission.burstCount(), 1);
    EXPECT_FLOAT_EQ(emitter->emission.bursts[0].count.constant, 9);
    EXPECT_EQ(emitter->shape.rotation, engine::Vector3(90, -90, -30));
    EXPECT_FLOAT_EQ(emitter->shape.arc, 60);
}

// The pattern writes a radius of 0.25 and the config has to replace it, so the config must run
// after the pattern, both at set-up and at a refresh. In the other order the radius would end at
// 0.25.
TEST_F(EmitterSetUpTest, TheRadiusConfigReadsTheWeaponsStatsAfterThePattern) {
    Character& hero = fighter("Player", 0);
    auto config = std::make_shared<ShapeRadiusConfig>();
    config->radius = attackValue();
    auto kind = prototype(1);
    kind->data->spawnConfigure.ShapeModule(true);
    kind->data->spawnConfigure.shape.radius = 0.25f;
    kind->data->components = {config};
    Weapon w = weapon(hero, kind);
    EXPECT_FLOAT_EQ(w.kind->spawner()->shape.radius, float(rootAttack(w)));
    setStat(hero, "Attack", 3);
    w.kind->RefreshData();
    EXPECT_FLOAT_EQ(w.kind->spawner()->shape.radius, float(rootAttack(w)));
}

TEST_F(EmitterSetUpTest, BurstWritesAreWholeCountsOfSixteenBitsAndAddTheFirstBurstWhenMissing) {
    struct Case {
        double value;
        int count;
    };
    const Case cases[] = {
        {3.7, 3}, {0, 0}, {-2, 0}, {40000, 32767}, {1e300, 32767}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        engine::SceneObject& o = engine::SceneObject::create("Emitter");
        auto& ps = o.addComponent<engine::ParticleSystem>();
        // With the list emptied, the write has to create the first burst itself.
        ps.emission.bursts.clear();
        RPGParticle::WriteBurstCount(ps, c.value);
        ASSERT_EQ(ps.emission.burstCount(), 1) << c.value;
        const engine::Burst& b = ps.emission.bursts[0];
        EXPECT_FLOAT_EQ(b.count.constant, float(c.count)) << c.value;
        EXPECT_EQ(b.minCount(), c.count) << c.value;
        EXPECT_EQ(b.maxCount(), c.count) << c.value;
    }
    engine::SceneObject& o = engine::SceneObject::create("Emitter");
    auto& ps = o.addComponent<engine::ParticleSystem>();
    ps.emission.bursts = {engine::Burst(0.5f, 4), engine::Burst(1, 6)};
    // Written twice to show that an existing first burst is changed in place: the list stays at
    // two, the first keeps its time of 0.5, and the second keeps its single cycle.
    RPGParticle::WriteBurstCycle(ps, 3.9);
    RPGParticle::WriteBurstCycle(ps, 3.9);
    ASSERT_EQ(ps.emission.burstCount(), 2);
    EXPECT_EQ(ps.emission.bursts[0].cycleCount, 3);
    EXPECT_FLOAT_EQ(ps.emission.bursts[0].time, 0.5f);
    EXPECT_EQ(ps.emission.bursts[1].cycleCount, 1);
    // Cycles have a wider limit than counts: a huge value stops at the largest int, not at 32767.
    RPGParticle::WriteBurstCycle(ps, 1e300);
    EXPECT_EQ(ps.emission.bursts[0].cycleCount, std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace combat_test
