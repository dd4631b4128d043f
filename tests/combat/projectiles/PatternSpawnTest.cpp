/*
 * Checks how a spawn pattern is written onto a particle emitter. A pattern holds bursts and a
 * shape; Setup() replaces the emitter's bursts, sets its continuous rates to zero, and then either
 * applies the shape or switches the shape module off. The shape settings can also be applied by
 * themselves, and in that case the module's on/off switch is not touched. Most tests build an
 * emitter with values that differ from the pattern's, run the set-up and read the emitter back;
 * one also plays it to see that nothing comes out.
 */
#include <gtest/gtest.h>

#include "combat/projectiles/PatternSpawn.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

class PatternSpawnTest : public testing_support::WorldTest {
protected:
    // Built switched off, because playOnAwake has to be false before the object is activated;
    // otherwise the emitter could start before a test has set it up.
    engine::ParticleSystem& emitter() {
        engine::SceneObject& o = engine::SceneObject::create("Spawner", false);
        auto& ps = o.addComponent<engine::ParticleSystem>();
        ps.main.playOnAwake = false;
        ps.main.looping = false;
        o.setActive(true);
        return ps;
    }
};

TEST_F(PatternSpawnTest, BurstsReplaceTheEmittersAndOnlyBurstsEmit) {
    engine::ParticleSystem& ps = emitter();
    // Three bursts against the pattern's two: a set-up that appended, or overwrote without
    // shortening the list, would not end at two.
    ps.emission.bursts = {engine::Burst(0, 9), engine::Burst(1, 9), engine::Burst(2, 9)};
    PatternSpawn pattern;
    Burst a;
    a.m_Time = 0.25f;
    a.m_Count = engine::MinMaxCurve(4.0f);
    a.m_RepeatCount = 3;
    a.m_RepeatInterval = 0.2f;
    a.m_InvProbability = 0.5f;
    pattern.burst = {a, Burst{}};
    pattern.Setup(ps);

    ASSERT_EQ(ps.emission.burstCount(), 2);
    const engine::Burst& b = ps.emission.bursts[0];
    EXPECT_FLOAT_EQ(b.time, 0.25f);
    EXPECT_FLOAT_EQ(b.count.constant, 4.0f);
    EXPECT_EQ(b.cycleCount, 3);
    EXPECT_FLOAT_EQ(b.repeatInterval, 0.2f);
    EXPECT_FLOAT_EQ(b.probability, 0.5f);
    // A default burst fires one particle once, surely.
    EXPECT_FLOAT_EQ(ps.emission.bursts[1].count.constant, 1.0f);
    EXPECT_EQ(ps.emission.bursts[1].cycleCount, 1);
    EXPECT_FLOAT_EQ(ps.emission.bursts[1].probability, 1.0f);
    // Both continuous rates have to be zero, or particles would appear between the bursts.
    EXPECT_FLOAT_EQ(ps.emission.rateOverTime.constant, 0.0f);
    EXPECT_FLOAT_EQ(ps.emission.rateOverDistance.constant, 0.0f);
}

TEST_F(PatternSpawnTest, AnEmptyPatternEmitsNothing) {
    engine::ParticleSystem& ps = emitter();
    PatternSpawn pattern;
    pattern.Setup(ps);
    ps.play();
    // Three seconds of play, enough for any leftover emission rate to show itself.
    stepFrames(30, 0.1f);
    EXPECT_EQ(ps.emission.burstCount(), 0);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(PatternSpawnTest, WithoutShapeModuleTheShapeIsSwitchedOffAndBurstsStillApply) {
    engine::ParticleSystem& ps = emitter();
    // An unusual radius that must survive: with the module off, the pattern's shape values are not
    // copied at all.
    ps.shape.radius = 7;
    PatternSpawn pattern;
    pattern.ShapeModule(false);
    pattern.burst = {Burst{}};
    pattern.Setup(ps);
    EXPECT_FALSE(ps.shape.enabled);
    EXPECT_FLOAT_EQ(ps.shape.radius, 7.0f);
    EXPECT_EQ(ps.emission.burstCount(), 1);
}

// The module starts switched off and must stay off although its values are filled in, since
// turning it on or off belongs to the pattern.
TEST_F(PatternSpawnTest, ShapeSettingsAreWrittenButTheModuleSwitchIsLeftAlone) {
    engine::ParticleSystem& ps = emitter();
    ps.shape.enabled = false;
    ShapeModuleConfigure shape;
    shape.shapeType = ShapeModuleConfigure::ShapeType::Cone;
    shape.radius = 2;
    shape.radiusThickness = 0.5f;
    shape.angle = 30;
    shape.arc = 120;
    shape.arcMode = engine::ArcMode::BurstSpread;
    shape.spread = 0.1f;
    shape.speed = 3;
    shape.length = 4;
    shape.rotation = {90, -90, -60};
    shape.scale = {2, 2, 2};
    shape.position = {0, 1, 0};
    shape.Setup(ps);

    const engine::ShapeModule& s = ps.shape;
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.shapeType, engine::ShapeType::Cone);
    EXPECT_FLOAT_EQ(s.radius, 2);
    EXPECT_FLOAT_EQ(s.radiusThickness, 0.5f);
    EXPECT_FLOAT_EQ(s.angle, 30);
    EXPECT_FLOAT_EQ(s.arc, 120);
    EXPECT_EQ(s.arcMode, engine::ArcMode::BurstSpread);
    // There is no separate setting for the radius mode; it follows arcMode.
    EXPECT_EQ(s.radiusMode, engine::ArcMode::BurstSpread);
    EXPECT_FLOAT_EQ(s.arcSpread, 0.1f);
    EXPECT_FLOAT_EQ(s.arcSpeed.constant, 3);
    EXPECT_FLOAT_EQ(s.length, 4);
    EXPECT_EQ(s.rotation, engine::Vector3(90, -90, -60));
    EXPECT_EQ(s.scale, engine::Vector3(2, 2, 2));
    EXPECT_EQ(s.position, engine::Vector3(0, 1, 0));
}

// Values outside the enumeration, such as 9 or -1 from bad data, fall back to a circle instead of
// reaching the emitter as an invalid shape.
TEST(ShapeModuleConfigureTest, ShapeTypesMapToTheEmittersAndUnknownOnesToACircle) {
    using T = ShapeModuleConfigure::ShapeType;
    const std::pair<T, engine::ShapeType> cases[] = {
        {T::Circle, engine::ShapeType::Circle},
        {T::Cone, engine::ShapeType::Cone},
        {T::ConeVolume, engine::ShapeType::ConeVolume},
        {T::Edge, engine::ShapeType::SingleSidedEdge},
        {static_cast<T>(9), engine::ShapeType::Circle},
        {static_cast<T>(-1), engine::ShapeType::Circle},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ShapeModuleConfigure::ToEmitterShape(in), out) << static_cast<int>(in);
}

// Empty sets the sizes and angles to 0 but keeps speed and scale at 1, so those two stay neutral.
TEST(ShapeModuleConfigureTest, EmptyHasNoAreaWhereDefaultIsAFullCircle) {
    const ShapeModuleConfigure d = ShapeModuleConfigure::Default();
    const ShapeModuleConfigure e = ShapeModuleConfigure::Empty();
    EXPECT_EQ(d.shapeType, ShapeModuleConfigure::ShapeType::Circle);
    EXPECT_FLOAT_EQ(d.radius, 1);
    EXPECT_FLOAT_EQ(d.arc, 360);
    EXPECT_FLOAT_EQ(e.radius, 0);
    EXPECT_FLOAT_EQ(e.radiusThickness, 0);
    EXPECT_FLOAT_EQ(e.angle, 0);
    EXPECT_FLOAT_EQ(e.arc, 0);
    EXPECT_FLOAT_EQ(e.speed, 1);
    EXPECT_EQ(e.scale, engine::Vector3::one());
}

}  // namespace
