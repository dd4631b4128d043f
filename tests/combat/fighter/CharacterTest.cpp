// The fighter: death, put-away and the free list, revive, modules, states, overlays, facing
// and planned hits.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "combat/fighter/AnimatorMachine.h"
#include "combat/fighter/FighterTest.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/fsm/DecisionBrain.h"
#include "engine/feedback/FeedbackStep.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/PoolExtension.h"

namespace fighter_test {
namespace {

// A module that writes down what the fighter tells it.
class Probe : public CharacterAbility {
public:
    // While this is null the probe stays silent, so it may be added to a fighter before a test
    // hands it a journal.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void note(const std::string& what) {
        if (journal) journal->push_back(name + ":" + what);
    }
    void Initialization() override {
        // The owner is read before the base Initialization runs, so "init(owned)" in the journal
        // shows that the fighter had already set itself as owner by the time it initialised the
        // module.
        note(CharacterOnwer ? "init(owned)" : "init");
        CharacterAbility::Initialization();
    }
    // Flip and SelectTarget only write their note and leave the base versions out, unlike
    // Initialization and OnChangeState, which pass the call on.
    void Flip(FacingCharacter) override { note("flip"); }
    void OnChangeState() override {
        note("state");
        CharacterAbility::OnChangeState();
    }
    void SelectTarget(Character*) override { note("target"); }
};

// Counts into integers that belong to the test, since the feedback player owns the step. Both
// pointers are dereferenced without a check, so they must be set before the player plays or stops
// anything.
class CountingStep : public engine::FeedbackStep {
public:
    int* plays = nullptr;
    int* stops = nullptr;
    void CustomPlayFeedback(const engine::Vector3&, float) override { ++*plays; }
    void CustomStopFeedback(const engine::Vector3&, float) override { ++*stops; }
};

using CharacterTest = FighterTest;

// Each case kills a fresh goblin, looks at it straight after OnDeath and again a second later. A
// delay of zero or less puts the fighter away inside OnDeath itself, 0.3 s does so only on a later
// step, and with DestroyOnDeath off nothing happens even though the delay is 0.
TEST_F(CharacterTest, PuttingAwayFollowsTheDelayAndNeverListsAFighterTwice) {
    struct Case {
        bool destroyOnDeath;
        float delay;
        bool offAtOnce;
        bool listedAtOnce;
    };
    for (const Case& k : {Case{false, 0.0f, false, false}, Case{true, 0.0f, true, true}, Case{true, -1.0f, true, true},
                          Case{true, 0.3f, false, false}}) {
        SCOPED_TRACE(testing::Message() << "destroy " << k.destroyOnDeath << " delay " << k.delay);
        Character& c = spawn(*goblin);
        // spawn turns this flag on for the goblins it makes, so the first case has to turn it off
        // explicitly.
        c.DestroyOnDeath = k.destroyOnDeath;
        c.DelayDestroy = k.delay;
        int destroyed = 0;
        c.OnDestroyEvent.add([&] { ++destroyed; });
        c.OnDeath();
        EXPECT_EQ(!c.sceneObject().activeSelf(), k.offAtOnce);
        EXPECT_EQ(c.InFreeList(), k.listedAtOnce);
        c.OnDeath();  // a second death changes nothing
        // One second is well past the longest delay in the table, 0.3 s, so a put-away that is
        // going to happen has happened by the checks below.
        stepSeconds(1.0f);
        const bool putAway = k.destroyOnDeath;
        EXPECT_EQ(!c.sceneObject().activeSelf(), putAway);
        EXPECT_EQ(c.InFreeList(), putAway);
        EXPECT_EQ(destroyed > 0, putAway);
        // The two OnDeath calls above could each have listed the fighter; a size of 2 here would
        // mean the same goblin can be handed out twice.
        EXPECT_LE(c.ParentPool->size(), 1u);
        // Without this the next round's spawn would take this goblin from the list instead of
        // building a new one, with this round's settings and event handler still on it.
        c.ParentPool->clear();
    }
}

TEST_F(CharacterTest, CancellingOrEnablingTakesAListedFighterOffTheList) {
    // The enemy-reborn passive cancels half a second after death, after a short put-away.
    Character& reborn = spawn(*goblin);
    reborn.DelayDestroy = 0.2f;
    // The put-away is due at 0.2 s and the cancel comes at 0.5 s, so CancelDestroy has no pending
    // delay left to stop and must take the fighter off the list itself.
    reborn.OnDeath();
    stepSeconds(0.5f);
    ASSERT_TRUE(reborn.InFreeList());
    reborn.CancelDestroy();
    EXPECT_FALSE(reborn.InFreeList());
    // Building takes a listed fighter first, so getting a different one shows that the cancelled
    // fighter can no longer be handed out while it is in use.
    EXPECT_NE(goblin->BuildCharacter(record("Goblin"), 0, 1), &reborn);

    Character& enabled = spawn(*goblin);
    // A zero delay lists the fighter within OnDeath, so no time needs to pass before the check.
    enabled.DelayDestroy = 0;
    enabled.OnDeath();
    ASSERT_TRUE(enabled.InFreeList());
    enabled.sceneObject().setActive(true);
    // OnRevive is left out on purpose here: enabling alone has to be enough to take the fighter
    // off the list.
    enabled.EnableCharacter();
    EXPECT_FALSE(enabled.InFreeList());
}

TEST_F(CharacterTest, AFighterGoneBeforeItsReturnIsNeverListed) {
    Character& c = spawn(*goblin);
    c.DelayDestroy = 0.05f;
    // The test keeps its own handle on the list, because the fighter that leads to it is destroyed
    // before the list is checked.
    auto list = c.ParentPool;
    c.OnDeath();
    // Just past the 0.05 s delay the fighter is already switched off. Its object is destroyed at
    // this point, and the further 0.3 s gives any late return the time to list a dead fighter.
    stepSeconds(0.06f);
    ASSERT_FALSE(c.sceneObject().activeSelf());
    engine::Object::destroy(&c.sceneObject());
    stepSeconds(0.3f);
    EXPECT_TRUE(list->empty());
}

TEST_F(CharacterTest, StaleFightersOfAnEarlierSceneAreDroppedTogether) {
    std::vector<Character*> dead;
    // All three are spawned before the first one dies. Killing each in turn would let the next
    // spawn reuse it, and the list would never hold three.
    for (int i = 0; i < 3; ++i) dead.push_back(&spawn(*goblin));
    for (Character* c : dead) {
        c->DelayDestroy = 0;
        c->OnDeath();
    }
    auto list = dead.front()->ParentPool;
    ASSERT_EQ(list->size(), 3u);
    // The objects are destroyed directly, which leaves their three entries on the list, as when a
    // scene goes away with its dead fighters still listed.
    for (Character* c : dead) engine::Object::destroy(&c->sceneObject());
    step();

    // A single build has to pass over all three dead entries, return a newly made fighter and
    // leave the list empty, not just drop the first stale entry it meets.
    Character* fresh = goblin->BuildCharacter(record("Goblin"), 0, 1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsInitialized) << "a new fighter was built";
    EXPECT_TRUE(list->empty());
}

TEST_F(CharacterTest, AFighterFromAPoolGoesBackToThatPool) {
    engine::SceneObject& original = engine::SceneObject::create("Pooled", false);
    // The flag is set before the capture, so that the copies spawned from the template carry it.
    original.addComponent<Character>().DestroyOnDeath = true;
    engine::ObjectTemplate& tpl = assets().add(engine::ObjectTemplate::capture(original, "PooledFighter"));
    struct Case {
        float delay;
        bool reviveInBetween;
        bool backInPool;
    };
    // The cases are an immediate return, a return after 0.3 s, and a revive at 0.1 s that must
    // call off the return still pending.
    for (const Case& k : {Case{0, false, true}, Case{0.3f, false, true}, Case{0.3f, true, false}}) {
        SCOPED_TRACE(testing::Message() << "delay " << k.delay << " revive " << k.reviveInBetween);
        engine::Ref<engine::SpawnPool> pool;
        Character* c = PoolExtension::SpawnFromPool<Character>(&tpl, "Fighters", pool, 1);
        ASSERT_NE(c, nullptr);
        // SpawnFromPool fills in the pool variable and the fighter's cachePool; the fighter relies
        // on the latter to know where to go back to when it dies.
        ASSERT_EQ(c->cachePool.get(), pool.get());
        c->DelayDestroy = k.delay;
        int destroyed = 0;
        // The handler refers to this round's local counter, while a pooled fighter outlives the
        // round. The connection is kept so that the handler can be removed before the counter goes
        // out of scope.
        engine::Connection counting = c->OnDestroyEvent.add([&] { ++destroyed; });
        c->OnDeath();
        if (k.reviveInBetween) {
            stepSeconds(0.1f);
            c->OnRevive();
        }
        // In the revive case this brings the time since death to 0.6 s, twice the delay, so a
        // return that was not cancelled would show.
        stepSeconds(0.5f);
        EXPECT_EQ(!pool->isSpawned(c->sceneObject()), k.backInPool);
        EXPECT_EQ(destroyed, k.backInPool ? 1 : 0);
        // The two ways back exclude each other: a fighter that came from a spawn pool must not
        // also appear on the free list, or it could be handed out from both.
        EXPECT_FALSE(c->InFreeList());
        c->OnDestroyEvent.remove(counting);
        // The revived fighter is still out of the pool, so the test gives it back by hand.
        if (!k.backInPool) pool->despawn(c->sceneObject());
    }
}

TEST_F(CharacterTest, ANewInstanceIsNotListedWhileItLives) {
    // The last argument, left at its default in the other tests, asks for a new instance.
    Character* c = goblin->BuildCharacter(record("Goblin"), 0, 1, nullptr, true);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->InFreeList());
    // The first fighter is still alive, so a second build has to give a different one.
    EXPECT_NE(goblin->BuildCharacter(record("Goblin"), 0, 1), c);
}

TEST_F(CharacterTest, DeathStopsTheFighterAndReviveRestoresIt) {
    // The model goes on the kind before the spawn, because the fighter gets its model while it is
    // being built.
    withModel(*goblin);
    Character& c = spawn(*goblin);
    engine::Animator* animator = animatorOf(c);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(&c.modelCharacter->transform().parent()->sceneObject(), &c.sceneObject()) << "the model is a child";
    EXPECT_TRUE(c.animationDeathExist);
    // Health drops from 100 to 40, so the value of 100 after the revive shows a real refill and
    // not an untouched attribute.
    c.StatHolder()->ModifyAttribute("Health", -60, nullptr, nullptr);
    // This planned hit would last 3 s and no time passes before the count is checked, so only the
    // death itself can have removed it.
    c.PlanDamage.Add({nullptr, 5, 3});
    Character* told = nullptr;
    c.OnDeathEvent.add([&](Character* who) { told = who; });

    // With a full second of delay the put-away is still pending when the revive comes. Stepping
    // 1.5 s afterwards goes past the moment it was due.
    c.DelayDestroy = 1;
    c.OnDeath();
    EXPECT_EQ(told, &c);
    EXPECT_TRUE(c.IsDead);
    EXPECT_FALSE(c.IsInitialized);
    EXPECT_EQ(c.PlanDamage.Count(), 0);
    EXPECT_TRUE(animator->getBool("Death"));

    c.OnRevive();
    EXPECT_FALSE(c.IsDead);
    EXPECT_FALSE(animator->getBool("Death"));
    EXPECT_DOUBLE_EQ(c.StatHolder()->GetAttributeCurrentValue("Health"), 100);
    stepSeconds(1.5f);
    EXPECT_TRUE(c.sceneObject().activeSelf()) << "the revive cancelled the put-away";
    EXPECT_FALSE(c.InFreeList());

    // A hit after the revive has to reach the same animator again, although the death had cleared
    // IsInitialized.
    c.Hit();
    EXPECT_TRUE(animator->getBool("Hit"));
}

TEST_F(CharacterTest, TheDecisionBrainSleepsFromDeathToRevive) {
    Character& c = spawn(*goblin);
    // The brain sits on a child object and is added after the fighter was initialised, so the
    // fighter has to find it below itself later on, not only during Initialization.
    engine::SceneObject& head = engine::SceneObject::create("Brain", c.transform());
    auto& brain = head.addComponent<engine::DecisionBrain>();
    c.DelayDestroy = 0;
    c.OnDeath();
    EXPECT_FALSE(brain.enabled());
    // The zero delay has already listed the fighter, so the build hands back the same one. The
    // steps that follow, switching on and then reviving, are those spawn uses.
    ASSERT_EQ(goblin->BuildCharacter(record("Goblin"), 0, 1), &c);
    c.sceneObject().setActive(true);
    c.OnRevive();
    EXPECT_TRUE(brain.enabled()) << "the reused enemy thinks again";
}

TEST_F(CharacterTest, AFighterWithoutAModelLivesAndDiesSafely) {
    Character& c = spawn(*goblin);
    // Makes sure the kind really gave no model; otherwise the calls below would not exercise the
    // paths that have neither animator nor renderers.
    ASSERT_EQ(c.animatorModel(), nullptr);
    c.Hit();
    c.SetBool("Death", true);
    c.UpdateAnimator();
    c.AppendFillColor(std::make_shared<FillColorInfo>(engine::Color(1, 0, 0, 1)));
    c.Flip(FacingCharacter::LEFT);
    c.DelayDestroy = 0;
    c.OnDeath();
    // By now the zero delay has already put the fighter away, so this is a revive after the
    // put-away and not one that cancels a pending delay.
    c.OnRevive();
    EXPECT_FALSE(c.IsDead);
    EXPECT_EQ(c.MeshRenderers(), nullptr);
}

TEST_F(CharacterTest, ModulesRunInOrderAndFollowTheFightersStates) {
    std::vector<std::string> journal;
    // Only the probes count here: the goblin has no abilities of its own, so no ability
    // module joins them.
    ASSERT_TRUE(goblin->abilities.empty());
    // Modules are found on the fighter's object when it is initialised; add them first.
    engine::SceneObject& object = engine::SceneObject::create("Goblin", false);
    Character& c = object.addComponent<Character>();
    c.characterItem = goblin;
    // The probes are added as b, a1, a2 but expected as a1, a2, b. This shows both that modules
    // are sorted by orderAbility and that equal orders, here the two of 1, keep the order in which
    // they were added.
    for (auto [name, order] : {std::pair{"b", 2}, std::pair{"a1", 1}, std::pair{"a2", 1}}) {
        Probe& p = object.addComponent<Probe>();
        p.journal = &journal;
        p.name = name;
        p.Setting().orderAbility = order;
        // Only a2 is blocked by Stun, which leaves a1 to show that the state does not touch
        // modules that do not name it.
        if (std::string(name) == "a2") p.Setting().BlockConditionStates = {CharacterConditionStates::Stun};
    }
    c.Initialization(record("Goblin"), nullptr);
    ASSERT_EQ(c.abilities.size(), 3u);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1:init(owned)", "a2:init(owned)", "b:init(owned)"}));

    object.setActive(true);
    c.EnableCharacter();
    // After sorting, index 1 is a2. The cast holds because the three modules are all probes.
    auto* a2 = static_cast<Probe*>(c.abilities[1].get());
    EXPECT_TRUE(a2->AbilityAuthorized());
    // States are counted, not just flagged: two adds and one remove leave one Stun, so a2 stays
    // blocked until the second remove.
    c.AddConditionState(CharacterConditionStates::Stun);
    c.AddConditionState(CharacterConditionStates::Stun);
    c.RemoveConditionState(CharacterConditionStates::Stun);
    EXPECT_FALSE(a2->AbilityAuthorized()) << "one Stun is still held";
    EXPECT_TRUE(c.abilities[0]->AbilityAuthorized());
    c.RemoveConditionState(CharacterConditionStates::Stun);
    EXPECT_TRUE(a2->AbilityAuthorized());

    // Authorisation can also be withdrawn by hand, with no blocking state held; SelectTarget then
    // passes a2 by.
    a2->AbilityAuthorized(false);
    EXPECT_FALSE(a2->AbilityAuthorized());
    journal.clear();
    c.SelectTarget(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1:target", "b:target"})) << "only authorised modules";
    a2->AbilityAuthorized(true);
    EXPECT_TRUE(a2->AbilityAuthorized());

    journal.clear();
    // The fighter has faced NONE since its initialisation, so asking for it again is no change and
    // no module is told. RIGHT is a change and reaches all three.
    c.Flip(FacingCharacter::NONE);
    EXPECT_TRUE(journal.empty()) << "the facing already applied";
    c.Flip(FacingCharacter::RIGHT);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(CharacterTest, ConditionFeedbackPlaysWhileAnyOccurrenceIsHeld) {
    Character& c = spawn(*goblin);
    int plays = 0, stops = 0;
    auto& player = c.sceneObject().addComponent<engine::FeedbackPlayer>();
    auto& counting = player.addFeedback<CountingStep>();
    counting.plays = &plays;
    counting.stops = &stops;
    // Ties the Stun state to this player: gaining the state plays it, losing the state stops it.
    c.animationBehaviorOnChangeCondition.push_back({CharacterConditionStates::Stun, &player});

    c.AddConditionState(CharacterConditionStates::Stun);
    c.AddConditionState(CharacterConditionStates::Stun);
    c.RemoveConditionState(CharacterConditionStates::Stun);
    // Each added Stun plays the feedback again, but removing one of two does not stop it; only the
    // last removal does.
    EXPECT_EQ(plays, 2);
    EXPECT_EQ(stops, 0);
    c.RemoveConditionState(CharacterConditionStates::Stun);
    EXPECT_EQ(stops, 1);
    c.AddConditionState(CharacterConditionStates::Stun);
    c.AddConditionState(CharacterConditionStates::Stun);
    // Removing all occurrences at once stops the feedback a single time even though two were held,
    // so the total goes from 1 to 2, not to 3.
    c.RemoveAllConditionState(CharacterConditionStates::Stun);
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(c.HasConditionState(CharacterConditionStates::Stun));
}

TEST_F(CharacterTest, OverlaysShowTheLastColourWithTheirOwnStrengthFactors) {
    withModel(*goblin);
    Character& c = spawn(*goblin);
    auto* renderer = c.modelCharacter->getComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    auto older = std::make_shared<FillColorInfo>(engine::Color(1, 0, 0, 0.5f));
    auto newer = std::make_shared<FillColorInfo>(engine::Color(0, 0, 1, 0.25f));
    // A lambda, so that each check asks the renderer for its property block afresh. The const
    // reference keeps the temporary lambda alive to the end of the test.
    const auto& block = [&]() -> const engine::MaterialPropertyBlock& { return renderer->propertyBlock(); };

    c.AppendFillColor(older);
    // Appending shows alpha times 3: 0.5 gives 1.5 here, and the newer colour's 0.25 gives 0.75
    // below.
    EXPECT_FLOAT_EQ(block().getFloat(Character::FillPhase()), 1.5f);
    c.AppendFillColor(newer);
    EXPECT_FLOAT_EQ(block().getFloat(Character::FillPhase()), 0.75f);
    EXPECT_FLOAT_EQ(block().getColor(Character::FillColor()).b, 1);
    // Removing the newest overlay brings back the one beneath it, red with alpha 0.5, but with the
    // factor for removals: 0.5 times 4 is 2.0.
    c.RemoveFillColor(newer);
    EXPECT_FLOAT_EQ(block().getFloat(Character::FillPhase()), 2.0f) << "alpha x 4 on removal";
    EXPECT_FLOAT_EQ(block().getColor(Character::FillColor()).r, 1);
    c.RemoveAllFillColor();
    EXPECT_FLOAT_EQ(block().getFloat(Character::FillPhase()), 0);
    EXPECT_TRUE(c.fillColors.empty());

    // A flash is an overlay that removes itself: it is in fillColors at once and gone when its 0.5
    // s are over, here checked after 0.6 s.
    c.FlashColor(newer, 0.5f);
    EXPECT_EQ(c.fillColors.size(), 1u);
    stepSeconds(0.6f);
    EXPECT_TRUE(c.fillColors.empty());
}

TEST_F(CharacterTest, FlippingScalesTheModelOnlyForASide) {
    withModel(*goblin);
    Character& c = spawn(*goblin);
    engine::Transform& model = c.modelCharacter->transform();
    EXPECT_FLOAT_EQ(model.localScale().x, 1) << "NONE at initialisation leaves the scale";
    // LEFT mirrors the model through a negative x scale and RIGHT restores it.
    c.Flip(FacingCharacter::LEFT);
    EXPECT_FLOAT_EQ(model.localScale().x, -1);
    c.Flip(FacingCharacter::RIGHT);
    EXPECT_FLOAT_EQ(model.localScale().x, 1);
    c.Flip(FacingCharacter::NONE);
    EXPECT_FLOAT_EQ(model.localScale().x, 1) << "NONE never flattens the model";
}

TEST_F(CharacterTest, PlannedHitsExpireOnScaledTime) {
    Character& c = spawn(*goblin);
    engine::SceneObject& shooter = engine::SceneObject::create("Shooter");
    // The hits are 60 for 3 s and 40 for 1 s. Together they make 100, exactly the goblin's health,
    // so PlanToDeath has to count equality as death.
    c.PlanDamage.Add({&shooter, 60, 3});
    c.PlanDamage.Add({nullptr, 40, 1});
    EXPECT_FLOAT_EQ(c.TotalDamage(), 100);
    EXPECT_TRUE(c.PlanToDeath()) << "planned damage equal to the health";
    // Planned hits are removed by their source. Taking away the one with a null source leaves the
    // shooter's 60, which is less than 100.
    c.RemovePlanDamage(nullptr);
    EXPECT_FALSE(c.PlanToDeath());

    engine::Time::timeScale(0);
    // Five seconds would outlast the remaining 3 s hit if it ran on unscaled time.
    stepSeconds(5);
    EXPECT_EQ(c.PlanDamage.Count(), 1) << "a pause holds it";
    engine::Time::timeScale(1);
    // The hit's own 3 s only start to run down now: at 2.9 s it is still planned, at 3.1 s it is
    // gone.
    stepSeconds(2.9f);
    EXPECT_EQ(c.PlanDamage.Count(), 1);
    stepSeconds(0.2f);
    EXPECT_EQ(c.PlanDamage.Count(), 0);

    // The list holds at most 10 planned hits, so of these twelve only ten are counted.
    for (int i = 0; i < 12; ++i) c.PlanDamage.Add({nullptr, 1, 3});
    EXPECT_EQ(c.PlanDamage.Count(), 10);
}

TEST_F(CharacterTest, AnAutoInitialisedFighterBuildsAndSwitchesItselfOn) {
    std::vector<std::string> journal;
    engine::SceneObject& object = engine::SceneObject::create("Auto");
    Probe& probe = object.addComponent<Probe>();
    probe.journal = &journal;
    Character& c = object.addComponent<Character>();
    // These fields are set before the first step, because the fighter initialises itself during
    // that step and needs its kind and record by then.
    c.autoInit = true;
    c.characterItem = goblin;
    c.data = record("Goblin", 2);
    step();
    EXPECT_TRUE(c.IsInitialized);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_TRUE(probe.enableAbility());
    // Attack is 10 per level, so 20 shows that the level 2 of the record was used.
    EXPECT_DOUBLE_EQ(attack(c), 20);
}

}  // namespace
}  // namespace fighter_test
