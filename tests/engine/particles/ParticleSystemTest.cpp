/*
 * Drives particle emitters through a test world and checks what they emit, where particles go and
 * when an emitter counts as playing or alive. The shared fixture makes an emitter that is silent
 * until a test gives it bursts, shape or motion; the test then calls play, steps the world and
 * reads the particles back. Table-driven tests reset the world for each row, so no row inherits
 * another's emitters. Tests that depend on random draws script or seed the generator before the
 * emitter steps. The last test calls simulate directly and compares two runs of the same row bit
 * for bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing_support::WorldTest {
protected:
    // An emitter that emits only what a test configures, and never by itself.
    ParticleSystem& emitter(const std::string& name = "fx") {
        // Created inactive so that the settings below are in place before the emitter wakes. On an
        // active object, addComponent would wake it with its defaults, and switching playOnAwake
        // off afterwards would come too late.
        SceneObject& o = SceneObject::create(name, false);
        auto& ps = o.addComponent<ParticleSystem>();
        ps.main.playOnAwake = false;
        // Long enough to outlast the tests that keep this value, so particle counts there show
        // births alone unless a test shortens the lifetime or clears.
        ps.main.startLifetime = 100.0f;
        ps.main.startSpeed = 0.0f;
        ps.emission.rateOverTime = 0.0f;
        ps.shape.enabled = false;
        o.setActive(true);
        return ps;
    }
    void expectNear(const Vector3& a, const Vector3& b, float eps, const std::string& what) {
        EXPECT_NEAR(a.x, b.x, eps) << what;
        EXPECT_NEAR(a.y, b.y, eps) << what;
        EXPECT_NEAR(a.z, b.z, eps) << what;
    }
};

// Rows step in frames of 1/60 s and read the count at the first frame at or past each listed time,
// which may be almost a frame late. Listed times therefore keep that much distance from the next
// burst: 0.45 may be read near 0.467, still before the burst at 0.5.
TEST_F(ParticleSystemTest, ABurstEmitsExactlyItsCountAtItsTime) {
    struct Row {
        const char* what;
        Burst burst;
        std::vector<float> script;                        // scripted random units
        std::vector<std::pair<float, int>> countAtTime;   // after this much time, this many
    };
    // The draw must be strictly below the probability: with 0.5, a scripted 0.49 emits all four
    // particles and a scripted 0.5 emits none.
    Burst chance(0.5f, 4);
    chance.probability = 0.5f;
    Burst ranged(0.1f, 0);
    // The scripted unit 0.5 picks the middle of the range, 2 + 0.5 * (6 - 2) = 4 particles.
    ranged.count = MinMaxCurve::between(2, 6);
    // In the row cut by the duration, zero cycles means repeating without a limit. Births fall at
    // 0.8 + 0.15k, so k = 0 to 27 gives 28 particles, the last at 4.85 s. The next would fall at
    // 5.0 s, the end of the default duration the row relies on, and the count stays 28.
    const std::vector<Row> rows = {
        {"one burst", Burst(0.5f, 7), {}, {{0.45f, 0}, {0.55f, 7}, {3.0f, 7}}},
        {"at the start", Burst(0.0f, 3), {}, {{0.001f, 3}, {2.0f, 3}}},
        {"three cycles", Burst(0.2f, 2, 3, 0.25f), {}, {{0.21f, 2}, {0.46f, 4}, {0.71f, 6}, {2.0f, 6}}},
        {"cycles beyond the duration are cut", Burst(0.8f, 1, 0, 0.15f), {}, {{4.9f, 28}, {6.0f, 28}}},
        {"probability hit", chance, {0.49f}, {{0.6f, 4}}},
        {"probability miss", chance, {0.5f}, {{0.6f, 0}}},
        {"random count", ranged, {0.5f}, {{0.2f, 4}}},
    };
    for (const Row& r : rows) {
        World::reset();
        Random::seed(7);
        Random::scriptUnits(r.script);
        ParticleSystem& ps = emitter();
        // A second cycle would repeat the bursts and spoil the counts read after the duration,
        // such as the one at 6.0 s.
        ps.main.looping = false;
        ps.emission.bursts = {r.burst};
        ps.play();
        float t = 0;
        for (const auto& [until, count] : r.countAtTime) {
            while (t < until) {
                world().step(1.0f / 60);
                t += 1.0f / 60;
            }
            EXPECT_EQ(ps.particleCount(), count) << r.what << " at " << until;
        }
        // Shows that the emitter really consumed the scripted draws. Without this check, a row
        // could reach its count by chance without asking the generator.
        EXPECT_EQ(Random::scriptedLeft(), 0u) << r.what;
    }
}

// With a duration of 1 s, the looping emitter has started cycles at 0, 1 and 2 s by 2.5 s. Each
// gives two particles and none has died, hence six. The other emitter needs both its cycle over
// and its particles dead before isAlive turns false.
TEST_F(ParticleSystemTest, LoopingRepeatsTheCycleAndANonLoopingEmitterFinishes) {
    ParticleSystem& looping = emitter("loop");
    looping.main.duration = 1.0f;
    looping.emission.bursts = {Burst(0.0f, 2)};
    ParticleSystem& once = emitter("once");
    once.main.duration = 1.0f;
    once.main.looping = false;
    once.main.startLifetime = 1.5f;
    once.emission.bursts = {Burst(0.0f, 2)};
    looping.play();
    once.play();

    stepSeconds(2.5f);
    EXPECT_EQ(looping.particleCount(), 6);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_EQ(once.particleCount(), 0);  // died at 1.5 s
    EXPECT_FALSE(once.isPlaying());
    EXPECT_FALSE(once.isAlive());
}

// play, stop, clear and isAlive reach child emitters by default; passing false limits clear and
// isAlive to the emitter itself.
TEST_F(ParticleSystemTest, PlayStopClearAndAliveFollowChildren) {
    ParticleSystem& parent = emitter("parent");
    // The child is created active, unlike the fixture's emitters, so it wakes inside addComponent,
    // before playOnAwake is cleared below.
    SceneObject& childObject = SceneObject::create("child", parent.transform());
    auto& child = childObject.addComponent<ParticleSystem>();
    child.main.playOnAwake = false;
    child.shape.enabled = false;
    child.emission.rateOverTime = 0.0f;
    for (ParticleSystem* ps : {&parent, &child}) ps->emission.bursts = {Burst(0.0f, 1)};
    child.stop();  // it played on awake

    parent.play();
    EXPECT_TRUE(child.isPlaying());
    step();
    EXPECT_EQ(child.particleCount(), 1);

    parent.stop();  // stops emitting; particles live on
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    EXPECT_TRUE(parent.isAlive());
    step();
    EXPECT_EQ(child.particleCount(), 1);

    parent.clear(false);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_FALSE(parent.isAlive(false));
    EXPECT_TRUE(parent.isAlive(true));  // the child still holds one
    parent.clear();
    EXPECT_FALSE(parent.isAlive());

    parent.play();
    // The stop comes before any step, so the burst at time zero never gets its chance, and the
    // step that follows must leave both emitters empty.
    parent.stop(true, StopBehavior::StopEmittingAndClear);
    step();
    EXPECT_EQ(parent.particleCount() + child.particleCount(), 0);

    // emit() works without playing, at the next step.
    child.emit(3);
    // Checked before the step: a requested but still unborn particle already makes the emitter
    // alive.
    EXPECT_TRUE(child.isAlive());
    step();
    EXPECT_EQ(child.particleCount(), 3);
}

// The answer for an emitter alone on a childless object is kept between calls: it must follow
// an emitter added beside it, one let go, and a child added below it.
TEST_F(ParticleSystemTest, AliveFollowsEmittersAddedBesideAndBelow) {
    ParticleSystem& ps = emitter("alone");
    EXPECT_FALSE(ps.isAlive());
    auto& beside = ps.sceneObject().addComponent<ParticleSystem>();
    beside.main.playOnAwake = false;
    // This component was added to an active object and is already playing, so it must be stopped
    // before it can count as dead.
    beside.stop();
    EXPECT_FALSE(ps.isAlive());
    beside.emit(1);
    EXPECT_TRUE(ps.isAlive());
    // Only the neighbour has a particle pending. Asking without the others proves that the true
    // answer above came from it.
    EXPECT_FALSE(ps.isAlive(false));
    Object::destroy(&beside);
    // destroy is deferred, so the neighbour is gone only after this step, and the kept answer must
    // then change back.
    step();
    EXPECT_FALSE(ps.isAlive());

    SceneObject& below = SceneObject::create("below", ps.transform(), false);
    auto& child = below.addComponent<ParticleSystem>();
    // Nothing steps between this request and the check, so the pending particles alone must change
    // the parent's answer.
    child.emit(2);
    EXPECT_TRUE(ps.isAlive());  // inactive children count too
}

// Ids must be unique and strictly rising in birth order, even when particles die or are cleared in
// between.
TEST_F(ParticleSystemTest, IdsNeverRepeatOver100000Births) {
    ParticleSystem& ps = emitter();
    ps.main.startLifetime = 0.05f;
    // The limit must not hold births back. At 500 births every 0.01 s and a life of 0.05 s, only
    // about 2500 particles live at once.
    ps.main.maxParticles = 100000;
    ps.emission.bursts = {Burst(0.0f, 500, 0, 0.01f)};
    auto& d = ps.sceneObject().addComponent<ParticleEventDispatcher>();
    std::set<int> ids;
    int births = 0, last = 0;
    bool increasing = true;
    d.birthEvent.add([&](const ParticleEventInfo& e) {
        ++births;
        ids.insert(e.particleId);
        // Since last starts at 0, the first id must be at least 1 for this to hold.
        increasing = increasing && e.particleId > last;
        last = e.particleId;
    });
    ps.play();
    // The loop counts births and not time, so the settings above must keep the emitter emitting
    // until the total is reached.
    while (births < 100000) {
        step();
        // Clears when the total is just past a multiple of 20000, for example at 20500, so live
        // particles vanish several times during the run.
        if (births % 20000 < 1000) ps.clear();  // clearing must not give ids back
    }
    EXPECT_EQ(ids.size(), size_t(births));
    EXPECT_TRUE(increasing);
}

TEST_F(ParticleSystemTest, ParticlesMoveByGravityVelocityOverLifetimeAndBounceOnTheGround) {
    struct Row {
        const char* what;
        std::function<void(ParticleSystem&)> setup;
        int frames;  // of 0.02 s
        Vector3 position, velocity;
    };
    // Velocity is updated before position in each step. Over ten steps the gravity row therefore
    // falls g * dt * dt * (1 + 2 + ... + 10), which is where the 55 comes from, ending near y =
    // 4.892 with a vertical speed of -0.981.
    const std::vector<Row> rows = {
        {"straight", [](ParticleSystem& ps) { ps.main.startSpeed = 2; }, 10, {0, 5, 0.4f}, {0, 0, 2}},
        {"gravity times its modifier",
         [](ParticleSystem& ps) { ps.main.gravityModifier = 0.5f; },
         10, {0, 5 - 0.5f * 9.81f * 0.02f * 0.02f * 55, 0}, {0, -0.5f * 9.81f * 0.2f, 0}},
        {"local space moves with the emitter",
         [](ParticleSystem& ps) {
             ps.main.startSpeed = 1;
             // In local space the stored velocity stays (0, 0, 1) and only the conversion to world
             // turns the path onto +X. The next row makes the same path, but its stored velocity
             // is already (1, 0, 0).
             ps.transform().rotation(Quaternion::euler(0, 90, 0));  // local +Z is world +X
         },
         10, {0.2f, 5, 0}, {0, 0, 1}},
        {"world space keeps its world velocity",
         [](ParticleSystem& ps) {
             ps.main.simulationSpace = SimulationSpace::World;
             ps.main.startSpeed = 1;
             ps.transform().rotation(Quaternion::euler(0, 90, 0));
         },
         10, {0.2f, 5, 0}, {1, 0, 0}},
        {"orbit about Y keeps the radius",
         [](ParticleSystem& ps) {
             ps.shape.enabled = true;
             ps.shape.shapeType = ShapeType::SingleSidedEdge;
             ps.shape.radius = 2;
             ps.shape.radiusMode = ArcMode::BurstSpread;  // one particle: at -radius
             ps.velocityOverLifetime.enabled = true;
             // Fifty steps of 0.02 s make one second, so the particle goes from x = -2 to z = +2.
             // The orbit moves the position without showing in the stored velocity, which stays
             // zero.
             ps.velocityOverLifetime.orbital = {0, float(M_PI) / 2, 0};  // a quarter turn per second
         },
         50, {0, 5, 2}, {0, 0, 0}},
        {"bounce on the ground",
         [](ParticleSystem& ps) {
             ps.transform().position({0, 0.1f, 0});
             ps.main.simulationSpace = SimulationSpace::World;
             ps.main.startSpeed = 10;
             ps.shape.enabled = true;
             ps.shape.shapeType = ShapeType::SingleSidedEdge;
             ps.shape.radius = 0;
             // The edge aims along +Y, so half a turn about X points it at the ground. At speed 10
             // the particle would travel 0.2 in one step from a height of 0.1, so it must hit. The
             // speed left is 10 * 0.2 * 0.5 = 1, upward.
             ps.shape.rotation = {180, 0, 0};  // fly down
             ps.collision.enabled = true;
             ps.collision.bounce = 0.2f;
             ps.collision.dampen = 0.5f;
         },
         1, {0, 0, 0}, {0, 1, 0}},
    };
    for (const Row& r : rows) {
        World::reset();
        ParticleSystem& ps = emitter();
        // Set before the row's setup so that a row can override it, as the bounce row does.
        ps.transform().position({0, 5, 0});
        ps.emission.bursts = {Burst(0.0f, 1)};
        r.setup(ps);
        ps.play();
        // The birth step does not move the particle, so the frames counted below are exactly the
        // steps it travels.
        world().step(0.02f);  // born, not yet moved
        for (int i = 0; i < r.frames; ++i) world().step(0.02f);
        ASSERT_EQ(ps.particleCount(), 1) << r.what;
        const Particle& p = ps.particle(0);
        // The position is converted to world space, but the velocity below is compared as stored,
        // in the emitter's simulation space.
        expectNear(ps.toWorld(p.position), r.position, 2e-3f, r.what);
        expectNear(p.velocity, r.velocity, 2e-3f, r.what);
    }
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimTheirParticles) {
    struct Row {
        const char* what;
        std::function<void(ShapeModule&)> setup;
        int count;
        std::vector<Vector3> directions;  // emitter local, in birth order
        std::vector<Vector3> points;
    };
    const float h = std::sqrt(0.5f);
    const float s60 = std::sin(60 * float(M_PI) / 180), c60 = 0.5f;
    // A partial arc spreads its burst over both ends: five rays over 120 degrees lie 120 / 4 = 30
    // apart, and two over 90 lie at 0 and 90. A full circle divides by the count itself, 360 / 4 =
    // 90, since its end would fall on its start.
    const std::vector<Row> rows = {
        {"fan of five over 120 degrees, centred on +Z in the ground plane",
         [](ShapeModule& s) {
             s.shapeType = ShapeType::Circle;
             s.radius = 0;
             s.arc = 120;
             s.arcMode = ArcMode::BurstSpread;
             // Taken in the order Z, X, Y: -60 centres the arc on +X, 90 lays the circle in the
             // ground plane, and -90 swings +X onto +Z. The ray at arc 0 thus ends at (sin 60, 0,
             // cos 60), the first expected direction.
             s.rotation = {90, -90, -60};
         },
         5,
         {{s60, 0, c60}, {0.5f, 0, std::sqrt(0.75f)}, {0, 0, 1}, {-0.5f, 0, std::sqrt(0.75f)}, {-s60, 0, c60}},
         {}},
        {"full circle spread over four", [](ShapeModule& s) {
             s.shapeType = ShapeType::Circle;
             s.radiusThickness = 0;
             s.radius = 2;
             s.arcMode = ArcMode::BurstSpread;
         },
         4, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}}},
        {"cone rim tilts by its angle", [](ShapeModule& s) {
             s.shapeType = ShapeType::Cone;
             s.angle = 45;
             s.radiusThickness = 0;
             s.arc = 90;
             s.arcMode = ArcMode::BurstSpread;
         },
         2, {{h, 0, h}, {0, h, h}}, {{1, 0, 0}, {0, 1, 0}}},
        {"edge, moved and scaled", [](ShapeModule& s) {
             s.shapeType = ShapeType::SingleSidedEdge;
             s.radius = 1;
             s.radiusMode = ArcMode::BurstSpread;
             s.position = {0, 0, 3};
             // The scale stretches the edge from -1..1 to -2..2 before the position offset adds 3
             // on Z; the aim along +Y is unaffected.
             s.scale = {2, 1, 1};
         },
         3, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}, {{-2, 0, 3}, {0, 0, 3}, {2, 0, 3}}},
        {"module off", [](ShapeModule& s) { s.enabled = false; }, 1, {{0, 0, 1}}, {{0, 0, 0}}},
    };
    for (const Row& r : rows) {
        World::reset();
        ParticleSystem& ps = emitter();
        ps.shape.enabled = true;
        ps.main.startSpeed = 1;
        r.setup(ps.shape);
        ps.emission.bursts = {Burst(0.0f, float(r.count))};
        ps.play();
        // Just enough time for the burst at zero. Even a particle moved by this step at speed 1
        // would shift by 0.0001, well inside the tolerance.
        world().step(0.0001f);
        ASSERT_EQ(ps.particleCount(), r.count) << r.what;
        for (int i = 0; i < r.count; ++i) {
            expectNear(ps.particle(i).velocity, r.directions[size_t(i)], 1e-3f, std::string(r.what) + " #" + std::to_string(i));
            if (!r.points.empty())
                expectNear(ps.particle(i).position, r.points[size_t(i)], 1e-3f, std::string(r.what) + " point #" + std::to_string(i));
        }
    }
}

TEST_F(ParticleSystemTest, RandomArcDrawsFromTheSeededGenerator) {
    ParticleSystem& ps = emitter();
    ps.shape.enabled = true;
    ps.shape.shapeType = ShapeType::Circle;
    ps.shape.radiusThickness = 0;
    ps.shape.arc = 180;
    ps.shape.arcSpread = 0.25f;  // snaps to 0, 45, 90, 135 or 180 degrees
    ps.main.startSpeed = 1;
    ps.emission.bursts = {Burst(0.0f, 3)};
    // One unit for each particle, used in birth order. Any further draw taken in between would
    // shift the later angles.
    Random::scriptUnits({0.0f, 0.3f, 0.99f});
    ps.play();
    step();
    // The draw is rounded down to a multiple of the spread, not to the nearest one: 0.3 gives 1 *
    // 45, and 0.99 gives 3 * 45 = 135, not 180.
    const std::vector<float> expected = {0, 45, 135};
    for (int i = 0; i < 3; ++i) {
        const Vector3 v = ps.particle(i).velocity;
        EXPECT_NEAR(std::atan2(v.y, v.x) * 180 / float(M_PI), expected[size_t(i)], 1e-3f) << i;
    }
}

TEST_F(ParticleSystemTest, WrittenParticlesKeepTheirIdAndDieByZeroLifetime) {
    ParticleSystem& ps = emitter();
    ps.emission.bursts = {Burst(0.0f, 3)};
    ps.play();
    step();
    std::vector<Particle> all;
    ASSERT_EQ(ps.getParticles(all), 3);
    const int secondId = all[1].id;
    all[0].id = 999;
    all[0].velocity = {0, 0, 60};
    all[1].remainingLifetime = 0;
    ps.setParticles(all, 3);
    // The local copy's id was overwritten with 999, so the original is worked out from the third
    // particle, as the three ids are consecutive.
    EXPECT_EQ(ps.particle(0).id, all[2].id - 2);  // kept
    step();
    ASSERT_EQ(ps.particleCount(), 2);
    EXPECT_EQ(ps.indexOf(secondId), -1);
    // A step lasts 1/60 s, so the written velocity of 60 moves the particle by exactly one unit.
    EXPECT_NEAR(ps.particle(0).position.z, 1.0f, 1e-4f);
    EXPECT_THROW(ps.particle(2), IndexOutOfRange);
}

TEST_F(ParticleSystemTest, InactiveEmittersAreFrozenAndPlayOnAwakeRestartsThem) {
    SceneObject& o = SceneObject::create("vfx", false);
    auto& ps = o.addComponent<ParticleSystem>();
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {Burst(0.0f, 2)};
    ps.main.startLifetime = 10;
    o.setActive(true);  // plays on awake
    EXPECT_TRUE(ps.isPlaying());
    step();
    EXPECT_EQ(ps.particleCount(), 2);
    o.setActive(false);
    // Twice the particles' lifetime: had the inactive emitter aged them, none would be left.
    stepSeconds(20);
    EXPECT_EQ(ps.particleCount(), 2);
    o.setActive(true);  // a pooled effect reappears from its start
    step();
    // Two and not four: the restart dropped the old particles before the burst came again. The
    // full lifetime below confirms that these are newly born.
    EXPECT_EQ(ps.particleCount(), 2);
    EXPECT_NEAR(ps.particle(0).remainingLifetime, 10.0f, 1e-4f);
}

}  // namespace

// Most steps of a playing emitter emit nothing (spent bursts, nil rates): whatever shortcut
// they take must leave the emitter exactly where the full step would. Each row runs twice: as
// written, and with its nil time rate given as a zero curve, which has the same value but
// always takes the full step. Rows end in a positive distance rate, so a carry that was lost,
// or made NaN by a far move and then cleaned, shows as a different count.
TEST_F(ParticleSystemTest, AQuietStepLeavesTheEmitterAsTheFullStepDoes) {
    constexpr float Inf = std::numeric_limits<float>::infinity();
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    // The emitter is placed at this absolute position just before the step with this index is
    // simulated.
    struct Move {
        int atStep;
        Vector3 to;
    };
    struct Row {
        const char* what;
        std::function<void(ParticleSystem&)> setUp;
        std::vector<float> steps;
        std::vector<Move> moves;
    };
    const std::vector<float> frames(30, 1.0f / 30);
    const std::vector<Row> rows = {
        {"a spent burst, looping through the wrap", [](ParticleSystem& ps) { ps.main.duration = 0.5f; ps.emission.bursts = {Burst(0.1f, 2)}; }, frames, {}},
        {"a non-looping emitter stops at the end of its duration",
         [](ParticleSystem& ps) {
             ps.main.duration = 0.4f;
             ps.main.looping = false;
             ps.main.startLifetime = 0.3f;
             ps.emission.bursts = {Burst(0.0f, 1)};
         },
         frames, {}},
        {"a burst of three cycles, spent only after its last", [](ParticleSystem& ps) { ps.emission.bursts = {Burst(0.05f, 1, 3, 0.2f), Burst(0.0f, 1)}; }, frames, {}},
        {"repeating bursts are never spent", [](ParticleSystem& ps) { ps.emission.bursts = {Burst(0.0f, 1, 0, 0.3f)}; }, frames, {}},
        {"negative and NaN rates add nothing",
         [](ParticleSystem& ps) {
             ps.emission.rateOverTime = -4.0f;
             ps.emission.rateOverDistance = NaN;
             ps.emission.bursts = {Burst(0.0f, 1)};
         },
         frames, {{3, {2, 0, 0}}, {9, {-5, 1, 0}}}},
        {"zero steps and a step onto the end", [](ParticleSystem& ps) { ps.main.duration = 0.25f; ps.emission.bursts = {Burst(0.0f, 1)}; },
         {0.0f, 0.1f, 0.0f, 0.15f, 0.0f, 0.1f, 0.2f}, {}},
        {"a finite move keeps the carry", [](ParticleSystem& ps) { ps.emission.bursts = {Burst(0.0f, 1)}; }, frames, {{4, {0.4f, 0, 0}}, {8, {0.9f, 0.1f, 0}}}},
        {"a move too far to measure makes the carry NaN", [](ParticleSystem& ps) { ps.emission.bursts = {Burst(0.0f, 1)}; }, frames,
         {{4, {3e38f, 0, 0}}, {5, {-3e38f, 0, 0}}, {8, {0, 0, 0}}}},
        {"an infinite position", [](ParticleSystem& ps) { ps.emission.bursts = {Burst(0.0f, 1)}; }, frames, {{4, {Inf, 0, 0}}, {6, {0, 0, 0}}}},
        {"a negative particle limit clamps the carries below zero",
         [](ParticleSystem& ps) {
             ps.main.maxParticles = -3;
             ps.emission.bursts = {Burst(0.0f, 1)};
         },
         frames, {{4, {1, 0, 0}}}},
        {"no bursts at all", [](ParticleSystem&) {}, frames, {{2, {1, 1, 1}}}},
    };
    // Everything one run shows, appended after each step. The positions of all steps share one
    // flat list, which lines up between runs only because the counts are compared as well.
    struct Seen {
        std::vector<int> counts;
        std::vector<uint32_t> times;
        std::vector<int> flags;
        std::vector<float> xs;
        float nextDraw = 0;
    };
    // Comparing bits is stricter than comparing floats: it tells -0 from 0, and a NaN matches an
    // identical NaN, which == would deny.
    const auto bits = [](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    const auto run = [&](const Row& r, bool fullStep) {
        World::reset();
        // Both runs start from the same seed, so births draw the same numbers as long as the two
        // paths draw equally often.
        Random::seed(11);
        ParticleSystem& ps = emitter();
        ps.main.startSpeed = 1.0f;
        r.setUp(ps);
        // Applied after the row's setup so that it replaces whatever time rate the row chose,
        // including the negative one, which must then behave like zero.
        if (fullStep) ps.emission.rateOverTime = MinMaxCurve::ofCurve(0.0f, AnimationCurve{{0.0f, 1.0f}, {1.0f, 1.0f}});
        ps.play();
        Seen s;
        const auto look = [&] {
            s.counts.push_back(ps.particleCount());
            s.times.push_back(bits(ps.time()));
            // Packs both flags into one number: 3 is playing and emitting, 2 is playing only, 0 is
            // neither.
            s.flags.push_back(ps.isPlaying() * 2 + ps.isEmitting());
            for (const Particle& p : ps.particles()) s.xs.push_back(p.position.x);
        };
        for (size_t i = 0; i < r.steps.size(); ++i) {
            for (const Move& m : r.moves)
                if (m.atStep == static_cast<int>(i)) ps.transform().position(m.to);
            ps.simulate(r.steps[i]);
            look();
        }
        // The carries show: a positive distance rate over a known move.
        ps.emission.rateOverDistance = 2.0f;
        // Moves relative to wherever the row left the emitter. At 2 per unit, 0.75 units make 1.5
        // births, so a carry of a half or more would add a second particle and become visible in
        // the count.
        ps.transform().position(ps.transform().position() + Vector3(0.75f, 0, 0));
        ps.simulate(0.01f);
        look();
        // One more draw after the run exposes a path that consumed more or fewer random numbers,
        // even if its particles came out the same.
        s.nextDraw = Random::value();
        return s;
    };
    for (const Row& r : rows) {
        const Seen quick = run(r, false);
        const Seen full = run(r, true);
        EXPECT_EQ(quick.counts, full.counts) << r.what;
        EXPECT_EQ(quick.times, full.times) << r.what;
        EXPECT_EQ(quick.flags, full.flags) << r.what;
        // Must stop here on a mismatch, since the loop below indexes both lists by the length of
        // the first.
        ASSERT_EQ(quick.xs.size(), full.xs.size()) << r.what;
        for (size_t i = 0; i < quick.xs.size(); ++i) EXPECT_EQ(bits(quick.xs[i]), bits(full.xs[i])) << r.what << " #" << i;
        EXPECT_EQ(quick.nextDraw, full.nextDraw) << r.what;
    }
}
