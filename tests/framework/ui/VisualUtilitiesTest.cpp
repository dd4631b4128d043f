#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Signal.h"
#include "engine/data/MemberBinding.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenPlayer.h"
#include "framework/VectorExtension.h"
#include "framework/ui/ColorReflectionTween.h"
#include "framework/ui/GroupColorUI.h"
#include "framework/ui/LightingMaster.h"
#include "framework/ui/MonitorEventRaise.h"
#include "framework/ui/OpenSceneManager.h"
#include "framework/ui/ParticleHoming.h"
#include "framework/ui/UVscroll.h"
#include "framework/ui/Vector3ReflectionTween.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class VisualUtilitiesTest : public testing_support::WorldTest {};

TEST_F(VisualUtilitiesTest, LightingMasterSetsTheGlobalLightingEveryFrame) {
    SceneObject& o = SceneObject::create("Light");
    o.transform().eulerAngles({50, 30, 0});
    auto& light = o.addComponent<LightingMaster>();
    light.lightColor = Color::yellow();
    light.groundColor = {0.2f, 0.4f, 0.6f, 1.0f};
    light.shadowColor = {0.5f, 0.5f, 0.5f, 0.5f};
    light.shadowStrength = 0.3f;
    step();
    const Vector3 toLight = -o.transform().forward();
    EXPECT_EQ(Shader::getGlobalVector(Shader::propertyToId("_DirectionLighting")),
              Vector4(toLight.x, toLight.y, toLight.z, 0.0f));
    EXPECT_EQ(Shader::getGlobalColor(Shader::propertyToId("_ColorLighting")), Color::yellow());
    EXPECT_EQ(Shader::getGlobalColor(Shader::propertyToId("_ColorGround")), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(Shader::getGlobalColor(Shader::propertyToId("_ShadowColor")), Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(Shader::getGlobalFloat(Shader::propertyToId("_ShadowStrength")), 0.3f);

    light.shadowStrength = 0.9f;
    step();
    EXPECT_EQ(Shader::getGlobalFloat(Shader::propertyToId("_ShadowStrength")), 0.9f);
}

TEST_F(VisualUtilitiesTest, VectorTweenWritesThroughBindingsWhileTheirTargetsExist) {
    SceneObject& host = SceneObject::create("Host");
    SceneObject& main = SceneObject::create("Main");
    SceneObject& extra = SceneObject::create("Extra");
    SceneObject& gone = SceneObject::create("Gone");
    auto& player = host.addComponent<TweenPlayer>();
    auto& tween = player.addAnimation<Vector3ReflectionTween>();
    tween.ease = Ease::Linear;
    tween.from = {0, 0, 0};
    tween.destination = {2, 4, 6};
    tween.valueVector3 = MemberBinding(&main.transform(), "localPosition");
    tween.extraValue = {MemberBinding(&extra.transform(), "localScale"), MemberBinding(&gone.transform(), "localScale"),
                        MemberBinding(&extra.transform(), "localRotation"),  // not a vector: passed over
                        MemberBinding(&extra.transform(), "noSuchMember")};
    Object::destroy(&gone);
    step();

    player.sample(0.5f);
    EXPECT_EQ(main.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(extra.transform().localScale(), Vector3(1, 2, 3));
    EXPECT_EQ(tween.currentValue(), Vector3(1, 2, 3));
    EXPECT_EQ(tween.Interpolate(1.5f), Vector3(3, 6, 9));  // unclamped

    Object::destroy(&main);
    step();
    EXPECT_EQ(tween.currentValue(), Vector3::zero());
    player.sample(1.0f);
    EXPECT_EQ(extra.transform().localScale(), Vector3(2, 4, 6));
}

TEST_F(VisualUtilitiesTest, ColorTweenAddsToTheStartValueWhenRelative) {
    SceneObject& host = SceneObject::create("Host");
    auto& target = host.addComponent<GroupColorUI>();
    target.color = {0.25f, 0.25f, 0.25f, 0.5f};
    auto& player = host.addComponent<TweenPlayer>();
    auto& tween = player.addAnimation<ColorReflectionTween>();
    tween.ease = Ease::Linear;
    tween.relative = true;
    tween.from = Color::clear();
    tween.destination = {0.5f, 0.0f, 0.0f, 0.5f};
    tween.valueColor = MemberBinding(&target, "color");
    player.sample(1.0f);
    EXPECT_EQ(target.color, Color(0.75f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(tween.Addictive(Color::red(), Color::blue()), Color(1, 0, 1, 2));

    tween.valueColor = MemberBinding();
    EXPECT_EQ(tween.currentValue(), Color::clear());
    player.sample(0.0f);
}

TEST_F(VisualUtilitiesTest, UVScrollMovesItsOwnMaterialCopyOnGameTime) {
    Material shared("Water");
    SceneObject& o = SceneObject::create("River");
    auto& renderer = o.addComponent<MeshRenderer>();
    renderer.sharedMaterials({&shared, &shared});
    auto& scroll = o.addComponent<UVscroll>();
    scroll.materialId = 1;
    scroll.scrollSpeedY = -1.0f;
    Time::timeScale(2.0f);
    stepFrames(5, 0.1f);
    Material* copy = renderer.materials()[1];
    const float t = static_cast<float>(Time::time());
    EXPECT_NEAR(t, 1.0f, 1e-5f);
    EXPECT_EQ(copy->mainTextureOffset(), Vector2(t * 0.5f, -t));
    EXPECT_EQ(shared.mainTextureOffset(), Vector2(0, 0));
    EXPECT_EQ(renderer.materials()[1], copy);

    scroll.materialId = 7;  // the copy once found is kept
    step(0.1f);
    EXPECT_GT(copy->mainTextureOffset().x, t * 0.5f);

    SceneObject& bare = SceneObject::create("Bare");
    bare.addComponent<UVscroll>().materialId = 3;
    bare.addComponent<MeshRenderer>();
    step();
}

TEST_F(VisualUtilitiesTest, OpenSceneLoadsTheSceneAsTheOnlyOne) {
    SceneManager::current().addBuilder("Next", [](SceneBuild& b) { b.root("NextRoot"); });
    SceneObject& button = SceneObject::create("Button");
    Ref<SceneObject> buttonRef = &button;
    button.addComponent<OpenSceneManager>().OpenScene("Next");
    EXPECT_TRUE(buttonRef);  // the click's own scene lives to the end of its frame
    step();
    EXPECT_FALSE(buttonRef);
    EXPECT_NE(SceneObject::find("NextRoot"), nullptr);
}

struct Trigger : Asset {
    Signal<> raised;
    void raise() { raised.invoke(); }
};

TEST_F(VisualUtilitiesTest, MonitorEventRaiseBridgesSharedEventsByIndex) {
    Trigger win, lose, tick;
    SceneObject& o = SceneObject::create("Monitor", false);
    auto& monitor = o.addComponent<MonitorEventRaise<Trigger>>();
    monitor.eventMonitor = {&win, nullptr, &lose, &tick};
    monitor.OnEventRaise.resize(3);  // shorter: tick has no wired event
    std::vector<std::string> heard;
    monitor.OnEventRaise[0].add([&] { heard.push_back("win"); });
    monitor.OnEventRaise[2].add([&] { heard.push_back("lose"); });

    o.setActive(true);
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(win.raised.count(), 1u);
    EXPECT_EQ(lose.raised.count(), 1u);
    EXPECT_EQ(tick.raised.count(), 1u);
    EXPECT_EQ(monitor.actions.size(), 4u);  // the empty entry keeps its place

    lose.raise();
    win.raise();
    tick.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"lose", "win"}));

    // The list changing while enabled still unsubscribes from the events subscribed to.
    monitor.eventMonitor.clear();
    o.setActive(false);
    EXPECT_EQ(win.raised.count(), 0u);
    EXPECT_EQ(lose.raised.count(), 0u);
    EXPECT_TRUE(monitor.actions.empty());
    o.setActive(true);  // nothing to monitor
    o.setActive(false);
    win.raise();
    EXPECT_EQ(heard.size(), 2u);
}

// Stands in for an interface particle system and its renderer.
class FakeParticles : public Component, public IHomingParticleSystem, public IUIParticleScale {
public:
    std::vector<HomingParticle> live;
    float speedFactor = 1.0f;
    float scaleFactor = 1.0f;
    int reads = 0;
    int getParticles(std::vector<HomingParticle>& out) override {
        ++reads;
        if (out.size() < live.size()) out.resize(live.size());
        std::copy(live.begin(), live.end(), out.begin());
        return static_cast<int>(live.size());
    }
    void setParticles(const std::vector<HomingParticle>& in, int count) override {
        for (int i = 0; i < count; ++i) live[static_cast<size_t>(i)] = in[static_cast<size_t>(i)];
    }
    float simulationSpeed() const override { return speedFactor; }
    float scale() const override { return scaleFactor; }
};

class ParticleHomingTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& o = SceneObject::create("Coins");
        particles = &o.addComponent<FakeParticles>();
        homing = &o.addComponent<ParticleHoming>();
        goal = &SceneObject::create("Wallet");
        goal->transform().position({10, 0, 0});
    }
    HomingParticle particle(Vector3 position, Vector3 velocity) {
        HomingParticle p;
        p.position = position;
        p.velocity = velocity;
        p.remainingLifetime = 1.0f;
        p.startLifetime = 2.0f;
        return p;
    }
    FakeParticles* particles = nullptr;
    ParticleHoming* homing = nullptr;
    SceneObject* goal = nullptr;
};

TEST_F(ParticleHomingTest, TurnsAtMostTheSpeedPerSecondOfRealTimeAndKeepsTheSpeed) {
    particles->live = {particle({0, 0, 0}, {0, 5, 0}), particle({0, 0, 0}, {3, 0, 0})};
    homing->target = &goal->transform();
    Time::timeScale(0.0f);  // real time, also while paused
    step(0.1f);
    const Vector3 turned = particles->live[0].velocity;
    EXPECT_NEAR(Vector3::angle({0, 5, 0}, turned), 20.0f, 0.01f);
    EXPECT_NEAR(turned.magnitude(), 5.0f, 1e-4f);
    EXPECT_GT(turned.x, 0.0f);
    EXPECT_EQ(particles->live[1].velocity, Vector3(3, 0, 0));  // already flying at it

    // Half speed at this point of the particle's life.
    homing->rotateSpeedChangeOverLifeTime = AnimationCurve::constant(0, 1, 0.5f);
    const Vector3 before = particles->live[0].velocity;
    step(0.1f);
    EXPECT_NEAR(Vector3::angle(before, particles->live[0].velocity), 10.0f, 0.01f);
}

TEST_F(ParticleHomingTest, NothingWithoutATargetOrWithBrokenInputs) {
    particles->live = {particle({0, 0, 0}, {0, 5, 0})};
    step();
    EXPECT_EQ(particles->reads, 0);

    homing->target = &goal->transform();
    particles->scaleFactor = 0.0f;
    step();
    EXPECT_EQ(particles->live[0].velocity, Vector3(0, 5, 0));

    particles->scaleFactor = 1.0f;
    particles->live[0].startLifetime = 0.0f;
    step();
    EXPECT_EQ(particles->live[0].velocity, Vector3(0, 5, 0));
}

TEST_F(ParticleHomingTest, ArrivingParticlesEndAndAreAnnounced) {
    homing->target = &goal->transform();
    homing->killOnReachTarget = true;
    homing->rotateAlongVelocity = true;
    homing->offsetRotation = 15.0f;
    particles->live = {particle({9.5f, 0, 0}, {10, 0, 0}), particle({0, 0, 0}, {10, 0, 0}),
                       particle({10, 0.1f, 0}, {0, 10, 0})};
    int arrivals = 0;
    homing->onReachTargetEvent.add([&] { ++arrivals; });
    step(0.1f);  // reach: 10 × 0.1 = 1 unit
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(particles->live[0].remainingLifetime, 0.0f);
    EXPECT_EQ(particles->live[1].remainingLifetime, 1.0f);
    EXPECT_EQ(particles->live[2].remainingLifetime, 0.0f);
    const Vector3 v = particles->live[1].velocity;
    EXPECT_FLOAT_EQ(particles->live[1].rotation, VectorExtension::Angle({v.x, v.y}) + 15.0f);
}

}  // namespace
