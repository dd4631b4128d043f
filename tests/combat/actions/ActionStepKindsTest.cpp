// The action step kinds: ability steps, animator steps, the camera shake, named objects,
// events, sounds and pooled particle effects.

#include <gtest/gtest.h>

#include "combat/abilities/AbilityModuleTest.h"
#include "combat/actions/ActiveObject.h"
#include "combat/actions/InstantiateParticlePool.h"
#include "combat/actions/NamedGameEvent.h"
#include "combat/actions/PlayAudioAction.h"
#include "combat/actions/RPGOwnerAnimationBool.h"
#include "combat/actions/RPGOwnerAnimationPlay.h"
#include "combat/actions/RaiseGameEvent.h"
#include "combat/actions/ShakeCameraAction.h"
#include "combat/actions/StopAbility.h"
#include "combat/actions/TriggerAbility.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/RPGUltis.h"
#include "engine/scene/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EventBus.h"
#include "engine/particles/ParticleSystem.h"

namespace ability_test {
namespace {

using RPG::Scripts::Core::RPGUltis;

// Plays action steps on a combat node and checks what they do to abilities, animators, objects,
// sounds and particles. The helper play hands the steps to the toolbox, which puts clones of them
// on a new player, so a step's fields must be set first and have to survive the cloning. The node
// hangs under a weapon root owned by a spawned fighter, and through that chain a step reaches the
// root's abilities or the owner's animator. Effects that exist only as bus events are collected by
// listeners, which must be alive before the play.
template <class E>
struct Heard : engine::IBusListener<E> {
    std::vector<E> events;
    // The bus is given this object's address, so a listener must stay where it was built; a copy
    // would unsubscribe without ever having subscribed.
    Heard() { engine::EventBus::Subscribe<E>(this); }
    ~Heard() override { engine::EventBus::Unsubscribe<E>(this); }
    void OnBusEvent(const E& e) override { events.push_back(e); }
};

class ActionStepKindsTest : public AbilityModuleTest {
protected:
    void SetUp() override {
        AbilityModuleTest::SetUp();
        // The model is added to the kind before the spawn, because the animator test needs a
        // fighter that was built with it.
        withModel(*goblin);
        shot = &ability("Shot");
        owner = &spawn(*goblin);
        root = &engine::SceneObject::create("Weapon").addComponent<CombatRoot>();
        // The root gets its owner before the node is tied to it, so the node can lead a step to
        // the fighter.
        root->Initialization(owner);
        node = &engine::SceneObject::create("Node", root->transform()).addComponent<CombatNode>();
        node->Init(root, root);
    }
    // Builds an ability directly under a parent, without the fighter's module, so that a test can
    // choose both its place and its key.
    AbilityController& abilityUnder(engine::Transform& parent, const std::string& key) {
        engine::SceneObject& object = engine::SceneObject::create("Ability", parent);
        AbilityController& a = *shot->abilityType->Init(object);
        // The ability's own combat root is there and owned before the controller is initialised on
        // the same object.
        object.addComponent<CombatRoot>().Initialization(owner);
        a.Initialization(shot);
        // Set last, so that nothing in the initialisation can replace the key the test asked for.
        a.Key = key;
        return a;
    }
    // Plays clones of the steps on a player of the node.
    engine::FeedbackPlayer& play(GameActionList steps, const engine::Vector3& at = {}) {
        engine::FeedbackPlayer& player = *RPGUltis::GenerateFeedbackPlayer(node, steps);
        // The intensity is 0.5 and not 1, so a step that scales by it gives a visibly different
        // result; the shake test relies on this.
        player.playFeedbacks(at, 0.5f);
        return player;
    }

    AbilityItem* shot = nullptr;
    Character* owner = nullptr;
    CombatRoot* root = nullptr;
    CombatNode* node = nullptr;
};

TEST_F(ActionStepKindsTest, TriggerFindsAbilitiesByTheIdBeforeTheDashOfTheirKey) {
    AbilityController& a1 = abilityUnder(root->transform(), "A-1234");
    AbilityController& a2 = abilityUnder(root->transform(), "A-77");
    AbilityController& ab = abilityUnder(root->transform(), "AB-1");
    AbilityController& none = abilityUnder(root->transform(), "");
    struct Case {
        std::string id;
        bool all;
        TriggerAbilityMode mode;
        std::vector<int> expected;  // triggers of a1, a2, ab, none after the play
    };
    // The abilities are shared by the cases, so the numbers are running totals. "A" matches the
    // two A keys but not "AB-1", since the whole part before the dash is compared. The second case
    // adds nothing because the player has no target. An empty id finds just the ability with the
    // empty key, and triggerAll reaches all four in spite of the unknown id.
    const Case cases[] = {{"A", false, TriggerAbilityMode::Normal, {1, 1, 0, 0}},
                          {"A", false, TriggerAbilityMode::Target, {1, 1, 0, 0}},
                          {"", false, TriggerAbilityMode::Normal, {1, 1, 0, 1}},
                          {"X", true, TriggerAbilityMode::Position, {2, 2, 1, 2}}};
    for (const Case& c : cases) {
        auto step = std::make_shared<TriggerAbility>();
        step->abilityID.id = c.id;
        step->triggerAll = c.all;
        step->abilityContainer = AbilityContainer::ROOT;
        step->triggerMode = c.mode;
        // The position matters to the last case alone, whose Position mode hands it to the
        // abilities as their target point.
        play({step}, {1, 2, 3});
        const std::vector<int> got{kindOf(&a1)->triggers, kindOf(&a2)->triggers, kindOf(&ab)->triggers,
                                   kindOf(&none)->triggers};
        EXPECT_EQ(got, c.expected) << c.id;
    }
    EXPECT_EQ(a1.TargetPoint(), engine::Vector3(1, 2, 3));
}

TEST_F(ActionStepKindsTest, StopOnTheCallerSearchesTheRootAndItsAllFlagReachesTheClone) {
    AbilityController& a = abilityUnder(root->transform(), "A-1");
    AbilityController& b = abilityUnder(root->transform(), "B-1");
    // Both are triggered first, as an idle ability would already be in None and the checks after
    // the stop would prove nothing.
    a.TriggerAbility();
    b.TriggerAbility();
    ASSERT_EQ(kindOf(&a)->State()->CurrentState, StateAbility::Preparing);
    auto step = std::make_shared<StopAbility>();
    // No container is chosen, and the abilities lie beside the node, not below it, so the search
    // has to begin at the root. If cloning lost this flag, the step would go by its id, which is
    // not set to A or B.
    step->stopAll = true;
    play({step});
    EXPECT_EQ(kindOf(&a)->State()->CurrentState, StateAbility::None);
    EXPECT_EQ(kindOf(&b)->State()->CurrentState, StateAbility::None);
}

TEST_F(ActionStepKindsTest, TheOwnersAnimatorBoolIsSetAndRevertedOnlyWhenAsked) {
    // True comes first because its stop puts Walking back to false, which gives the second round
    // the same start.
    for (bool revert : {true, false}) {
        auto step = std::make_shared<RPGOwnerAnimationBool>();
        step->boolName = "Walking";
        step->value = true;
        step->revertValueOnStop = revert;
        engine::FeedbackPlayer& player = play({step});
        EXPECT_TRUE(animatorOf(*owner)->getBool("Walking"));
        player.stopFeedbacks();
        EXPECT_EQ(animatorOf(*owner)->getBool("Walking"), !revert);
    }
    auto missing = std::make_shared<RPGOwnerAnimationBool>();
    missing->boolName = "Flying";
    missing->value = true;
    // A name the animator doesn't know must neither fail nor add the parameter.
    play({missing});
    EXPECT_FALSE(animatorOf(*owner)->hasParameter("Flying"));
    // An empty list of states plays nothing.
    play({std::make_shared<RPGOwnerAnimationPlay>()});
}

TEST_F(ActionStepKindsTest, APlayedShakeIgnoresThePlayIntensityAndItsStopIsRaisedToo) {
    Heard<engine::CameraShakeRequest> shakes;
    Heard<engine::CameraShakeStopRequest> stops;
    auto step = std::make_shared<ShakeCameraAction>();
    // This timing sits on the prototype and is dropped by the clone, which is why the request asks
    // for scaled time further down.
    step->Timing = engine::FeedbackTiming{false, engine::FeedbackTimeScale::Unscaled, 0};
    step->RepeatUntilStopped = true;
    engine::FeedbackPlayer& player = play({step});
    ASSERT_EQ(shakes.events.size(), 1u);
    // The amplitude is the step's own 0.2; scaled by the play's 0.5 it would be 0.1.
    EXPECT_FLOAT_EQ(shakes.events[0].amplitude, 0.2f);
    EXPECT_FLOAT_EQ(shakes.events[0].frequency, 40.0f);
    EXPECT_TRUE(shakes.events[0].infinite);
    EXPECT_FALSE(shakes.events[0].useUnscaledTime);
    player.stopFeedbacks();
    // A shake that repeats until stopped has no end of its own, so stopping the player must send a
    // request as well.
    EXPECT_EQ(stops.events.size(), 1u);
}

TEST_F(ActionStepKindsTest, NamedObjectsEventsAndSounds) {
    engine::SceneObject& deep = engine::SceneObject::create("Deep", node->transform());
    // Glow starts inactive and lies two levels below the node, so the search by name must go past
    // direct children and include inactive objects.
    engine::SceneObject& glow = engine::SceneObject::create("Glow", deep.transform(), false);
    auto active = std::make_shared<ActiveObject>();
    active->nameObject = "Glow";
    engine::FeedbackPlayer& player = play({active});
    EXPECT_TRUE(glow.activeSelf());
    // Stopping the player undoes the step and switches the object off again.
    player.stopFeedbacks();
    EXPECT_FALSE(glow.activeSelf());

    Heard<NamedGameEvent> heard;
    auto raise = std::make_shared<RaiseGameEvent>();
    raise->gameEvent = "Boom";
    play({raise});
    ASSERT_EQ(heard.events.size(), 1u);
    EXPECT_EQ(heard.events[0].EventName, "Boom");
    EXPECT_EQ(heard.events[0].IntParameter, 0);

    auto& clip = assets().create<engine::AudioClip>("Hit");
    // Has no clip. It comes first in the list, so it must play nothing and still let the next step
    // run.
    auto silent = std::make_shared<PlayAudioAction>();
    auto sound = std::make_shared<PlayAudioAction>();
    sound->soundAsset = {&clip};
    // Sends the sound to a source on the root, so that is where the clip is looked for, not on the
    // node.
    sound->rootAudioSource = true;
    play({silent, sound});
    auto* source = root->sceneObject().getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip(), &clip);
}

TEST_F(ActionStepKindsTest, PooledParticlesAreParentedByTheirSpaceAndRestartFromTheTemplate) {
    engine::SceneObject& effect = engine::SceneObject::create("Spark", false);
    auto& system = effect.addComponent<engine::ParticleSystem>();
    system.main.startSpeed = engine::MinMaxCurve(3.0f);
    system.main.startColor.color = engine::Color(1, 0, 0, 1);
    // The capture keeps the speed of 3 and the red colour; the spawns below are measured against
    // these two values.
    auto& prefab = assets().add(engine::ObjectTemplate::capture(effect, "SparkTemplate"));

    auto local = std::make_shared<InstantiateParticlePool>();
    local->particleTemplate.value = &prefab;
    local->parentSpace = CombatSpace::LOCAL;
    local->speed = 2;
    // With LOCAL space the effect ends up below the player's own object, so it is searched for
    // there, and it stands at the play position.
    engine::FeedbackPlayer& player = play({local}, {4, 0, 2});
    auto spawned = player.sceneObject().getComponentsInChildren<engine::ParticleSystem>();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->transform().position(), engine::Vector3(4, 0, 2));
    // The template's 3 times the step's speed of 2 gives 6. The curve's upper constant has to be
    // scaled along with it.
    EXPECT_FLOAT_EQ(spawned[0]->main.startSpeed.constant, 6.0f);
    EXPECT_FLOAT_EQ(spawned[0]->main.startSpeed.constantMax, 6.0f);
    EXPECT_TRUE(spawned[0]->isPlaying());
    // Whatever an earlier spawn left on it, the start colour comes from the template again.
    spawned[0]->main.startColor.color = engine::Color(0, 0, 1, 1);
    spawned[0]->sceneObject().transform().setParent(nullptr);

    auto onOwner = std::make_shared<InstantiateParticlePool>();
    onOwner->particleTemplate.value = &prefab;
    onOwner->parentSpace = CombatSpace::OWNER;
    play({onOwner});
    auto underOwner = owner->sceneObject().getComponentsInChildren<engine::ParticleSystem>();
    ASSERT_EQ(underOwner.size(), 1u);
    EXPECT_EQ(underOwner[0]->main.startColor.color, engine::Color(1, 0, 0, 1));
    // This step sets no speed and gets 3 again, so the doubling for the first spawn was not
    // written back to the template.
    EXPECT_FLOAT_EQ(underOwner[0]->main.startSpeed.constant, 3.0f);

    auto empty = std::make_shared<InstantiateParticlePool>();
    play({empty});  // no template: nothing spawns
}

}  // namespace
}  // namespace ability_test
