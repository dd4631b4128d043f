// The ability state machine, driven through a kind that records its hooks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/BaseAbilityController.h"
#include "combat/actions/GameAction.h"
#include "combat/actions/PooledObjectBehavior.h"
#include "combat/actions/RPG_Player.h"
#include "engine/scene/Transform.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/CombatTest.h"
#include "combat/projectiles/AIFindTargetInRange.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "framework/TimeControllerElement.h"

namespace {

// Drives the ability state machine and compares the hooks it calls with expected lists.
// RecordingKind and StopNotingStep write their notes through this pointer, which the fixture aims
// at its own log in SetUp and clears in TearDown. A test changes the set-up of the one shared
// item, calls build() to make an ability object on the hero, triggers it and lets time pass with
// the step helpers. kind() and state() look at the latest build, so set-up changes go before
// build() and changes to a running ability go through kind().
std::vector<std::string>* hooks = nullptr;

// Does nothing without a log, so hooks that still run while the world is torn down do no harm.
void note(const char* hook) {
    if (hooks) hooks->push_back(hook);
}

// The hooks only leave a note, so whatever else changes in a test is the work of the state
// machine. Preparing, Playing and Cooldown are called on frames spent in their state and can
// repeat; the start and complete hooks mark the transitions.
class RecordingKind : public BaseAbilityControllerOf<RecordingKind> {
public:
    void AbilityStart() override { note("Start"); }
    void AbilityStartPreparingState() override { note("StartPreparing"); }
    void AbilityPreparingState() override { note("Preparing"); }
    void AbilityPreparingCompleteState() override { note("PreparingComplete"); }
    void AbilityStartPlayingState() override { note("StartPlaying"); }
    void AbilityPlayingState() override { note("Playing"); }
    void AbilityStopPlayingState() override { note("StopPlaying"); }
    void AbilityStartCoolDownState() override { note("StartCooldown"); }
    void AbilityCooldownState() override { note("Cooldown"); }
    void AbilityCooldownCompleteState() override { note("CooldownComplete"); }
    void AbilityReadyState() override { note("Ready"); }
    void AbilityStop() override { note("Stop"); }
};

// A playing-state action that notes when it is stopped.
class StopNotingStep : public GameActionOf<StopNotingStep> {
public:
    void DeepCopy(StopNotingStep&) override {}
    void CustomPlayFeedback(const engine::Vector3&, float) override { note("play feedback"); }
    void Stop(const engine::Vector3&, float) override { note("stop feedback"); }
};

using S = StateAbility;

class AbilityControllerTest : public combat_test::CombatTest {
protected:
    // The times add up to a cycle of 0.3 + 3 + 5 = 8.3 seconds, which the waits in the tests are
    // chosen by.
    void SetUp() override {
        CombatTest::SetUp();
        hooks = &log;
        hero = &fighter("Player", 0);
        blade = &item<AbilityItem>("Blade");
        ActiveAbilitySetup& s = setup();
        s.abilityTypeInfo = std::make_shared<RecordingKind>();
        s.prepareTime = RPGValue(0.3);
        s.duration = RPGValue(3);
        s.coolDown = RPGValue(5);
        s.burstMode = false;
    }
    // The log belongs to the fixture, so the pointer is cleared before the base teardown can set
    // off further hooks.
    void TearDown() override {
        hooks = nullptr;
        CombatTest::TearDown();
    }
    ActiveAbilitySetup& setup() { return *blade->abilityType; }

    // The combat root gets its owner and the optional pooled behaviour is added before the
    // controller is initialised; enabling comes last. Another call makes another object and moves
    // the controller pointer to it, while the earlier ability lives on until a test destroys it.
    AbilityController& build() {
        engine::SceneObject& object = engine::SceneObject::create("Blade");
        auto& root = object.addComponent<CombatRoot>();
        root.Initialization(hero);
        if (pooledLifeTime > 0) {
            auto& pooled = object.addComponent<PooledObjectBehavior>();
            pooled.haveLifeTime = true;
            pooled.lifeTime = pooledLifeTime;
        }
        controller = &object.addComponent<AbilityController>();
        controller->Initialization(blade);
        controller->EnableAbility(true);
        return *controller;
    }
    // The cast is unchecked. It holds as long as the item is an active ability; a passive-only
    // item has no kind, and neither this nor state() may be used then.
    RecordingKind& kind() { return *static_cast<RecordingKind*>(controller->abilityControler.get()); }
    S state() { return kind().CurrentState(); }
    // The hooks noted, each run of equal neighbours kept once.
    std::vector<std::string> runs() const {
        // Frame hooks repeat more often the shorter the step is. Folding the repeats makes one
        // expected list fit different frame times.
        std::vector<std::string> out;
        for (const auto& h : log)
            if (out.empty() || out.back() != h) out.push_back(h);
        return out;
    }
    // The cap of 400 steps is 40 seconds at the default step, several full cycles. A failed ASSERT
    // leaves just this helper, so the test goes on with the failure noted.
    void stepUntil(S wanted, float dt = 0.1f, int cap = 400) {
        for (int i = 0; i < cap && state() != wanted; ++i) step(dt);
        ASSERT_EQ(state(), wanted);
    }
    // An ability that stops its owner adds a speed factor of 0. Counting them shows both a factor
    // left behind and one added twice.
    int zeroFactors() {
        int n = 0;
        for (float f : hero->getComponent<CharacterMovement>()->MultipleSpeeds()) n += f == 0;
        return n;
    }

    Character* hero = nullptr;
    AbilityItem* blade = nullptr;
    AbilityController* controller = nullptr;
    // A pooled ability object living this long (none when 0).
    float pooledLifeTime = 0;
    std::vector<std::string> log;
};

// Stop is missing on purpose: an ability without burst adds it after the cycle, while a burst one
// goes straight into the next.
const std::vector<std::string> OneCycle = {"StartPreparing", "Preparing",     "PreparingComplete", "StartPlaying",
                                           "Playing",        "StopPlaying",   "StartCooldown",     "Cooldown",
                                           "CooldownComplete", "Ready"};

TEST_F(AbilityControllerTest, NonBurstPlaysOnceAndRefusesTriggersForOneCooldownOfScaledFrameTime) {
    struct Case {
        float dt;
        float timeScale;
    };
    // Two frame lengths show that the timing does not depend on the frame rate, and the time scale
    // of 2 shows that scaled time is what counts.
    for (const Case c : {Case{0.05f, 1}, Case{0.25f, 1}, Case{0.1f, 2}}) {
        engine::Time::timeScale(c.timeScale);
        log.clear();
        build();
        EXPECT_EQ(log, std::vector<std::string>{"Start"});
        controller->TriggerAbility();  // a new ability starts with its cooldown run out
        EXPECT_EQ(state(), S::Preparing);
        stepUntil(S::None, c.dt);
        std::vector<std::string> expected{"Start"};
        expected.insert(expected.end(), OneCycle.begin(), OneCycle.end());
        expected.push_back("Stop");
        EXPECT_EQ(runs(), expected) << "dt " << c.dt;

        // Counted from the return to None, 4.5 scaled seconds are short of the cooldown of 5 and
        // one more makes 5.5, which is past it. At time scale 2 these are 2.25 and 0.5 real
        // seconds.
        stepSeconds(4.5f / c.timeScale, c.dt);
        controller->TriggerAbility();
        EXPECT_EQ(state(), S::None) << "dt " << c.dt;
        stepSeconds(1.0f / c.timeScale, c.dt);
        controller->TriggerAbility();
        EXPECT_EQ(state(), S::Preparing) << "dt " << c.dt;
        // The old ability must be gone before the next round, or its hooks would mix into the new
        // log.
        engine::Object::destroy(&controller->sceneObject());
        step();
    }
}

TEST_F(AbilityControllerTest, BurstKeepsCyclingWithoutStopping) {
    setup().burstMode = true;
    build();
    controller->TriggerAbility();
    // Two cycles take 16.6 seconds, so 20 are enough to see both. The size check that follows has
    // to be an ASSERT, because the comparison after it reads that many entries.
    stepSeconds(20, 0.1f);
    const auto seen = runs();
    std::vector<std::string> twice{"Start"};
    twice.insert(twice.end(), OneCycle.begin(), OneCycle.end());
    twice.insert(twice.end(), OneCycle.begin(), OneCycle.end());
    ASSERT_GE(seen.size(), twice.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + twice.size()), twice);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Stop"), 0);
}

TEST_F(AbilityControllerTest, TriggerInEachState) {
    struct Case {
        S from;
        bool burst;
        bool counterFull;
        S to;
        bool callback;
    };
    // A full counter starts preparing from None and Ready and changes nothing in the other states.
    // With a counter that is not full, a burst ability goes to Cooldown from any state listed,
    // without telling the state listeners, while one without burst stays where it is.
    const Case cases[] = {
        {S::None, false, true, S::Preparing, true},      {S::None, true, true, S::Preparing, true},
        {S::None, false, false, S::None, false},         {S::None, true, false, S::Cooldown, false},
        {S::Ready, false, true, S::Preparing, true},     {S::Ready, true, true, S::Preparing, true},
        {S::Ready, false, false, S::Ready, false},       {S::Ready, true, false, S::Cooldown, false},
        {S::Preparing, false, true, S::Preparing, false}, {S::Preparing, true, true, S::Preparing, false},
        {S::Preparing, false, false, S::Preparing, false}, {S::Preparing, true, false, S::Cooldown, false},
        {S::Playing, false, true, S::Playing, false},    {S::Playing, true, true, S::Playing, false},
        {S::Playing, false, false, S::Playing, false},   {S::Playing, true, false, S::Cooldown, false},
        {S::Cooldown, false, true, S::Cooldown, false},  {S::Cooldown, true, false, S::Cooldown, false},
    };
    for (const Case& c : cases) {
        setup().burstMode = c.burst;
        build();
        // Cancelling takes a fresh ability from None to Ready, a state that is otherwise passed
        // through too quickly to stop in.
        if (c.from == S::Ready) kind().CancelAbility();
        if (c.from != S::None && c.from != S::Ready) controller->TriggerAbility();
        if (c.from == S::Playing || c.from == S::Cooldown) stepUntil(c.from);
        ASSERT_EQ(state(), c.from);
        // Set after the wanted state is reached, since the steps on the way there move the
        // counter. 5 is the whole cooldown, 1 is short of it.
        kind().currentCooldownTime = c.counterFull ? 5 : 1;
        int callbacks = 0;
        // Added last, so that it hears the trigger under test and not the changes that led up to
        // the state.
        kind().State()->onStateChange.add([&] { ++callbacks; });
        controller->TriggerAbility();
        EXPECT_EQ(state(), c.to) << int(c.from) << " burst " << c.burst << " full " << c.counterFull;
        EXPECT_EQ(callbacks > 0, c.callback) << int(c.from) << " burst " << c.burst << " full " << c.counterFull;
        engine::Object::destroy(&controller->sceneObject());
        step();
    }
}

TEST_F(AbilityControllerTest, SilentSwitchKeepsThePlayingFeedbackButGivesBackTheFactorAndTheReference) {
    setup().burstMode = true;
    setup().forceStopMoveOnActive = true;
    // This action leaves a note when the playing feedback is stopped, which the silent switch must
    // not do.
    setup().abilityAnimationSetUp->playingState->actions.push_back(std::make_shared<StopNotingStep>());
    // The pooled object has to outlive the test, so that a change in its references comes from the
    // ability and not from its life time.
    pooledLifeTime = 100;
    build();
    auto* holder = controller->getComponent<PooledObjectBehavior>();
    controller->TriggerAbility();
    EXPECT_EQ(zeroFactors(), 1);
    stepUntil(S::Playing);
    EXPECT_EQ(holder->GetReference(), 1);
    log.clear();

    // A counter below the cooldown makes the next trigger of a burst ability switch silently to
    // Cooldown. The playing state's hooks are skipped, but the reference on the pooled object and
    // the owner's speed factor must still be returned, or the object would stay held and the owner
    // stuck.
    kind().currentCooldownTime = 1;
    controller->TriggerAbility();
    EXPECT_EQ(state(), S::Cooldown);
    EXPECT_TRUE(log.empty());  // no hook and no stop of the playing feedback
    EXPECT_EQ(holder->GetReference(), 0);
    EXPECT_EQ(zeroFactors(), 0);
}

TEST_F(AbilityControllerTest, ATargetLostWhilePreparingLeavesTheOwnerFreeToMove) {
    setup().requireInput = RequireInput::Target;
    setup().forceStopMoveOnActive = true;
    Character& enemy = fighter("Enemy", 1, {0, 0, 3});
    build();
    controller->AddTarget(&enemy.sceneObject());
    controller->TriggerAbility();
    ASSERT_EQ(state(), S::Preparing);
    EXPECT_EQ(zeroFactors(), 1);
    // The target dies after preparing has begun. The ability then has to fall back to None without
    // playing, and give back the speed factor it took at the start.
    enemy.IsDead = true;
    stepUntil(S::None);
    EXPECT_EQ(zeroFactors(), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "StartPlaying"), 0);
}

TEST_F(AbilityControllerTest, BurstSelfTargetPreparesThenCoolsDownInOneTriggerAndPlaysFromTheNextStep) {
    setup().burstMode = true;
    setup().requireInput = RequireInput::Target;
    setup().targetSelf = true;
    build();
    log.clear();
    controller->TriggerAbility();
    // No time has passed: preparing began and was given up for the cooldown within the trigger
    // itself.
    EXPECT_EQ(state(), S::Cooldown);
    EXPECT_EQ(runs(), (std::vector<std::string>{"StartPreparing", "StartCooldown"}));
    log.clear();
    // One step of 0.1 seconds ends a cooldown of 5, because nothing has played yet and a new
    // ability starts with a full counter.
    step(0.1f);
    EXPECT_EQ(state(), S::Preparing);
    EXPECT_EQ(runs(), (std::vector<std::string>{"Cooldown", "CooldownComplete", "Ready", "StartPreparing"}));
}

TEST_F(AbilityControllerTest, APrepareTimeOfZeroBecomesOneShortDelayKeptByTheInstance) {
    setup().prepareTime = RPGValue(0);
    setup().duration = RPGValue(0.1);
    setup().coolDown = RPGValue(0.1);
    setup().burstMode = true;
    build();
    // Fixes the draw behind the short delay: a unit of 0.5 gives 0.1 seconds. The same value is
    // expected after several cycles, so it is drawn once and then kept.
    engine::Random::scriptUnits({0.5f});
    controller->TriggerAbility();
    // The delay is computed as a float, so it is compared with 0.1f; the double 0.1 differs by
    // more than this check allows.
    EXPECT_DOUBLE_EQ(kind().prepareTime.Value(), 0.1f);
    stepSeconds(2, 0.05f);
    EXPECT_GE(std::count(log.begin(), log.end(), "StartPreparing"), 3);
    EXPECT_DOUBLE_EQ(kind().prepareTime.Value(), 0.1f);
    EXPECT_DOUBLE_EQ(setup().prepareTime.Value(), 0);  // the shared set-up is untouched

    // A prepare time above zero is taken as it is, without a draw.
    setup().prepareTime = RPGValue(0.3);
    build();
    controller->TriggerAbility();
    EXPECT_DOUBLE_EQ(kind().prepareTime.Value(), 0.3);
}

TEST_F(AbilityControllerTest, ZeroDurationAndCooldownEndInTheStepThatBeganThem) {
    setup().duration = RPGValue(0);
    setup().coolDown = RPGValue(0);
    build();
    controller->TriggerAbility();
    log.clear();
    // 0.35 seconds is just past the prepare time of 0.3, so this one step runs through the rest of
    // the cycle. The frame hooks Playing and Cooldown are missing from the list, as no frame is
    // spent in either state.
    step(0.35f);
    EXPECT_EQ(state(), S::None);
    EXPECT_EQ(runs(), (std::vector<std::string>{"Preparing", "PreparingComplete", "StartPlaying", "StopPlaying",
                                                "StartCooldown", "CooldownComplete", "Ready", "Stop"}));
}

TEST_F(AbilityControllerTest, BurstWithoutCooldownEndsItsCallsWithOrWithoutATarget) {
    // No target: Ready and Cooldown take turns, one round per step.
    setup().burstMode = true;
    setup().coolDown = RPGValue(0);
    setup().requireInput = RequireInput::Target;
    build();
    controller->TriggerAbility();
    EXPECT_EQ(state(), S::Cooldown);
    for (int i = 0; i < 3; ++i) {
        log.clear();
        step(0.1f);
        EXPECT_EQ(state(), S::Cooldown);
        // The raw log is compared, not the folded runs, so a second round within the same step
        // would fail here.
        EXPECT_EQ(log, (std::vector<std::string>{"Cooldown", "CooldownComplete", "Ready", "StartCooldown"}));
    }

    // Always valid and nothing takes time: one extra round per call, then it waits.
    setup().requireInput = RequireInput::None;
    // A negative prepare time means no preparing at all, while 0 would be replaced by the short
    // delay. Now nothing in the cycle takes time.
    setup().prepareTime = RPGValue(-1);
    setup().duration = RPGValue(0);
    build();
    log.clear();
    controller->TriggerAbility();
    EXPECT_EQ(state(), S::Cooldown);
    // The trigger's own play and one extra round. Without that limit an ability whose cycle takes
    // no time would go round forever inside the call.
    EXPECT_EQ(std::count(log.begin(), log.end(), "StartPlaying"), 2);
}

TEST_F(AbilityControllerTest, CooldownProgress) {
    setup().burstMode = true;
    build();
    controller->TriggerAbility();
    stepUntil(S::Playing);
    stepSeconds(2, 0.1f);
    // The full counter of 5 plus 2 seconds of play, over a total of 3 + 5, gives 7/8.
    EXPECT_NEAR(kind().ProcessCoolDown(), 0.875f, 2e-3f);  // the first play still holds the full counter
    stepUntil(S::Cooldown);
    stepSeconds(1, 0.1f);
    // The counter has started over, so one second of cooldown is 1/8.
    EXPECT_NEAR(kind().ProcessCoolDown(), 0.125f, 2e-3f);
    stepUntil(S::Playing);
    stepSeconds(2, 0.1f);
    // In the second play the counter is no longer full, so 2 seconds count as 2/8, not as the 7/8
    // of the first.
    EXPECT_NEAR(kind().ProcessCoolDown(), 0.25f, 2e-3f);

    // Without a duration the total is the cooldown alone, so one second makes 1/5.
    setup().duration = RPGValue(0);
    build();
    controller->TriggerAbility();
    stepUntil(S::Cooldown);
    stepSeconds(1, 0.1f);
    EXPECT_NEAR(kind().ProcessCoolDown(), 0.2f, 2e-3f);

    // A zero total is no progress rather than a division by zero.
    kind().durationAbility = RPGValue(0);
    kind().coolDownTime = RPGValue(0);
    EXPECT_EQ(kind().ProcessCoolDown(), 0);
}

TEST_F(AbilityControllerTest, RangeIgnoresDepthWhileTheSelectedTargetCheckDoesNot) {
    setup().requireInput = RequireInput::Target;
    setup().checkRangeOnTarget = true;
    setup().rangeAbility = RPGValue(5);
    // Both enemies are 3 away sideways, but this one is also 100 deep. Without depth it is within
    // the range of 5; the full distance of about 100 is not, whereas the near enemy is about 3.2
    // away either way.
    Character& far = fighter("Enemy", 1, {3, 0, 100});
    Character& near = fighter("Enemy", 1, {3, 0, 1});
    build();
    controller->AddTarget(&far.sceneObject());
    EXPECT_TRUE(kind().ValidRange());
    EXPECT_TRUE(kind().ValidRangeWith(&far.sceneObject()));

    auto& finder = controller->sceneObject().addComponent<AIFindTargetInRange>();
    // A target that is accepted ends up in the finder's collection, so an empty collection means
    // that the selection was refused.
    controller->SelectedTarget(&far);
    EXPECT_TRUE(finder.targetFoundCollection.empty());
    controller->SelectedTarget(&near);
    ASSERT_EQ(finder.targetFoundCollection.size(), 1u);
    EXPECT_EQ(finder.targetFoundCollection[0].get(), &near);
}

TEST_F(AbilityControllerTest, AControllerWhoseOwnTimeScaleIsZeroDoesNothing) {
    build();
    kind().currentCooldownTime = 1;
    controller->time().TimeScale(0);
    stepSeconds(1, 0.1f);
    EXPECT_FLOAT_EQ(kind().currentCooldownTime, 1);
    kind().currentCooldownTime = 5;
    // The trigger still works, because entering Preparing takes no time. What stands still is the
    // time spent in it.
    controller->TriggerAbility();
    stepSeconds(1, 0.1f);
    EXPECT_EQ(state(), S::Preparing);
    EXPECT_FLOAT_EQ(kind().currentPreparingTime, 0);
}

TEST_F(AbilityControllerTest, StoppingWhilePreparingPassesThroughCooldown) {
    for (bool destroy : {false, true}) {
        build();
        controller->TriggerAbility();
        step(0.1f);
        log.clear();
        if (destroy) controller->DestroyAbility();
        else controller->StopAbility();
        EXPECT_EQ(state(), S::None);
        // StopPlaying is noted although the ability never played: stopping takes the way through
        // the end of Playing and the start of Cooldown whatever state it begins in here.
        EXPECT_EQ(log, (std::vector<std::string>{"StopPlaying", "StartCooldown", "Stop"}));
        // Destroying clears the preparing time, while stopping leaves the 0.1 seconds of the
        // single step in place.
        EXPECT_FLOAT_EQ(kind().currentPreparingTime, destroy ? 0.0f : 0.1f);
    }
}

TEST_F(AbilityControllerTest, StateSequencesPlayOnEntryAndStopOnExit) {
    build();
    auto& player = RPG_Player::Build(controller->sceneObject(), {std::make_shared<StopNotingStep>()});
    // Ties a sequence to a state: it plays once on entering Preparing and is stopped on leaving
    // it, not started anew on each frame.
    controller->animations.push_back({S::Preparing, &player});
    log.clear();
    controller->TriggerAbility();
    EXPECT_EQ(std::count(log.begin(), log.end(), "play feedback"), 1);
    stepUntil(S::Playing);
    EXPECT_EQ(std::count(log.begin(), log.end(), "stop feedback"), 1);
}

TEST_F(AbilityControllerTest, RebuildingKeepsTheStatePlayers) {
    setup().abilityAnimationSetUp->playingState->actions.push_back(std::make_shared<StopNotingStep>());
    build();
    RPG_Player* player = kind().PlayingStatePlayer.get();
    ASSERT_NE(player, nullptr);
    controller->Initialization(blade);
    // Initialising again must reuse the player. The single child object confirms that no second
    // one was made beside it.
    EXPECT_EQ(kind().PlayingStatePlayer.get(), player);
    EXPECT_EQ(controller->transform().childCount(), 1);
}

TEST_F(AbilityControllerTest, SwitchingOffStopsAndAPassiveOnlyItemHasNoKind) {
    build();
    controller->TriggerAbility();
    log.clear();
    controller->EnableAbility(false);
    EXPECT_EQ(state(), S::None);
    EXPECT_EQ(log.back(), "Stop");
    controller->EnableAbility(false);  // no change, nothing runs
    EXPECT_EQ(log.back(), "Stop");

    // The flag takes effect with the next build. The controller then has no kind, and triggering
    // it or asking for its target must cope with that.
    blade->isActiveAbility = false;
    build();
    EXPECT_EQ(controller->abilityControler, nullptr);
    controller->TriggerAbility();
    EXPECT_EQ(controller->SelectedTarget(), nullptr);
}

}  // namespace
