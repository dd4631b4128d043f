// Movement: intent written into the battle's slots, knock-back, animator parameters, input.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "battle/GameBattleManager.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/CharacterMovementComponent.h"
#include "combat/fighter/FighterTest.h"
#include "engine/input/InputActionSet.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace fighter_test {
namespace {

using engine::Vector3;
using Trovek::GameBattleManager;

// Follows movement from the call that asks for it to the place where it takes effect. An enemy's
// direction, speed and step go into its Agent in the battle's agentsEnemy, chosen by IndexMove;
// the hero writes no slot and is turned by its input action. A knock-back instead moves the
// fighter's own transform over several frames and fades as it goes. Speed factors are multiplied
// together, and their product governs the walking speed, the fading of a push and the animator's
// Speed. Facing is applied in onLateUpdate, so a direction that was just set shows only after a
// step or a direct call.
class CharacterMovementTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        battle = &engine::SceneObject::create("Battle").addComponent<GameBattleManager>();
        // Added to the shared goblin kind before any fighter is spawned, because the step runs
        // during the build.
        auto step = std::make_shared<CharacterMovementComponent>();
        step->movementSpeed = RPGValue(5.0);
        step->NormalizeSpeed = 5;
        goblin->characterComponents.push_back(step);
    }
    // An enemy in movement slot 3 of four in use.
    Character& enemy() {
        Character& c = spawn(*goblin);
        // With four slots in use the valid indexes are 0 to 3. The index is assigned before
        // RefreshData, so that the movement is refreshed for slot 3. Repeated calls put their
        // fighters into this same slot.
        battle->currentIndex = 4;
        c.IndexMove = 3;
        movement(c).RefreshData();
        return c;
    }
    static CharacterMovement& movement(Character& c) { return *c.sceneObject().getComponent<CharacterMovement>(); }
    // The index has to match the IndexMove given in enemy().
    Trovek::Agent& slot() { return battle->agentsEnemy[3]; }
    static void expectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-5);
        EXPECT_NEAR(a.y, b.y, 1e-5);
        EXPECT_NEAR(a.z, b.z, 1e-5);
    }

    GameBattleManager* battle = nullptr;
};

TEST_F(CharacterMovementTest, EnemiesWriteDirectionSpeedAndStepIntoTheirSlot) {
    Character& c = enemy();
    CharacterMovement& m = movement(c);
    EXPECT_TRUE(m.EnableMove());
    EXPECT_FLOAT_EQ(slot().speed, 5);

    // The second component of a direction is ground depth: (0.6, 0.8) becomes (0.6, 0, 0.8), with
    // y left at 0.
    m.SetDirection(0.6f, 0.8f);
    expectNear(slot().direction, Vector3(0.6f, 0, 0.8f));
    m.DeltaMove(Vector3(0, 0, 0.25f));
    expectNear(slot().deltaPosition, Vector3(0, 0, 0.25f));

    // A factor is added and later removed by its value. Removing the 0 restores 5, which dividing
    // a stored product by 0 could not do.
    m.AddMultipleSpeed(0);  // a stun
    EXPECT_FLOAT_EQ(m.CurrentSpeed(), 0);
    EXPECT_FLOAT_EQ(slot().speed, 0);
    m.RemoveMultipleSpeed(0);
    EXPECT_FLOAT_EQ(slot().speed, 5);
    m.AddMultipleSpeed(-1);  // a scare walks it backwards
    EXPECT_FLOAT_EQ(slot().speed, -5);
    m.RemoveMultipleSpeed(-1);

    // The booster doubles the speed, from 5 to 10, and switching it off ends that.
    m.RunBooster(true);
    EXPECT_FLOAT_EQ(m.CurrentSpeed(), 10);
    m.RunBooster(false);

    // From here on the fighter's own fields still follow the calls (5 times 2 is 10), but the slot
    // must keep the last values written before the removal.
    c.IsRemoved = true;
    m.SetDirection(-1, 0);
    m.AddMultipleSpeed(2);
    expectNear(m.direction, Vector3(-1, 0, 0));
    EXPECT_FLOAT_EQ(m.CurrentSpeed(), 10);
    SCOPED_TRACE("a removed fighter writes nothing");
    expectNear(slot().direction, Vector3(0.6f, 0, 0.8f));
    EXPECT_FLOAT_EQ(slot().speed, 5);
}

TEST_F(CharacterMovementTest, TheHeroWritesNoSlotAndIsTurnedByItsInput) {
    Character* hero = goblin->BuildCharacter(record("Goblin"), 0, 0);
    // Set before the object is activated and enabled, so that the input controller checked below
    // is there and listening.
    hero->ActiveInputByDefault = true;
    hero->sceneObject().setActive(true);
    hero->OnRevive();
    hero->EnableCharacter();
    CharacterMovement& m = movement(*hero);
    ASSERT_NE(hero->InputController(), nullptr);
    // A snapshot of the slots, compared at the end to show that none of the hero's turns reached
    // them.
    const auto before = battle->agentsEnemy;

    hero->InputController()->move().inject({0, 1});
    // The direction changes as soon as the input arrives; the transform follows only in the next
    // step.
    expectNear(m.direction, Vector3(0, 0, 1));
    step();
    expectNear(hero->transform().forward(), Vector3(0, 0, 1));
    hero->InputController()->move().inject({1, 0});
    step();
    expectNear(hero->transform().forward(), Vector3(1, 0, 0));

    hero->InputController()->move().inject({0, 0});
    expectNear(m.direction, Vector3(0, 0, 0));
    step();
    // Normalizing a zero direction would give NaN, so the hero has to keep the facing of its last
    // real input, (1, 0, 0).
    const Vector3 facing = hero->transform().forward();
    EXPECT_FALSE(std::isnan(facing.x) || std::isnan(facing.z)) << "no turn towards a zero direction";
    expectNear(facing, Vector3(1, 0, 0));
    SCOPED_TRACE("input turns the hero, it does not walk it");
    expectNear(hero->transform().position(), Vector3(0, 0, 0));
    for (size_t i = 0; i < before.size(); ++i) expectNear(battle->agentsEnemy[i].direction, before[i].direction);

    // A knock-back is the one push that moves the hero itself.
    m.AddForce(Vector3(0, 0, -2));
    step();
    EXPECT_LT(hero->transform().position().z, 0);

    hero->DisableCharacter();
    hero->InputController()->move().inject({0, 1});
    SCOPED_TRACE("input off: the move action is no longer heard");
    expectNear(m.direction, Vector3(0, 0, 0));
}

TEST_F(CharacterMovementTest, AKnockBackDecaysByTheFixedStep) {
    struct Case {
        float multiplier;  // 1 when none
        int movingFrames;
    };
    // 0.5 strength, 0.02 s fixed step: 24 frames of movement, the push ends on the 25th. A
    // scare decays like a product of 1 instead of growing.
    for (const Case& k : {Case{1, 24}, Case{-1, 24}, Case{2, 12}}) {
        // A frame takes 0.02 times the size of the product off the push. At 2 that is 0.04, and
        // 0.5 / 0.04 is 12.5, so 12 frames show movement and the 13th ends it. At -1 the loss is
        // still 0.02, as with 1.
        SCOPED_TRACE(k.multiplier);
        Character& c = enemy();
        CharacterMovement& m = movement(c);
        c.transform().position(Vector3::zero());
        if (k.multiplier != 1) m.AddMultipleSpeed(k.multiplier);
        m.AddForce(Vector3(0.5f, 0, 0));
        EXPECT_TRUE(m.isForceBack);
        int moving = 0;
        // 40 frames outlast the slowest case, which ends on the 25th, so the count covers the
        // whole push.
        for (int frame = 0; frame < 40; ++frame) {
            const float x = c.transform().position().x;
            step();
            if (c.transform().position().x > x) ++moving;
        }
        EXPECT_EQ(moving, k.movingFrames);
        EXPECT_FALSE(m.isForceBack);
        expectNear(m.forceManual, Vector3::zero());
        // The next round spawns another fighter into slot 3, so this one is switched off first.
        c.sceneObject().setActive(false);
    }
}

TEST_F(CharacterMovementTest, AStunFreezesThePushUntilItEnds) {
    Character& c = enemy();
    CharacterMovement& m = movement(c);
    m.AddForce(Vector3(0, 0, 0.5f));
    // A product of 0 takes nothing off the push, so after 50 frames, twice its normal life, it
    // still has its full 0.5.
    m.AddMultipleSpeed(0);
    stepFrames(50);
    EXPECT_NEAR(m.forceManual.magnitude(), 0.5f, 1e-6) << "still sliding at full strength";
    m.RemoveMultipleSpeed(0);
    // 25 frames are enough for 0.5 to run out once the stun is gone.
    stepFrames(30);
    EXPECT_FALSE(m.isForceBack);

    // With this off a push is refused when it is added, before any frame runs.
    m.AbleKnockBack = false;
    m.AddForce(Vector3(0, 0, 0.5f));
    EXPECT_FALSE(m.isForceBack);
    m.AbleKnockBack = true;
    const Vector3 at = c.transform().position();
    // A NaN push added to the position would spoil it for good, so it must be refused as a whole.
    // The zero push after it must not start a knock-back either.
    m.AddForce(Vector3(std::nanf(""), 0, 0));  // a push away from a source that is not there
    m.AddForce(Vector3::zero());
    stepFrames(3);
    EXPECT_FALSE(m.isForceBack);
    expectNear(c.transform().position(), at);
    m.AbleKnockBack = true;
    m.AddForce(Vector3(0, 0, 0.5f));
    // The push has to end with the condition change itself; no step follows before the check.
    c.AddConditionState(CharacterConditionStates::Dead);
    EXPECT_FALSE(m.isForceBack) << "death ends the push";
}

TEST_F(CharacterMovementTest, TheAnimatorGetsWalkingAndSpeedWhenTheyChange) {
    // The model is set on the kind, so this has to come before the fighter is built.
    withModel(*goblin);
    Character& c = enemy();
    CharacterMovement& m = movement(c);
    engine::Animator* animator = animatorOf(c);
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 1) << "speed 5 over NormalizeSpeed 5";
    EXPECT_TRUE(animator->getBool("Walking")) << "an enemy walks without input";
    m.EnableMove(false);
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 0);
    EXPECT_FALSE(animator->getBool("Walking"));
    m.EnableMove(true);
    m.AddForce(Vector3(1, 0, 0));
    EXPECT_FALSE(animator->getBool("Walking")) << "no walking during a push";
    // A push of 1 loses 0.02 a frame and lasts 50 frames, so it is over by now.
    stepFrames(60);
    EXPECT_TRUE(animator->getBool("Walking"));

    // A revive takes back one stun left by the death.
    m.AddMultipleSpeed(0);
    m.OnRevive();
    EXPECT_FLOAT_EQ(m.CacheMultipleSpeed(), 1);
    EXPECT_FLOAT_EQ(animator->getFloat("Speed"), 1);
}

// The turn is kept for its direction; it must still be exactly the one looking at a point
// along the direction gives, wherever the fighter is and whatever turned it meanwhile.
TEST_F(CharacterMovementTest, AFighterFacesItsDirectionAsLookingAtAPointAlongIt) {
    Character& c = enemy();
    CharacterMovement& m = movement(c);
    engine::Transform& self = c.transform();
    engine::Transform* parent = self.parent();
    // The twin is a plain transform turned with lookAt, giving the expected rotation. It gets the
    // same parent as the fighter, so that equal local positions mean equal world positions.
    engine::Transform& twin = parent ? engine::SceneObject::create("twin", *parent).transform() : engine::SceneObject::create("twin").transform();
    struct Row {
        Vector3 at;
        float x, y;
        bool turnedAway;
    };
    // Rows repeat a direction on purpose: the second at another place, the third after the fighter
    // was turned away, the last with nothing changed. A kept turn has to be right in all of them.
    const Row rows[] = {
        {{0, 0, 0}, 0.6f, 0.8f, false},       {{3.3f, 0, 7.1f}, 0.6f, 0.8f, false}, {{3.3f, 0, 7.1f}, 0.6f, 0.8f, true},
        {{-2, 0.5f, 1}, -1, 0, false},        {{-2.7f, 0, 1e3f}, 0.28f, -0.96f, false}, {{-2.7f, 0, 1e3f}, 0.28f, -0.96f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.at.x << "," << r.at.z << " toward " << r.x << "," << r.y);
        self.position(r.at);
        m.SetDirection(r.x, r.y);
        // Turned after SetDirection and before the late pass, so the kept turn has to be written
        // again although the direction is the same as in the row before.
        if (r.turnedAway) self.rotation(engine::Quaternion::euler(0, 180, 0));
        m.onLateUpdate();
        twin.localPosition(self.localPosition());
        twin.lookAt(twin.position() + m.direction);
        const engine::Quaternion got = self.rotation(), want = twin.rotation();
        // The bytes are compared, so even 0 and -0 count as different; a tolerance would hide
        // small deviations of the kept turn.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
        expectNear(self.forward(), Vector3(r.x, 0, r.y));
    }
}

// All round the circle (each of the four ways a rotation is read off its axes), at every
// length and with either zero, the turn must be the one looking along the direction gives,
// to the bit.
TEST_F(CharacterMovementTest, EveryGroundDirectionTurnsAsLookingAlongIt) {
    Character& c = enemy();
    CharacterMovement& m = movement(c);
    engine::Transform& self = c.transform();
    engine::Transform* parent = self.parent();
    engine::Transform& twin = parent ? engine::SceneObject::create("twin", *parent).transform() : engine::SceneObject::create("twin").transform();
    // Picked by hand: negative zeros, which can flip signs in the result, a very short and a very
    // long direction, and one along an axis that is not of unit length.
    std::vector<std::pair<float, float>> directions = {{-0.0f, 1}, {-0.0f, -1}, {1, -0.0f}, {-1, -0.0f}, {1e-4f, -1e-4f}, {3e4f, 1}, {0.0f, 2.5f}};
    for (int k = 0; k < 720; ++k) {
        // The factor is half a degree in radians, so 720 steps go once round the circle. The
        // lengths 1, 0.37 and 12.5 take turns, which shows that length does not affect the facing.
        const float a = static_cast<float>(k) * 0.00872665f;
        const float length = k % 3 == 0 ? 1.0f : (k % 3 == 1 ? 0.37f : 12.5f);
        directions.emplace_back(std::cos(a) * length, std::sin(a) * length);
    }
    int checked = 0;
    for (const auto& [x, y] : directions) {
        SCOPED_TRACE(testing::Message() << "toward " << x << "," << y);
        self.position(Vector3(1.5f, 0, 2.25f));
        m.SetDirection(x, y);
        m.onLateUpdate();
        twin.localPosition(self.localPosition());
        twin.lookAt(twin.position() + m.direction);
        const engine::Quaternion got = self.rotation(), want = twin.rotation();
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << got.x << "," << got.y << "," << got.z << "," << got.w;
        ++checked;
    }
    // 7 directions by hand and 720 from the circle.
    EXPECT_EQ(checked, 727);
}

// The fighter's build bridges its model's animator to its movement: the walk's root motion
// becomes the movement's step (written to the slot, which the battle's move takes), and the
// model does not move by itself.
TEST_F(CharacterMovementTest, TheModelsRootMotionBecomesTheStepOfTheSlot) {
    withModel(*goblin);
    Character& c = enemy();
    engine::Animator* animator = animatorOf(c);
    ASSERT_NE(animator, nullptr);
    // The first state of the first layer is the one playing here. At -2 per second, a step of 0.25
    // s gives -0.5.
    animator->controller()->layers[0].states[0].rootMotionVelocity = {0, 0, -2};
    step(0.25f);
    expectNear(movement(c).DeltaMove(), Vector3(0, 0, -0.5f));
    // The motion is handed over, not shared: a model that also moved by itself would drift away
    // from its fighter.
    expectNear(animator->transform().localPosition(), Vector3::zero());
    // The controller was edited in place, so the velocity is taken out again.
    animator->controller()->layers[0].states[0].rootMotionVelocity = Vector3::zero();
}

// Only a dead fighter that moves by root motion keeps sliding by its last step in the late pass.
TEST_F(CharacterMovementTest, OnlyADeadRootMotionFighterSlidesByItsStepInTheLatePass) {
    struct Case {
        bool rootMotion, dead, slides;
    };
    // All four combinations are tried, so neither condition alone can cause the slide.
    for (const Case k : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}, Case{false, false, false}}) {
        SCOPED_TRACE(::testing::Message() << "root motion " << k.rootMotion << ", dead " << k.dead);
        Character& c = enemy();
        CharacterMovement& m = movement(c);
        m.rootMotionMove = k.rootMotion;
        m.DeltaMove(Vector3(0, 0, -0.5f));
        // The flag is set directly instead of calling OnDeath, so that nothing else reacts to a
        // death and only the late pass can move the fighter.
        c.IsDead = k.dead;
        c.transform().position(Vector3(1, 0, 2));
        m.onLateUpdate();
        // Sliding adds the last step once: 2 - 0.5 is 1.5.
        expectNear(c.transform().position(), k.slides ? Vector3(1, 0, 1.5f) : Vector3(1, 0, 2));
    }
}

}  // namespace
}  // namespace fighter_test
