// The instant-strike ability kind and the small ability parts: rotation toward a target and
// the attribute trigger condition.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/abilities/AbilityModuleTest.h"
#include "combat/abilities/CheckAttributeInRange.h"
#include "combat/abilities/InstantTargetAbility.h"
#include "combat/abilities/RotateToTarget.h"
#include "combat/actions/GameAction.h"
#include "combat/nodes/CombatNode.h"
#include "combat/nodes/CombatRoot.h"
#include "data/stats/AttributeInstance.h"
#include "data/stats/StatHolder.h"
#include "engine/scene/Transform.h"

namespace ability_test {
namespace {

// Records whom an instant-strike ability hits and when. Clones of two recording steps write their
// label and target into one journal: "placed" when a node is set down, "struck" on impact. The
// fixture's helper adds the ability, gives it targets, triggers it and steps it into Playing; the
// tests then advance time in chosen frame lengths and count entries. The delays have to be set
// before that helper runs. The last two tests need no strikes and check the attribute condition
// and the rotation on their own.
struct Strike {
    std::string label;
    Character* target;
};
// The steps that play are clones made by the ability, so they reach the journal through this
// pointer and not through the fixture. It is null outside a test.
std::vector<Strike>* strikes = nullptr;

class RecordingStep : public GameActionOf<RecordingStep> {
public:
    std::string label;
    // Without this copy the clones would record an empty label and count would find nothing.
    void DeepCopy(RecordingStep& instance) override { instance.label = label; }
    void CustomPlayFeedback(const engine::Vector3&, float) override {
        if (strikes) strikes->push_back({label, Target()});
    }
};

class InstantTargetAbilityTest : public AbilityModuleTest {
protected:
    void SetUp() override {
        AbilityModuleTest::SetUp();
        strikes = &seen;
        instant = std::make_shared<InstantTargetAbility>();
        auto placed = std::make_shared<RecordingStep>();
        placed->label = "placed";
        auto struck = std::make_shared<RecordingStep>();
        struck->label = "struck";
        instant->actionOnPlaying = {placed};
        instant->actionOnImpact = {struck};
        strike = &ability("Strike");
        strike->abilityType->abilityTypeInfo = instant;
        strike->abilityType->duration = RPGValue(3.0);
        // Called after the kind and the duration have been replaced, so that anything it derives
        // comes from the new values.
        strike->onEnable();
        // Claw is needed although few tests use it: a kind without abilities gets no module, and
        // playingOn would then call AddAbility on null.
        goblin->abilities = {&ability("Claw")};
        owner = &spawn(*goblin);
    }
    void TearDown() override {
        // Cleared before the base class tears down, so a step that plays during the teardown finds
        // null and records nothing.
        strikes = nullptr;
        AbilityModuleTest::TearDown();
    }
    // The ability on the owner with these targets, triggered and stepped into Playing.
    AbilityController& playingOn(std::vector<Character*> targets, float dt) {
        AbilityController& a = *owner->AbilityController()->AddAbility(strike, std::shared_ptr<void>(), 1);
        std::vector<engine::SceneObject*> objects;
        for (Character* t : targets) objects.push_back(&t->sceneObject());
        a.AddTargets(objects);
        a.TriggerAbility();
        // Stops at the first frame that shows Playing, so the tests measure their time from there.
        // Ten frames are the limit; if they don't suffice, the check below fails instead of the
        // loop running on.
        for (int i = 0; i < 10 && state(a) != StateAbility::Playing; ++i) step(dt);
        EXPECT_EQ(state(a), StateAbility::Playing);
        return a;
    }
    static StateAbility state(AbilityController& a) { return a.abilityControler->State()->CurrentState; }
    int count(const std::string& label, Character* target = nullptr) const {
        int n = 0;
        // Each match adds 1, and a null target counts the label over all targets.
        for (const Strike& s : seen) n += s.label == label && (!target || s.target == target);
        return n;
    }

    std::vector<Strike> seen;
    std::shared_ptr<InstantTargetAbility> instant;
    AbilityItem* strike = nullptr;
    Character* owner = nullptr;
};

TEST_F(InstantTargetAbilityTest, NodesArePlacedAfterTheDelayAndStrikeTheirTargetsInTurn) {
    // With 0.5 s of delay and 0.25 s between targets, the checks fit placements at 0.5 and 0.75 s
    // and strikes at 1.0 and 1.25 s. They are made 0.125 s after each of these, clear of the frame
    // on which something happens.
    instant->delayImpact = RPGValue(0.5);
    instant->delayBetweenTarget = 0.25f;
    Character& first = spawn(*goblin);
    Character& second = spawn(*goblin);
    first.transform().position({1, 0, 3});
    // A sixteenth is exact in binary floating point, so ten frames add up to exactly 0.625 s and
    // no rounding shifts an event to another frame.
    const float dt = 1.0f / 16;
    playingOn({&first, &second}, dt);

    stepFrames(10, dt);  // 0.625 s into Playing
    EXPECT_EQ(count("placed", &first), 1);
    EXPECT_EQ(count("placed", &second), 0);
    stepFrames(4, dt);  // 0.875 s
    EXPECT_EQ(count("placed", &second), 1);
    EXPECT_EQ(count("struck"), 0);
    stepFrames(4, dt);  // 1.125 s
    EXPECT_EQ(count("struck", &first), 1);
    EXPECT_EQ(count("struck", &second), 0);
    stepFrames(4, dt);  // 1.375 s
    EXPECT_EQ(count("struck", &second), 1);
    EXPECT_EQ(count("struck"), 2);  // once each: no repeats without impactOvertime
}

TEST_F(InstantTargetAbilityTest, WithoutDelayEachTargetIsStruckOnceAtTheStart) {
    Character& target = spawn(*goblin);
    AbilityController& a = playingOn({&target}, 1.0f / 16);
    // Half a second more gives an unwanted second strike time to show up.
    stepFrames(8, 1.0f / 16);
    EXPECT_EQ(count("placed"), 1);
    EXPECT_EQ(count("struck"), 1);
    auto* kind = dynamic_cast<InstantTargetAbility*>(a.abilityControler.get());
    ASSERT_EQ(kind->_nodes.size(), 1u);
    EXPECT_EQ(kind->_nodes[0]->transform().position(), target.transform().position());
}

TEST_F(InstantTargetAbilityTest, RepeatedStrikesGoOnThroughFramesLongerThanTheInterval) {
    instant->impactOvertime = true;
    instant->intervalImpact = 0.1f;
    Character& target = spawn(*goblin);
    AbilityController& a = playingOn({&target}, 1.0f / 16);
    // The first strike falls on the start of Playing, inside playingOn, so the later counts are
    // taken relative to it.
    const int atStart = count("struck");
    EXPECT_EQ(atStart, 1);
    // A frame of 0.25 s covers two whole intervals of 0.1 s but brings one strike: three frames,
    // three strikes. Time that is missed isn't made up later either, or the short frames below
    // would bring more than two.
    for (int i = 0; i < 3; ++i) step(0.25f);
    EXPECT_EQ(count("struck"), atStart + 3);
    stepFrames(4, 0.05f);  // 0.2 s of short frames: two more
    EXPECT_EQ(count("struck"), atStart + 5);

    // The hit nodes go with the ability.
    auto* kind = dynamic_cast<InstantTargetAbility*>(a.abilityControler.get());
    // The handle is taken before the destroy, because the kind that lists the node may be gone
    // after the next step.
    engine::Ref<CombatNode> node = kind->_nodes.front();
    engine::Object::destroy(&a.sceneObject());
    step();
    EXPECT_EQ(node.get(), nullptr);
}

TEST_F(InstantTargetAbilityTest, TheAttributeConditionHoldsOnceAndNeverOnAZeroMaximum) {
    AbilityController& a = *owner->AbilityController()->AbilityAt(0);
    CheckAttributeInRange prototype;
    prototype.from = 0;
    prototype.to = 0.5f;
    prototype.attribute = health;
    auto condition = prototype.Clone();
    AttributeInstance& hp = *owner->StatHolder()->GetAttribute("Health");
    hp.CurrentValue(40);
    EXPECT_TRUE(condition->CheckCondition(&a));
    // The value hasn't changed, yet the second answer is false: a condition that has held is
    // active and doesn't report again while it still holds.
    EXPECT_FALSE(condition->CheckCondition(&a));
    EXPECT_TRUE(prototype.Clone()->CheckCondition(&a));  // every clone starts inactive

    // The maximum is zeroed on both the attribute and its instance. A fresh clone is asked, so the
    // false comes from the zero maximum and not from an earlier hit.
    health->maxValue = RPGValue(0.0);
    hp.maxValue = RPGValue(0.0);
    EXPECT_FALSE(prototype.Clone()->CheckCondition(&a));
}

TEST_F(InstantTargetAbilityTest, RotationFacesTheLastTargetGiven) {
    engine::SceneObject& object = engine::SceneObject::create("Turret");
    auto& rotate = object.addComponent<RotateToTarget>();
    engine::SceneObject& a = engine::SceneObject::create("A");
    engine::SceneObject& b = engine::SceneObject::create("B");
    a.transform().position({-5, 0, 0});
    b.transform().position({5, 0, 0});
    // The targets lie on opposite sides, so the forward x tells them apart: +1 means it faces b,
    // the last one, and -1 would mean a.
    rotate.AddTargets({&a, &b});
    EXPECT_EQ(rotate.targetFollow.get(), &b);
    EXPECT_NEAR(object.transform().forward().x, 1.0f, 1e-4f);
    // Removing a target that isn't being followed must leave the current one alone.
    rotate.RemoveTarget(&a);
    EXPECT_EQ(rotate.targetFollow.get(), &b);
    rotate.RemoveTarget(&b);
    EXPECT_EQ(rotate.targetFollow.get(), nullptr);
    // An empty list has no last element to follow, so the target stays null.
    rotate.AddTargets({});
    EXPECT_EQ(rotate.targetFollow.get(), nullptr);
}

}  // namespace
}  // namespace ability_test
