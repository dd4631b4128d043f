// The decisions of enemy brains, run by the platform's decision brain.

#include <gtest/gtest.h>

#include "combat/fighter/AICheckDistance.h"
#include "combat/fighter/AICheckSKillTriggered.h"
#include "combat/fighter/AISelectSkill.h"
#include "combat/fighter/AIWaitTime.h"
#include "engine/fsm/DecisionBrain.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

class EnemyDecisionTaskTest : public testing_support::WorldTest {
protected:
    // A brain in state "Wait" that goes to "Done" when the decision says yes.
    engine::DecisionBrain& brainWith(engine::Decision& decision) {
        // The brain is put on the decision's own object, so one object stands for the whole enemy.
        engine::SceneObject& object = decision.sceneObject();
        auto& brain = object.addComponent<engine::DecisionBrain>();
        engine::DecisionState wait{"Wait", {}, {{&decision, "Done", ""}}};
        // "Wait" comes first in the list, and the brain starts there without being told to.
        brain.states = {wait, engine::DecisionState{"Done", {}, {}}};
        return brain;
    }
};

TEST_F(EnemyDecisionTaskTest, WaitTimeSaysYesOnceItsTimeHasPassedSinceEntry) {
    auto& object = engine::SceneObject::create("Enemy");
    auto& wait = object.addComponent<AIWaitTime>();
    wait.timeToWait = RPGValue(0.5);
    auto& brain = brainWith(wait);

    // Three frames of 0.125 s make 0.375 s, short of the 0.5 s to wait. The fourth reaches exactly
    // 0.5, which is enough for a yes. These steps are exact in binary, so no rounding blurs the
    // limit.
    stepFrames(3, 0.125f);
    EXPECT_EQ(brain.currentStateName(), "Wait");
    EXPECT_FLOAT_EQ(wait.timeCount, 0.375f);
    step(0.125f);
    EXPECT_EQ(brain.currentStateName(), "Done");

    // Entering again starts the count afresh.
    brain.transitionToState("Wait");
    EXPECT_EQ(wait.timeCount, 0.0f);
    // The wait length is worked out from timeToWait into this field, which must hold 0.5 again
    // after the new entry.
    EXPECT_EQ(wait.timeToWaitValue, 0.5f);
}

TEST_F(EnemyDecisionTaskTest, SkillTriggeredAnswersTheSelectionsFlagAndDistanceAlwaysNo) {
    auto& selectorObject = engine::SceneObject::create("Selector");
    auto& selection = selectorObject.addComponent<AISelectSkill>();
    auto& object = engine::SceneObject::create("Enemy");
    auto& triggered = object.addComponent<AICheckSKillTriggered>();

    EXPECT_FALSE(triggered.decide());  // no selector
    triggered.selector = &selectorObject;
    // The selector now has a selection, but its flag is still off, so the answer stays no.
    EXPECT_FALSE(triggered.decide());
    selection.TriggerAbility = true;
    EXPECT_TRUE(triggered.decide());
    // The decision still points at the selector when that object is destroyed, so it has to notice
    // this and answer no instead of reading the old flag.
    engine::Object::destroy(&selectorObject);
    step();
    EXPECT_FALSE(triggered.decide());

    EXPECT_FALSE(object.addComponent<AICheckDistance>().decide());
}

}  // namespace
