/*
 * Drives animators through parameters, state changes, transitions and root motion, and checks what
 * they report. Two tests are tables of rows that act, update once and compare the current state;
 * another lets its rows decide whether to update at all. In each table one animator lives through
 * all the rows, so a row starts from what the earlier ones left, and moving a row changes its
 * meaning. The remaining tests advance the whole world with step() and use small components to
 * record or disturb what happens while the animators are being updated.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorMoveHandler.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// Builds a new controller on each call, so a test may edit its own, as the root motion test does,
// without touching another's.
std::shared_ptr<AnimatorController> fighterController() {
    auto c = std::make_shared<AnimatorController>("fighter");
    // Tests index this list directly, Speed as parameters[1] and Hit as parameters[3], so a new
    // parameter belongs at the end.
    c->addParameter("Walking", AnimatorParameterType::Bool)
        .addParameter("Speed", AnimatorParameterType::Float)
        .addParameter("Combo", AnimatorParameterType::Int)
        .addParameter("Hit", AnimatorParameterType::Trigger)
        .addParameter("Death", AnimatorParameterType::Bool)
        .addParameter("Cheer", AnimatorParameterType::Trigger);
    c->parameters[1].defaultFloat = 1.0f;
    // "Idle" exists on both layers while "Throw02_L" is on layer 1 alone, which lets the play rows
    // tell a search over layers from a request for one. "Run" must stay second on layer 0, because
    // a test reaches it as states[1].
    c->addState(0, "Idle").addState(0, "Run", 0.5f).addState(1, "Idle").addState(1, "Throw02_L", 2.0f, false);
    c->addState(0, "Hurt", 0.3f, false);
    // An empty source name means any state, and a trailing false makes the route wait for the bool
    // to be false. So Hit leads to Hurt from anywhere, Hurt falls back to Idle while Walking is
    // off, and Idle goes to Run once it is on.
    c->addTransition(0, "", "Hurt", "Hit").addTransition(0, "Hurt", "Idle", "Walking", false).addTransition(0, "Idle", "Run", "Walking");
    return c;
}

class AnimatorTest : public testing_support::WorldTest {};

// Each row does something, then one update; the state afterwards must be the row's.
struct StateRow {
    const char* what;
    std::function<void()> before;
    const char* state;
};

// Updates the animator directly by 0.1 instead of stepping the world. A failed row doesn't stop
// the table, so one wrong state can make the rows after it fail too; read the first failure first.
void expectStates(Animator& a, const std::vector<StateRow>& rows) {
    for (const StateRow& r : rows) {
        r.before();
        a.update(0.1f);
        EXPECT_TRUE(a.currentState().isName(r.state)) << r.what << ": in " << a.currentState().name;
    }
}

TEST_F(AnimatorTest, ParametersAndStatesByNameAndHashWithUnknownsHarmless) {
    SceneObject& model = SceneObject::create("model");
    Animator& a = model.addComponent<Animator>();
    struct Row {
        const char* what;
        std::function<void(Animator&)> act;
        std::function<bool(const Animator&)> holds;
    };
    // The hash is taken before any controller is assigned, so it depends on the name alone.
    const int speedHash = Animator::stringToHash("Speed");
    // Apart from the rows that call update themselves, nothing here advances the animator. That is
    // why layer 0 can still be in Idle several rows after Walking was set, although Idle has a
    // route to Run on it.
    const std::vector<Row> rows = {
        {"no controller: nothing found", [](Animator& x) { x.setBool("Walking", true); },
         [](const Animator& x) { return !x.hasParameter("Walking") && !x.getBool("Walking") && !x.currentState().valid; }},
        {"no controller: play fails", [](Animator& x) { EXPECT_FALSE(x.play("Idle")); }, [](const Animator& x) { return x.layerCount() == 0; }},
        {"assign: defaults and default states", [](Animator& x) { x.controller(fighterController()); },
         [](const Animator& x) {
             return x.parameterCount() == 6 && x.getFloat("Speed") == 1.0f && x.currentState(0).isName("Idle") &&
                    x.currentState(1).isName("Idle") && x.parameters()[3].name == "Hit";
         }},
        {"bool by name", [](Animator& x) { x.setBool("Walking", true); }, [](const Animator& x) { return x.getBool("Walking"); }},
        {"float by hash", [&](Animator& x) { x.setFloat(speedHash, 2.5f); }, [](const Animator& x) { return x.getFloat("Speed") == 2.5f; }},
        {"int by name", [](Animator& x) { x.setInteger("Combo", 3); },
         [](const Animator& x) { return x.getInteger(Animator::stringToHash("Combo")) == 3; }},
        {"triggers set", [](Animator& x) {
             x.setTrigger("Hit");
             x.setTrigger(Animator::stringToHash("Cheer"));
         },
         [](const Animator& x) { return x.getBool("Hit") && x.getBool("Cheer"); }},
        {"reset every trigger, bools kept", [](Animator& x) { x.resetAllTriggers(); },
         [](const Animator& x) { return !x.getBool("Hit") && !x.getBool("Cheer") && x.getBool("Walking"); }},
        {"unknown names are harmless",
         [](Animator& x) {
             // None of these three names is a parameter of the controller. The setters must not
             // create them, and reading them gives zero or false.
             x.setBool("UnLock", true);
             x.setFloat("Nope", 4);
             x.setTrigger("Use");
         },
         [](const Animator& x) { return !x.hasParameter("UnLock") && x.getFloat("Nope") == 0.0f && !x.getBool("Use"); }},
        {"a type that does not match is harmless",
         [](Animator& x) {
             // Each setter is aimed at a parameter of another type: a bool, a bool and a float.
             // The stored values must survive, so Speed is still the 2.5 set earlier and not 7.
             x.setFloat("Walking", 9);
             x.setTrigger("Death");
             x.setInteger("Speed", 7);
         },
         [](const Animator& x) { return x.getFloat("Walking") == 0.0f && !x.getBool("Death") && x.getFloat("Speed") == 2.5f; }},
        {"names match exactly", [](Animator&) {}, [](const Animator& x) { return x.hasParameter("Speed") && !x.hasParameter("speed"); }},
        {"play finds the first layer with the state",
         [](Animator& x) { EXPECT_TRUE(x.play("Throw02_L", -1, 0.25f)); },
         [](const Animator& x) {
             // Layer -1 asks for a search, which passes layer 0 because it has no such state.
             // Layer 0 must be left in Idle, and the clip starts a quarter of the way in.
             return x.currentState(0).isName("Idle") && x.currentState(1).isName("Throw02_L") &&
                    x.currentState(1).normalizedTime == 0.25f && !x.currentState(1).loop;
         }},
        {"play on a given layer", [](Animator& x) { EXPECT_TRUE(x.play("Idle", 1)); },
         [](const Animator& x) { return x.currentState(1).isName("Idle"); }},
        {"an unknown state changes nothing", [](Animator& x) { EXPECT_FALSE(x.play("Nope")); },
         [](const Animator& x) { return x.currentState(0).isName("Idle") && x.currentState(1).isName("Idle"); }},
        {"play by hash", [](Animator& x) { EXPECT_TRUE(x.play(Animator::stringToHash("Run"))); },
         [](const Animator& x) { return x.currentState(0).isName("Run") && x.currentState(0).normalizedTime == 0.0f; }},
        {"time runs by length and speed",
         [](Animator& x) {
             // Run lasts 0.5 seconds, so 0.125 seconds at speed 2 covers 0.25 seconds of it, a
             // normalized time of 0.5.
             x.speed = 2;
             x.update(0.125f);
         },
         [](const Animator& x) { return std::abs(x.currentState(0).normalizedTime - 0.5f) < 1e-6f; }},
        {"reassigning resets", [](Animator& x) { x.controller(fighterController()); },
         [](const Animator& x) { return !x.getBool("Walking") && x.currentState(0).isName("Idle"); }},
        {"a trigger takes its transition and is used up",
         [](Animator& x) {
             // The entered state also advances in the update that enters it. Speed is still 2 from
             // an earlier row, so 0.1 seconds counts as 0.2 of Hurt's 0.3, about 0.67. Walking is
             // false after the reassignment, yet Hurt isn't left at once: an update follows one
             // transition on a layer.
             x.setTrigger("Hit");
             x.update(0.1f);
         },
         [](const Animator& x) { return x.currentState(0).isName("Hurt") && !x.getBool("Hit") && x.currentState(0).normalizedTime > 0.3f; }},
        {"a bool condition from a given state", [](Animator& x) { x.update(0.1f); },
         [](const Animator& x) { return x.currentState(0).isName("Idle"); }},
        {"transitions wait for their condition", [](Animator& x) {
             // This first update runs with Walking still false and must leave Idle alone; without
             // it the row would not show any waiting.
             x.update(0.1f);
             x.setBool("Walking", true);
             x.update(0.1f);
         },
         [](const Animator& x) { return x.currentState(0).isName("Run"); }},
    };
    for (const Row& r : rows) {
        r.act(a);
        EXPECT_TRUE(r.holds(a)) << r.what;
    }
}

TEST_F(AnimatorTest, TransitionsAreAskedInOrderSkippingThoseThatCannotSwitch) {
    auto c = std::make_shared<AnimatorController>("routes");
    c->addParameter("Go", AnimatorParameterType::Bool).addParameter("Hit", AnimatorParameterType::Trigger);
    c->addState(0, "A").addState(0, "B").addState(0, "C");
    // The order of these routes is what the test is about. In A with Hit set, the first two are
    // passed over without using up the trigger, so the third can still take it to B.
    c->addTransition(0, "", "C", "Missing")  // no such parameter
        .addTransition(0, "A", "Nowhere", "Hit")  // no such state: the trigger stays for the next
        .addTransition(0, "A", "B", "Hit")
        .addTransition(0, "", "A", "Go")  // from any state but its own target
        .addTransition(0, "B", "C", "Go", false);
    SceneObject& model = SceneObject::create("model");
    Animator& a = model.addComponent<Animator>();
    a.controller(c);
    // The path is A, B, C, A, A, C. In the fifth row Go is still true, but the route from any
    // state leads to A itself, so it is not taken again. The last row edits the controller the
    // animator already holds, and the new route must count without assigning it again.
    const std::vector<StateRow> rows = {
        {"nothing holds", [] {}, "A"},
        {"the trigger passes a transition without a target", [&] { a.setTrigger("Hit"); }, "B"},
        {"a bool equal to false", [] {}, "C"},
        {"from any other state", [&] { a.setBool("Go", true); }, "A"},
        {"not into the state it is in", [] {}, "A"},
        {"a transition added since assignment", [&] { c->addTransition(0, "A", "C", "Go"); }, "C"},
    };
    expectStates(a, rows);
    EXPECT_FALSE(a.getBool("Hit")) << "the trigger is used up by the transition it took";
}

// Frames in which nothing holds let the animator skip asking again; each change that can make
// a route hold (a bool, a trigger, a state played or just entered, a new controller) must be
// seen by the next update.
TEST_F(AnimatorTest, AnAnimatorLeftAloneStillFollowsEachChange) {
    auto c = std::make_shared<AnimatorController>("settle");
    c->addParameter("Go", AnimatorParameterType::Bool).addParameter("Hit", AnimatorParameterType::Trigger).addParameter("Pace", AnimatorParameterType::Float);
    c->addState(0, "A").addState(0, "B").addState(0, "C");
    // The routes form a ring: A to B on Hit, B to C while Go is true, C to A while it is false.
    // Each state therefore has one way out, and a missed change shows up as a state that doesn't
    // move.
    c->addTransition(0, "A", "B", "Hit").addTransition(0, "B", "C", "Go").addTransition(0, "C", "A", "Go", false);
    SceneObject& model = SceneObject::create("model");
    Animator& a = model.addComponent<Animator>();
    a.controller(c);
    const auto none = [] {};
    const std::vector<StateRow> rows = {
        {"nothing holds", none, "A"},
        {"still nothing", none, "A"},
        {"a float changes nothing", [&] { a.setFloat("Pace", 2.0f); }, "A"},
        {"a trigger after quiet frames", [&] { a.setTrigger("Hit"); }, "B"},
        {"waiting for the bool", none, "B"},
        {"the bool", [&] { a.setBool("Go", true); }, "C"},
        {"quiet in C", none, "C"},
        {"played back into a state its routes leave", [&] { a.play("B"); }, "C"},
        {"the bool back", [&] { a.setBool("Go", false); }, "A"},
        {"a trigger with the bool already set", [&] {
             // Both conditions of the next two routes now hold, but one update goes only from A to
             // B. The route from B to C is left for the row after this.
             a.setBool("Go", true);
             a.setTrigger("Hit");
         },
         "B"},
        {"the state just entered is left the next frame", none, "C"},
        {"a controller again: its defaults", [&] { a.controller(c); }, "A"},
        {"and its routes", [&] { a.setTrigger("Hit"); }, "B"},
    };
    expectStates(a, rows);
}

// Records the root motion of each callback, so the size of the list also counts the callbacks.
class Bridge : public Component, public AnimatorMoveHandler {
public:
    std::vector<Vector3> deltas;
    void onAnimatorMove(Animator& a) override { deltas.push_back(a.deltaPosition()); }
};

// Samples the animator's time from an ordinary per-frame update, to show which of the two runs
// first in a step.
class Mover : public Component {
public:
    Animator* animator = nullptr;
    std::vector<float> seen;
    void onUpdate() override { seen.push_back(animator->currentState().normalizedTime); }
};

TEST_F(AnimatorTest, TheMoveCallbackGetsTheFramesRootMotionAfterTheUpdates) {
    auto c = fighterController();
    // Set before the controller is assigned. Idle keeps no velocity, which gives the first step
    // its zero delta.
    c->layers[0].states[1].rootMotionVelocity = {0, 0, 2};  // "Run"
    SceneObject& model = SceneObject::create("model");
    model.transform().rotation(Quaternion::euler(0, 90, 0));
    Animator& a = model.addComponent<Animator>();
    a.controller(c);
    Bridge& bridge = model.addComponent<Bridge>();
    Mover& mover = SceneObject::create("mover").addComponent<Mover>();
    mover.animator = &a;

    step(0.5f);
    ASSERT_EQ(bridge.deltas.size(), 1u);
    EXPECT_EQ(bridge.deltas[0], Vector3::zero());  // idle: no root motion
    a.play("Run");
    step(0.5f);
    ASSERT_EQ(bridge.deltas.size(), 2u);
    EXPECT_NEAR(bridge.deltas[1].x, 1.0f, 1e-5f);  // 2 forward per second, turned to +X
    EXPECT_EQ(model.transform().position(), Vector3::zero());  // the handler owns the move
    // Had the animator run first, the first sample would be 0.5 from Idle. The second is zero
    // because play() started Run from its beginning.
    EXPECT_EQ(mover.seen, (std::vector<float>{0.0f, 0.0f}));  // per-frame steps run before the animator

    // With the handler disabled, the animator applies the motion itself: 2 per second for 0.5
    // seconds moves the model from 0 to 1 on x.
    bridge.enabled(false);
    a.applyRootMotion = true;
    step(0.5f);
    EXPECT_NEAR(model.transform().position().x, 1.0f, 1e-5f);
}

// A standing state's root motion is the rotated zero step to the bit, whatever the turn of
// the model and its parents, the sign of the step's zeros, or a turn that is not a number.
TEST_F(AnimatorTest, AStandingStatesRootMotionIsTheRotatedZeroStepToTheBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Quaternion rootTurn;
        Quaternion modelTurn;
        float speed;
    };
    const Case cases[] = {
        {"unturned", Quaternion::identity(), Quaternion::identity(), 1.0f},
        {"turned root and model", Quaternion::euler(0, 123.4f, 0), Quaternion::euler(10, -70, 5), 1.0f},
        {"turned, backwards", Quaternion::euler(0, -37, 0), Quaternion::euler(0, 200, 0), -1.0f},
        {"turned, stopped", Quaternion::euler(30, 60, 90), Quaternion::identity(), 0.0f},
        {"root turn not a number", Quaternion(nan, 0, 0, 1), Quaternion::identity(), 1.0f},
    };
    // Comparing bits tells -0.0 from +0.0, which == treats as equal, and lets a NaN match itself,
    // which == never does.
    const auto bits = [](const Vector3& v) {
        return std::vector<uint32_t>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& root = SceneObject::create("root");
        SceneObject& holder = SceneObject::create("holder");
        holder.transform().setParent(&root.transform(), false);
        SceneObject& model = SceneObject::create("model");
        model.transform().setParent(&holder.transform(), false);
        model.transform().localRotation(c.modelTurn);
        Animator& a = model.addComponent<Animator>();
        a.controller(fighterController());
        a.speed = c.speed;
        Bridge& bridge = model.addComponent<Bridge>();
        for (int f = 0; f < 3; ++f) {
            // The root turns every frame, as a fighter's does in a pushed crowd.
            root.transform().localRotation(c.rootTurn * Quaternion::euler(0, static_cast<float>(f), 0));
            step(0.25f);
            ASSERT_EQ(bridge.deltas.size(), static_cast<size_t>(f + 1));
            // Worked out with the same rotation and scaling instead of being written as zero. At
            // speed -1 the step is zero times -0.25, which gives negative zeros, and a NaN turn
            // carries into the result.
            const Vector3 want = model.transform().rotation() * (Vector3::zero() * (0.25f * c.speed));
            EXPECT_EQ(bits(bridge.deltas.back()), bits(want)) << "frame " << f;
        }
        Object::destroy(&root);
    }
}

// A pass walks the list as it began: switching animators off and on, or making new ones, from
// inside it changes whom this pass updates only as that list says.
class Switcher : public Component, public AnimatorMoveHandler {
public:
    std::function<void()> once;
    void onAnimatorMove(Animator&) override {
        if (!once) return;
        // The function is moved out and the member cleared before the call, so the action runs in
        // one callback only and later steps find nothing to do.
        const std::function<void()> run = std::move(once);
        once = nullptr;
        run();
    }
};

TEST_F(AnimatorTest, APassUpdatesTheAnimatorsItBeganWith) {
    const auto make = [](const char* name) -> Animator& {
        Animator& a = SceneObject::create(name).addComponent<Animator>();
        a.controller(fighterController());
        return a;
    };
    Animator& first = make("first");
    Animator& off = make("off");
    Animator& offAndOn = make("offAndOn");
    Animator& last = make("last");
    Animator* late = nullptr;
    Switcher& switcher = first.sceneObject().addComponent<Switcher>();
    // Runs in the first animator's move callback, before the other three have had their turn in
    // the same pass. It captures the test's locals by reference, which is fine because it fires
    // inside the step below.
    switcher.once = [&] {
        off.enabled(false);
        offAndOn.enabled(false);
        offAndOn.enabled(true);
        late = &make("late");
    };
    // Idle has the default length, for which normalized time equals seconds here: a step of 0.5
    // reads as 0.5.
    const auto time = [](const Animator& a) { return a.currentState().normalizedTime; };

    step(0.5f);
    EXPECT_FLOAT_EQ(time(first), 0.5f);
    EXPECT_FLOAT_EQ(time(off), 0.0f) << "switched off before its turn";
    EXPECT_FLOAT_EQ(time(offAndOn), 0.5f) << "on again by its turn";
    EXPECT_FLOAT_EQ(time(last), 0.5f);
    // Also proves that the callback ran, and stops the test before the null pointer would be
    // dereferenced.
    ASSERT_NE(late, nullptr);
    EXPECT_FLOAT_EQ(time(*late), 0.0f) << "made during the pass: from the next one";

    // The second pass has a new list: the late animator is now in it and gets its first 0.25,
    // while the one switched off stays at zero.
    step(0.25f);
    EXPECT_FLOAT_EQ(time(first), 0.75f);
    EXPECT_FLOAT_EQ(time(off), 0.0f);
    EXPECT_FLOAT_EQ(time(*late), 0.25f);
}

}  // namespace
