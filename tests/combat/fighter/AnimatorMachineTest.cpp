// The animator abstraction of fighter models.

#include <gtest/gtest.h>

#include <memory>

#include "combat/fighter/AnimatorMachine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

using engine::AnimatorParameterType;

// Drives an AnimatorMachine against real animators on scene objects and checks both what the
// machine returns and what the animator itself holds afterwards. The first test sends values by
// name and by hash, then repeats calls on a machine that has no animator. The second moves a
// machine from one animator to another and looks at which bools went along. Parameters are
// declared on a controller, so a controller is built before its animator.
class AnimatorMachineTest : public testing_support::WorldTest {
protected:
    // A null controller is accepted and leaves the animator without one, which is how the "Bare"
    // case below is made.
    engine::Animator& animator(const char* name, std::shared_ptr<engine::AnimatorController> controller) {
        auto& a = engine::SceneObject::create(name).addComponent<engine::Animator>();
        if (controller) a.controller(std::move(controller));
        return a;
    }
};

TEST_F(AnimatorMachineTest, ForwardsByNameAndHashAndIsSafeWithoutAnAnimator) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->addParameter("Hit", AnimatorParameterType::Trigger)
        .addParameter("Speed", AnimatorParameterType::Float)
        .addParameter("Combo", AnimatorParameterType::Int)
        .addState(0, "Idle")
        .addState(0, "Attack");
    engine::Animator& a = animator("Model", controller);
    AnimatorMachine machine(&a);

    EXPECT_TRUE(machine.HasParameter("Speed"));
    EXPECT_FALSE(machine.HasParameter("speed"));
    // Set by hash and read back by name: both keys must reach the same parameter.
    machine.SetFloat(engine::Animator::stringToHash("Speed"), 0.5f);
    EXPECT_FLOAT_EQ(machine.GetFloat("Speed"), 0.5f);
    machine.SetInteger("Combo", 3);
    EXPECT_EQ(machine.GetInteger("Combo"), 3);
    machine.SetTrigger("Hit");
    EXPECT_TRUE(a.getBool("Hit"));
    machine.ClearTrigger();
    EXPECT_FALSE(a.getBool("Hit"));
    machine.PlayAnim("Attack", 0);
    EXPECT_TRUE(a.currentState().isName("Attack"));

    EXPECT_FALSE(AnimatorMachine(&animator("Bare", nullptr)).HasParameter("Speed")) << "no controller";
    AnimatorMachine none;
    // With no animator behind it the machine must swallow writes, and the reads below must give
    // false and 0 rather than fail.
    none.SetBool("Death", true);
    none.ClearTrigger();
    none.PlayAnim("Attack", 0);
    EXPECT_FALSE(none.HasParameter("Death"));
    EXPECT_FALSE(none.GetBool("Death"));
    EXPECT_EQ(none.GetFloat("Speed"), 0);
}

TEST_F(AnimatorMachineTest, MovingToAnotherAnimatorKeepsBoolsByName) {
    auto oldController = std::make_shared<engine::AnimatorController>();
    // Counted among the bools alone, Walking is second here but first in the new controller, where
    // Revive is second. A copy by that count would set Revive.
    oldController->addParameter("Death", AnimatorParameterType::Bool).addParameter("Walking", AnimatorParameterType::Bool);
    auto newController = std::make_shared<engine::AnimatorController>();
    newController->addParameter("Speed", AnimatorParameterType::Float)
        .addParameter("Walking", AnimatorParameterType::Bool)
        .addParameter("Revive", AnimatorParameterType::Bool)
        .addParameter("Death", AnimatorParameterType::Bool);
    engine::Animator& before = animator("Old", oldController);
    engine::Animator& after = animator("New", newController);
    AnimatorMachine machine(&before);
    machine.SetBool("Walking", true);

    machine.SetNewAnimator(after.sceneObject());
    EXPECT_EQ(machine._animator.get(), &after);
    EXPECT_TRUE(after.getBool("Walking")) << "matched by name, not by position";
    EXPECT_FALSE(after.getBool("Death"));
    EXPECT_FALSE(after.getBool("Revive"));
}

}  // namespace
