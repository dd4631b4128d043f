/*
 * Runs a DecisionBrain frame by frame and checks the order in which it enters states, performs
 * actions, asks decisions and leaves again. The actions and decisions are small components on
 * child objects that log each call to a shared journal. One table of scenarios drives a two-state
 * enemy through its transitions, through disabling and enabling, and through switches made from
 * code, comparing the journal and the current state after each row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/fsm/DecisionBrain.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

// Logs the action's own object and, when it acts, the object the brain works for, giving for
// example act:walk@enemy.
class Tally : public DecisionAction {
public:
    void onEnterState() override { journal.push_back("enter:" + sceneObject().name()); }
    void performAction() override { journal.push_back("act:" + sceneObject().name() + "@" + brain()->ownerObject()->name()); }
    void onExitState() override { journal.push_back("exit:" + sceneObject().name()); }
};

// A decision whose answer the test sets by hand. Arm entries mark its state being entered and ask
// entries each question, so a decision that was skipped can be seen.
class Flag : public Decision {
public:
    bool answer = false;
    void onEnterState() override { journal.push_back("arm:" + sceneObject().name()); }
    bool decide() override {
        journal.push_back("ask:" + sceneObject().name());
        return answer;
    }
};

// Yes once its time has passed since its state was entered.
class Wait : public Decision {
public:
    float seconds = 0.05f;
    float count = 0;
    // Starting again at zero on each entry makes the wait run in full every time the state is
    // entered.
    void onEnterState() override { count = 0; }
    bool decide() override {
        // The time grows only when the decision is asked. With frames of 0.02 s the count goes
        // 0.02, 0.04, 0.06, so the third question is the first to pass 0.05 and answer yes.
        count += Time::deltaTime();
        journal.push_back("wait:" + std::to_string(count >= seconds));
        return count >= seconds;
    }
};

class DecisionBrainTest : public testing_support::WorldTest {};

TEST_F(DecisionBrainTest, StatesRunActionsAndSwitchOnTheFirstDecisiveTransition) {
    SceneObject& enemy = SceneObject::create("enemy");
    SceneObject& tasks = SceneObject::create("tasks");
    auto task = [&](const char* name) -> SceneObject& { return SceneObject::create(name, tasks.transform()); };
    Tally& walk = task("walk").addComponent<Tally>();
    Tally& attack = task("attack").addComponent<Tally>();
    Flag& near = task("near").addComponent<Flag>();
    Flag& never = task("never").addComponent<Flag>();
    Wait& wait = task("wait").addComponent<Wait>();
    DecisionBrain& brain = tasks.addComponent<DecisionBrain>();
    // The brain sits on the tasks object but acts for the enemy, which is why the entries end in
    // @enemy.
    brain.owner = &enemy;
    // Each transition holds a decision, the state for a yes and the state for a no. The decision
    // called never keeps answering no, so near is asked after it.
    brain.states = {
        {"Walk", {&walk}, {{&never, "", ""}, {&near, "Attack", ""}}},
        {"Attack", {&attack}, {{&wait, "Walk", "Attack"}}},
    };

    struct Row {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
        std::string state;
    };
    // The rows share one brain and run in order, each starting in the state the last one left.
    const std::vector<Row> rows = {
        {"first frame enters the initial state, then runs it", [&] { step(0.02f); },
         {"enter:walk", "arm:never", "arm:near", "act:walk@enemy", "ask:never", "ask:near"}, "Walk"},
        {"a yes leads on; later transitions are not asked",
         [&] {
             // The switch happens within the frame, after the action and the questions. Attack is
             // entered at once, but its action first runs in the next frame.
             near.answer = true;
             step(0.02f);
         },
         {"act:walk@enemy", "ask:never", "ask:near", "exit:walk", "enter:attack"}, "Attack"},
        {"a no naming the state itself stays", [&] { step(0.02f); }, {"act:attack@enemy", "wait:0"}, "Attack"},
        {"decisions count their own time", [&] { stepFrames(2, 0.02f); },
         {"act:attack@enemy", "wait:0", "act:attack@enemy", "wait:1", "exit:attack", "enter:walk", "arm:never", "arm:near"},
         "Walk"},
        {"disabling leaves the state", [&] {
             // Leaving happens on disabling, and the three frames after it must add nothing.
             brain.enabled(false);
             stepFrames(3, 0.02f);
         },
         {"exit:walk"}, ""},
        {"enabling starts over from the initial state", [&] {
             // Without this reset near would still say yes, and the first frame would go straight
             // on to Attack.
             near.answer = false;
             brain.enabled(true);
             step(0.02f);
         },
         {"enter:walk", "arm:never", "arm:near", "act:walk@enemy", "ask:never", "ask:near"}, "Walk"},
        {"an unknown state changes nothing", [&] { EXPECT_FALSE(brain.transitionToState("Fly")); }, {}, "Walk"},
        {"code can switch states", [&] { EXPECT_TRUE(brain.transitionToState("Attack")); }, {"exit:walk", "enter:attack"}, "Attack"},
    };
    for (const Row& r : rows) {
        journal.clear();
        r.act();
        EXPECT_EQ(journal, r.expected) << r.what;
        // A disabled brain has no current state; the null pointer is read as an empty name so that
        // the row can still be compared.
        EXPECT_EQ(brain.currentState() ? brain.currentState()->name : std::string(), r.state) << r.what;
    }
    EXPECT_EQ(brain.previousStateName(), "Walk");
    // The refused switch to Fly must also leave a message in the log that names the state.
    EXPECT_TRUE(log().containsSubstring("no state Fly"));
}

}  // namespace
