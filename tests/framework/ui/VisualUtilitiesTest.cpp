/*
 * Runs visual helper components in a small world and checks what they leave behind: global shader
 * values, tweened members, material offsets, loaded scenes, event subscriptions and particle
 * velocities. Most tests build objects, set public fields and step frames, since the components do
 * their work in the frame update; the tweens are instead sampled directly at a chosen progress.
 * Several tests also destroy, disable or copy the objects involved, to pin down what happens to
 * the references between them. The particle tests have their own fixture, which places particles
 * exactly before homing is given a target.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Signal.h"
#include "engine/data/MemberBinding.h"
#include "engine/math/Vector4.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/state/SharedEvent.h"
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

// The component pushes its fields to global shader properties, so the test reads them back by
// property id after a frame.
TEST_F(VisualUtilitiesTest, LightingMasterSetsTheGlobalLightingEveryFrame) {
    SceneObject& o = SceneObject::create("Light");
    o.transform().eulerAngles({50, 30, 0});
    auto& light = o.addComponent<LightingMaster>();
    light.lightColor = Color::yellow();
    light.groundColor = {0.2f, 0.4f, 0.6f, 1.0f};
    light.shadowColor = {0.5f, 0.5f, 0.5f, 0.5f};
    light.shadowStrength = 0.3f;
    step();
    // The shader gets the direction towards the light, the reverse of the way the object faces.
    // The fourth component is 0, which marks a direction rather than a point.
    const Vector3 toLight = -o.transform().forward();
    EXPECT_EQ(Shader::getGlobalVector(Shader::propertyToId("_DirectionLighting")),
              Vector4(toLight.x, toLight.y, toLight.z, 0.0f));
    EXPECT_EQ(Shader::getGlobalColor(Shader::propertyToId("_ColorLighting")), Color::yellow());
    EXPECT_EQ(Shader::getGlobalColor(Shader::propertyToId("_ColorGround")), Color(0.2f, 0.4f, 0.6f, 1.0f));
    // The shadow colour is tinted by the ground colour channel by channel: 0.5 × 0.2 = 0.1, 0.5 ×
    // 0.4 = 0.2 and 0.5 × 0.6 = 0.3. With a ground alpha of 1 the shadow's alpha stays 0.5.
    EXPECT_EQ(Shader::getGlobalColor(Shader::propertyToId("_ShadowColor")), Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(Shader::getGlobalFloat(Shader::propertyToId("_ShadowStrength")), 0.3f);

    // A field changed after the first frame must reach the shader on the next one, without any
    // call to apply it.
    light.shadowStrength = 0.9f;
    step();
    EXPECT_EQ(Shader::getGlobalFloat(Shader::propertyToId("_ShadowStrength")), 0.9f);
}

// One sampled value goes to the main binding and to each extra binding that can take it. A binding
// that cannot is skipped without stopping the ones after it.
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
    // The binding already points at this object when it is destroyed. The step lets the
    // destruction finish before the first sample.
    Object::destroy(&gone);
    step();

    // Halfway from zero to (2, 4, 6) on a linear ease is (1, 2, 3).
    player.sample(0.5f);
    EXPECT_EQ(main.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(extra.transform().localScale(), Vector3(1, 2, 3));
    // The current value is read back through the main binding, not from the extra ones.
    EXPECT_EQ(tween.currentValue(), Vector3(1, 2, 3));
    EXPECT_EQ(tween.Interpolate(1.5f), Vector3(3, 6, 9));  // unclamped

    Object::destroy(&main);
    step();
    // With the main target gone there is nothing to read, so the result is zero rather than the
    // last value written.
    EXPECT_EQ(tween.currentValue(), Vector3::zero());
    // Losing the main target does not stop the extra bindings: the one still alive receives the
    // full destination.
    player.sample(1.0f);
    EXPECT_EQ(extra.transform().localScale(), Vector3(2, 4, 6));
}

// A binding whose target lies inside the copied hierarchy must point at the matching object in the
// copy. Otherwise playing the copy would move the original's badge.
TEST_F(VisualUtilitiesTest, ReflectionTweensAreCopiedWithTheirBindingsIntoTheCopy) {
    SceneObject& host = SceneObject::create("Host");
    SceneObject& badge = SceneObject::create("Badge", host.transform());
    auto& tween = host.addComponent<TweenPlayer>().addAnimation<Vector3ReflectionTween>();
    tween.destination = {0, 8, 0};
    tween.ease = Ease::Linear;
    tween.valueVector3 = MemberBinding(&badge.transform(), "localPosition");
    tween.toggle = {true, false, true};

    SceneObject& copy = instantiate(host);
    // Animations are held by base pointer, so the cast also proves that the copy kept the concrete
    // tween type.
    auto* copied = dynamic_cast<Vector3ReflectionTween*>(copy.getComponent<TweenPlayer>()->animations.at(0).get());
    ASSERT_NE(copied, nullptr);
    Transform* copiedBadge = copy.transform().find("Badge");
    EXPECT_EQ(copied->valueVector3.target.get(), copiedBadge);
    EXPECT_EQ(copied->valueVector3.member, "localPosition");
    EXPECT_EQ(copied->toggle, (std::array<bool, 3>{true, false, true}));
    // Half of 8 is 4, and only the copy is sampled, so the original badge has to stay at zero.
    copy.getComponent<TweenPlayer>()->sample(0.5f);
    EXPECT_EQ(copiedBadge->localPosition(), Vector3(0, 4, 0));
    EXPECT_EQ(badge.transform().localPosition(), Vector3::zero());
}

// In relative mode the interpolated colour is added to the colour the target had at the start,
// instead of replacing it.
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
    // The start colour plus the full destination: 0.25 + 0.5 = 0.75 for red, and 0.5 + 0.5 = 1 for
    // alpha. Green and blue gain nothing.
    EXPECT_EQ(target.color, Color(0.75f, 0.25f, 0.25f, 1.0f));
    // The sum is not clamped: the two opaque alphas add up to 2.
    EXPECT_EQ(tween.Addictive(Color::red(), Color::blue()), Color(1, 0, 1, 2));

    tween.valueColor = MemberBinding();
    EXPECT_EQ(tween.currentValue(), Color::clear());
    // Sampling with an empty binding has to return normally. There is no value to check
    // afterwards.
    player.sample(0.0f);
}

TEST_F(VisualUtilitiesTest, UVScrollMovesItsOwnMaterialCopyOnGameTime) {
    Material shared("Water");
    SceneObject& o = SceneObject::create("River");
    auto& renderer = o.addComponent<MeshRenderer>();
    // The same material sits in both slots, so a write to the shared asset instead of the
    // renderer's copy would show in its offset.
    renderer.sharedMaterials({&shared, &shared});
    auto& scroll = o.addComponent<UVscroll>();
    scroll.materialId = 1;
    scroll.scrollSpeedY = -1.0f;
    // Five frames of 0.1 real seconds at double scale make 1.0 second of game time, which tells
    // the scaled clock from the unscaled one.
    Time::timeScale(2.0f);
    stepFrames(5, 0.1f);
    Material* copy = renderer.materials()[1];
    const float t = static_cast<float>(Time::time());
    EXPECT_NEAR(t, 1.0f, 1e-5f);
    // The horizontal speed is left at its default, and the expected offset uses 0.5 for it. The
    // vertical speed of -1 gives the negative of the time.
    EXPECT_EQ(copy->mainTextureOffset(), Vector2(t * 0.5f, -t));
    EXPECT_EQ(shared.mainTextureOffset(), Vector2(0, 0));
    // Asking again returns the same copy, so the pointer taken above stays the one being scrolled.
    EXPECT_EQ(renderer.materials()[1], copy);

    scroll.materialId = 7;  // the copy once found is kept
    step(0.1f);
    EXPECT_GT(copy->mainTextureOffset().x, t * 0.5f);

    SceneObject& bare = SceneObject::create("Bare");
    // Index 3 lies past the end of this renderer's materials, and the frame must still complete.
    bare.addComponent<UVscroll>().materialId = 3;
    bare.addComponent<MeshRenderer>();
    step();
}

TEST_F(VisualUtilitiesTest, OpenSceneLoadsTheSceneAsTheOnlyOne) {
    // The scene exists only as this builder, registered under the name that OpenScene is given.
    SceneManager::current().addBuilder("Next", [](SceneBuild& b) { b.root("NextRoot"); });
    SceneObject& button = SceneObject::create("Button");
    // The reference turns false once its object is destroyed, so it can be tested where a plain
    // C++ reference could not be.
    Ref<SceneObject> buttonRef = &button;
    button.addComponent<OpenSceneManager>().OpenScene("Next");
    EXPECT_TRUE(buttonRef);  // the click's own scene lives to the end of its frame
    step();
    EXPECT_FALSE(buttonRef);
    EXPECT_NE(SceneObject::find("NextRoot"), nullptr);
}

// Entry i of eventMonitor drives entry i of OnEventRaise. A null event or a missing callback entry
// must therefore not shift the others.
TEST_F(VisualUtilitiesTest, MonitorEventRaiseBridgesSharedEventsByIndex) {
    SharedEvent<> win, lose, tick;
    // Created inactive so that both lists are filled before the first enable, which is when the
    // component subscribes.
    SceneObject& o = SceneObject::create("Monitor", false);
    auto& monitor = o.addComponent<MonitorEventRaise>();
    monitor.eventMonitor = {&win, nullptr, &lose, &tick};
    monitor.OnEventRaise.resize(3);  // shorter: tick has no wired event
    std::vector<std::string> heard;
    monitor.OnEventRaise[0].add([&] { heard.push_back("win"); });
    monitor.OnEventRaise[2].add([&] { heard.push_back("lose"); });

    // The off and on again in between would leave two listeners on each event if disabling did not
    // unsubscribe.
    o.setActive(true);
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(win.raised.count(), 1u);
    EXPECT_EQ(lose.raised.count(), 1u);
    EXPECT_EQ(tick.raised.count(), 1u);
    EXPECT_EQ(monitor.actions.size(), 4u);  // the empty entry keeps its place

    // Raised in a different order from the list, so the result shows that each event reaches its
    // own callback. The tick has a listener but no callback entry and adds nothing.
    lose.raise();
    win.raise();
    tick.raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"lose", "win"}));

    // The list changing while enabled still unsubscribes from the events subscribed to.
    monitor.eventMonitor.clear();
    o.setActive(false);
    EXPECT_EQ(win.raised.count(), 0u);
    EXPECT_EQ(lose.raised.count(), 0u);
    // The stored actions go with the subscriptions, so a later enable starts from the current
    // list.
    EXPECT_TRUE(monitor.actions.empty());
    o.setActive(true);  // nothing to monitor
    o.setActive(false);
    win.raise();
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(VisualUtilitiesTest, MonitorEventRaiseNamesItsSharedEventsInContent) {
    // The watcher refers to the events by name, and null is a legal entry that holds an index
    // open.
    AssetDatabase::current().loadText(R"([
        {"$type": "SharedEvent", "$name": "Won"},
        {"$type": "SharedEvent", "$name": "Lost"},
        {"$type": "ObjectTemplate", "$name": "ResultWatcher", "root": {"components": [
            {"$type": "MonitorEventRaise", "eventMonitor": ["Won", null, "Lost"]}]}}
    ])", "content/watcher.json");
    auto* won = AssetDatabase::current().find<SharedEvent<>>("Won");
    auto* lost = AssetDatabase::current().find<SharedEvent<>>("Lost");
    SceneObject& first = AssetDatabase::current().find<ObjectTemplate>("ResultWatcher")->instantiate();
    auto* monitor = first.getComponent<MonitorEventRaise>();
    ASSERT_EQ(monitor->eventMonitor.size(), 3u);
    EXPECT_EQ(monitor->eventMonitor[0].get(), won);
    EXPECT_EQ(monitor->eventMonitor[1].get(), nullptr);
    // Instantiating the template already enabled the monitor, so it is subscribed without a
    // further step.
    EXPECT_EQ(won->listenerCount(), 1u);

    // A copy watches the same events, subscribed on its own enable; the scene wires its callbacks.
    SceneObject& second = instantiate(first);
    auto* copy = second.getComponent<MonitorEventRaise>();
    EXPECT_EQ(copy->eventMonitor[2].get(), lost);
    // One listener from the first watcher and one from its copy, both on the same shared asset.
    EXPECT_EQ(lost->listenerCount(), 2u);
    int heard = 0;
    copy->OnEventRaise.resize(3);
    copy->OnEventRaise[2].add([&] { ++heard; });
    // The first watcher also receives this, but its callback list was never sized, so only the
    // copy's callback counts.
    lost->raise();
    EXPECT_EQ(heard, 1);
}

// Stands in for the interface particle renderer's scale.
class UIParticleScale : public Component, public IUIParticleScale {
public:
    float factor = 1.0f;
    float scale() const override { return factor; }
};

class ParticleHomingTest : public testing_support::WorldTest {
protected:
    // Automatic play and emission are off, so the particles in the system are those a test asks
    // for. Homing starts without a target, which keeps it idle while they are being placed.
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& o = SceneObject::create("Coins");
        system = &o.addComponent<ParticleSystem>();
        system->main.playOnAwake = false;
        system->emission.enabled = false;
        events = &o.addComponent<ParticleEventDispatcher>();
        uiScale = &o.addComponent<UIParticleScale>();
        homing = &o.addComponent<ParticleHoming>();
        goal = &SceneObject::create("Wallet");
        goal->transform().position({10, 0, 0});
    }
    // Remaining life 1 of 2 puts every particle at the middle of its life, where a curve over
    // lifetime is read at 0.5.
    static Particle particle(Vector3 position, Vector3 velocity) {
        Particle p;
        p.position = position;
        p.velocity = velocity;
        p.remainingLifetime = 1.0f;
        p.startLifetime = 2.0f;
        return p;
    }
    // Has the emitter give birth to these particles (one frame), then writes them in.
    void spawn(const std::vector<Particle>& wanted) {
        // Emitted particles appear only in the next frame, hence the step before the count is
        // checked. The wanted values are written after it, so that frame cannot move or age them.
        // A failed count leaves only this helper, not the calling test.
        system->emit(static_cast<int>(wanted.size()));
        step();
        ASSERT_EQ(system->particleCount(), static_cast<int>(wanted.size()));
        for (size_t i = 0; i < wanted.size(); ++i) system->setParticle(static_cast<int>(i), wanted[i]);
    }
    const Particle& at(int index) const { return system->particle(index); }
    ParticleSystem* system = nullptr;
    ParticleEventDispatcher* events = nullptr;
    UIParticleScale* uiScale = nullptr;
    ParticleHoming* homing = nullptr;
    SceneObject* goal = nullptr;
};

// The first particle flies at right angles to the goal and the second straight at it, so one has
// to be turned and the other left alone.
TEST_F(ParticleHomingTest, TurnsAtMostTheSpeedPerSecondOfRealTimeAndKeepsTheSpeed) {
    spawn({particle({0, 0, 0}, {0, 5, 0}), particle({0, 0, 0}, {3, 0, 0})});
    homing->target = &goal->transform();
    Time::timeScale(0.0f);  // real time, also while paused
    step(0.1f);
    const Vector3 turned = at(0).velocity;
    // The full turn would be 90 degrees. The default turning speed allows 20 in 0.1 seconds, which
    // is 200 degrees per second.
    EXPECT_NEAR(Vector3::angle({0, 5, 0}, turned), 20.0f, 0.01f);
    EXPECT_NEAR(turned.magnitude(), 5.0f, 1e-4f);
    EXPECT_GT(turned.x, 0.0f);
    EXPECT_EQ(at(1).velocity, Vector3(3, 0, 0));  // already flying at it
    // The test never assigns this field; homing found the system on its own object.
    EXPECT_EQ(homing->particleSystem.get(), system);

    // Half speed at this point of the particle's life.
    homing->rotateSpeedChangeOverLifeTime = AnimationCurve::constant(0, 1, 0.5f);
    // The curve multiplies the turning speed, so the same 0.1 seconds now allow 200 × 0.5 × 0.1 =
    // 10 degrees.
    const Vector3 before = at(0).velocity;
    step(0.1f);
    EXPECT_NEAR(Vector3::angle(before, at(0).velocity), 10.0f, 0.01f);
}

TEST_F(ParticleHomingTest, NothingWithoutATargetOrWithBrokenInputs) {
    spawn({particle({0, 0, 0}, {0, 5, 0})});
    step();
    EXPECT_TRUE(homing->particles.empty());  // not even read

    homing->target = &goal->transform();
    // A scale of zero gives no usable distance or direction, so the particle must keep its
    // velocity.
    uiScale->factor = 0.0f;
    step();
    EXPECT_EQ(at(0).velocity, Vector3(0, 5, 0));

    uiScale->factor = 1.0f;
    Particle still = at(0);
    // The elapsed share of life is a division by the start lifetime. Zero must leave the velocity
    // unchanged rather than fill it with invalid numbers.
    still.startLifetime = 0.0f;
    system->setParticle(0, still);
    step();
    EXPECT_EQ(at(0).velocity, Vector3(0, 5, 0));
}

TEST_F(ParticleHomingTest, ArrivingParticlesEndInTheSameFrameAndAreAnnounced) {
    // The first particle is 0.5 from the goal and the third 0.1, both within one frame's travel.
    // The third is flying past rather than at it, so distance decides, not heading. The second is
    // 10 away and survives.
    spawn({particle({9.5f, 0, 0}, {10, 0, 0}), particle({0, 0, 0}, {10, 0, 0}), particle({10, 0.1f, 0}, {0, 10, 0})});
    homing->target = &goal->transform();
    homing->killOnReachTarget = true;
    homing->rotateAlongVelocity = true;
    homing->offsetRotation = 15.0f;
    std::vector<std::string> heard;
    homing->onReachTargetEvent.add([&] { heard.push_back("arrived"); });
    events->deathEvent.add([&](const ParticleEventInfo&) { heard.push_back("died"); });
    step(0.1f);  // reach: 10 × 0.1 = 1 unit
    // Both arrivals are announced before either death, because homing ends the particles' lives
    // and the system reports the deaths later in the same frame.
    EXPECT_EQ(heard, (std::vector<std::string>{"arrived", "arrived", "died", "died"}));
    ASSERT_EQ(system->particleCount(), 1);
    // The survivor has moved to index 0 and aged by the normal 0.1 seconds.
    EXPECT_NEAR(at(0).remainingLifetime, 0.9f, 1e-5f);
    const Vector3 v = at(0).velocity;
    EXPECT_FLOAT_EQ(at(0).rotation, VectorExtension::Angle({v.x, v.y}) + 15.0f);

    // The emitter's simulation speed widens the reach.
    system->main.simulationSpeed = 100.0f;
    heard.clear();
    // The reach is now 10 × 0.1 × 100 = 100 units, far more than the roughly 10 that remain.
    step(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"arrived", "died"}));
}

}  // namespace
