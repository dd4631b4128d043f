// The fly-in emitter: particles drawn to a target, one report per arrival, and the ones that
// never arrive.

#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UIParticleAttractor.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// Steps of 1/16 s keep the ages exact.
constexpr float Step = 0.0625f;

class UIParticleAttractorTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& o = SceneObject::create("flyIn", false);
        o.transform().position({10, 0, 0});
        ps = &o.addComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.looping = false;
        ps->main.duration = 1.0f;
        ps->main.startLifetime = 3.0f;
        ps->main.startSpeed = 40.0f;
        ps->main.simulationSpace = SimulationSpace::World;
        ps->emission.rateOverTime = 0.0f;
        ps->emission.bursts = {Burst(0.0f, 3)};
        ps->shape.enabled = false;
        renderer = &o.addComponent<UIParticle>();
        attractor = &o.addComponent<UIParticleAttractor>();
        attractor->delay = 0.125f;
        attractor->duration = 0.25f;
        attractor->onAttracted.add([this] { arrivals.push_back(Time::frameCount()); });
        SceneObject& goal = SceneObject::create("counter");
        goal.transform().position({30, 0, 0});
        attractor->target = &goal.transform();
        o.setActive(true);
    }

    // Plays the burst; the particles are born in this frame.
    void burst() {
        ps->play();
        step(Step);
        born = Time::frameCount();
        ASSERT_EQ(ps->particleCount(), 3);
    }

    ParticleSystem* ps = nullptr;
    UIParticle* renderer = nullptr;
    UIParticleAttractor* attractor = nullptr;
    std::vector<int> arrivals;
    int born = 0;
};

TEST_F(UIParticleAttractorTest, EveryParticleArrivesOnceWhenItsPullEnds) {
    burst();
    // Pulled from age 0.125: half way at age 0.25, on the target at 0.375 (six frames on).
    stepFrames(4, Step);
    for (const Particle& p : ps->particles()) {
        EXPECT_EQ(p.velocity, Vector3::zero());
        EXPECT_LT((renderer->drawnPosition(p) - Vector3(30, 0, 0)).magnitude(), 30.0f);
    }
    EXPECT_TRUE(arrivals.empty());
    stepFrames(2, Step);
    EXPECT_EQ(arrivals, (std::vector<int>{born + 6, born + 6, born + 6}));
    EXPECT_EQ(ps->particleCount(), 0);
    stepFrames(10, Step);
    EXPECT_EQ(attractor->attractedCount(), 3);
}

TEST_F(UIParticleAttractorTest, TheDrawnPositionReachesTheTargetAtAnyRendererScale) {
    renderer->scale = 2.0f;
    ps->main.startSpeed = 0.0f;
    attractor->delay = 0.0f;
    burst();
    // A straight line from the emitter (10) to the target (30) in 0.25 s of age.
    stepFrames(2, Step);
    EXPECT_NEAR(renderer->drawnPosition(ps->particle(0)).x, 20.0f, 1e-3f);
    EXPECT_NEAR(ps->particle(0).position.x, 15.0f, 1e-3f);
    // The target moves: the rest of the pull aims at where it stands now.
    attractor->target->position({50, 0, 0});
    stepFrames(1, Step);
    EXPECT_NEAR(renderer->drawnPosition(ps->particle(0)).x, 35.0f, 1e-3f);
    stepFrames(1, Step);
    EXPECT_EQ(arrivals.size(), 3u);
}

TEST_F(UIParticleAttractorTest, AParticleThatEndsFirstOrAStoppedClockReportsNothing) {
    ps->main.startLifetime = 0.25f;
    burst();
    stepFrames(8, Step);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(arrivals.empty());

    ps->main.startLifetime = 3.0f;
    ps->stop();
    ps->play();
    Time::timeScale(0.0f);
    stepFrames(20, Step);
    EXPECT_EQ(ps->particleCount(), 0);  // not even born: the emitter's clock stands still
    Time::timeScale(1.0f);
    stepFrames(1, Step);
    const Vector3 start = ps->particle(0).position;
    Time::timeScale(0.0f);
    stepFrames(20, Step);
    EXPECT_EQ(ps->particle(0).position, start);
    EXPECT_TRUE(arrivals.empty());
    Time::timeScale(1.0f);
    stepFrames(6, Step);
    EXPECT_EQ(arrivals.size(), 3u);
}

TEST_F(UIParticleAttractorTest, WithoutATargetOrAtScaleZeroNothingIsPulled) {
    renderer->scale = 0.0f;
    burst();
    stepFrames(10, Step);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_NE(ps->particle(0).velocity, Vector3::zero());
    renderer->scale = 1.0f;
    attractor->target = nullptr;
    stepFrames(10, Step);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(ps->particleCount(), 3);
}

}  // namespace
