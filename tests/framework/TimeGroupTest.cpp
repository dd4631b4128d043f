/*
 * Checks how time groups and the bindings that use them turn the frame's delta into scaled time. A
 * TimeKeeper lists TimeController groups, a binding (TimeControllerElement) picks one by number,
 * and its delta is the frame delta times the scales of the group, the group's parents and the
 * binding itself. A binding that follows another takes the top binding's result instead. Numbers
 * that address nothing, destroyed groups and loops fall back to the frame delta. The cases call
 * step() before reading a delta, since the frame sets it, and after destroy(), since removal is
 * deferred.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "framework/TimeControlBehavior.h"
#include "framework/TimeController.h"
#include "framework/TimeControllerElement.h"
#include "framework/TimeKeeper.h"
#include "SceneLoad.h"
#include "support/WorldTest.h"

using engine::Ref;
using engine::SceneObject;

namespace {

class Ability : public TimeControlBehavior {};

// Reads its binding from its own creation step, before later components were created.
class EarlyAbility : public TimeControlBehavior {
public:
    // The result is dropped on purpose: the call is made for its effect, which is to look up the
    // registry and choose a group this early.
    void onCreate() override { time(); }
};

class Runner : public engine::Component {
public:
    bool done = false;
    // Takes the wait by value, so the coroutine owns it for as long as it is suspended. done turns
    // true only after the inner routine has ended.
    engine::Routine waitThenMark(engine::Routine wait) {
        co_await std::move(wait);
        done = true;
    }
};

struct Group {
    std::string name;
    // One-based position of the parent in the same list, with 0 for no parent. In {{"Slow", 0,
    // 0.5f}, {"Global", 1, 1}} Global lies below Slow.
    int parent = 0;
    float scale = 1;
};

class TimeGroupTest : public testing_support::WorldTest {
protected:
    static constexpr float Frame = 0.125f;  // exact in binary, so sums compare exactly

    // A registry object with one child object per group, listed in order.
    TimeKeeper& registry(const std::vector<Group>& groups, engine::Transform* parent = nullptr) {
        SceneObject& o = parent ? SceneObject::create("TimeKeeper", *parent) : SceneObject::create("TimeKeeper");
        TimeKeeper& keeper = o.addComponent<TimeKeeper>();
        fill(keeper, groups);
        return keeper;
    }
    // Adds each group to the list by hand, because a TimeController created during play does not
    // register itself. The list order gives the group numbers: the first is 1.
    void fill(TimeKeeper& keeper, const std::vector<Group>& groups) {
        for (const Group& g : groups) {
            auto& c = SceneObject::create(g.name, keeper.transform()).addComponent<TimeController>();
            c.nameGroup = g.name;
            c._parent = g.parent;
            c.timScale = g.scale;
            keeper.timerGroup.emplace_back(&c);
        }
    }
    // Dereferences without a check, so the number must address a living group; for other numbers
    // getTimeController() returns null.
    TimeController& group(int number) { return *TimeKeeper::Instance()->getTimeController(number); }
    TimeControllerElement& bindingOn(const char* name, int groupNumber, float scale = 1) {
        auto& b = SceneObject::create(name).addComponent<TimeControllerElement>();
        b._groupName = groupNumber;
        b.timeScale = scale;
        return b;
    }
};

TEST_F(TimeGroupTest, ANewBindingJoinsGlobalAndMultipliesTheWholeParentChain) {
    // Global is listed second and Slow is its parent, so a binding that merely took the first
    // group would fail the number check below.
    registry({{"Slow", 0, 0.5f}, {"Global", 1, 1}});
    auto& ability = SceneObject::create("ability").addComponent<Ability>();
    step(Frame);
    TimeControllerElement& binding = ability.time();
    EXPECT_EQ(binding._groupName, 2);
    EXPECT_EQ(&ability.time(), &binding);  // cached
    // 0.125 of frame time × 1 for Global × 0.5 for its parent Slow × 1 for the binding gives
    // 0.0625.
    EXPECT_FLOAT_EQ(binding.deltaTime(), Frame * 1 * 0.5f * 1);
    EXPECT_TRUE(log().lines().empty());

    engine::Time::timeScale(2);  // the global scale applies to every group
    step(Frame);
    // The frame delta already holds the global scale: 2 × 0.125 = 0.25, and Slow halves it to
    // 0.125.
    EXPECT_FLOAT_EQ(binding.deltaTime(), 2 * Frame * 0.5f);
}

TEST_F(TimeGroupTest, WithoutAGlobalGroupNewBindingsLandOnGroupOneAndTheNameIsReportedOnce) {
    registry({{"Slow", 0, 0.5f}, {"Fast", 0, 2}});
    auto& a = SceneObject::create("a").addComponent<Ability>();
    auto& b = SceneObject::create("b").addComponent<Ability>();
    step(Frame);
    EXPECT_EQ(a.time()._groupName, 1);
    EXPECT_EQ(b.time()._groupName, 1);
    EXPECT_FLOAT_EQ(a.time().deltaTime(), Frame * 0.5f);
    // Two bindings missed the name, but only one warning is written, so the report is limited per
    // name and not per binding.
    EXPECT_EQ(log().count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log().containsSubstring("'Global'"));
}

TEST_F(TimeGroupTest, WithNoRegistryAnEmptyOneIsCreatedAndBindingsRunOnTheFrameDelta) {
    auto& ability = SceneObject::create("ability").addComponent<Ability>();
    step(Frame);
    TimeControllerElement& binding = ability.time();
    binding.timeScale = 3;
    // With no group to scale it, only the binding's own factor applies: 0.125 × 3 = 0.375.
    EXPECT_FLOAT_EQ(binding.deltaTime(), Frame * 3);
    Ref<TimeKeeper> keeper = TimeKeeper::InstanceRaw();
    ASSERT_TRUE(keeper);
    EXPECT_TRUE(keeper->timerGroup.empty());
    EXPECT_EQ(keeper->sceneObject().scene(), &world().persistentScene());
    EXPECT_EQ(world().persistentScene().rootCount(), 1u);
}

TEST_F(TimeGroupTest, AnExistingBindingIsUsedAsConfiguredAndRawAccessAddsWithoutLooking) {
    registry({{"Slow", 0, 0.5f}, {"Global", 0, 1}});
    SceneObject& o = SceneObject::create("ability");
    auto& own = o.addComponent<TimeControllerElement>();
    // Group 1 is not what an automatic choice would give, as Global is number 2. A value still at
    // 1 after time() proves that an existing binding is left as configured.
    own._groupName = 1;
    own.timeScale = 4;
    auto& ability = o.addComponent<Ability>();
    EXPECT_EQ(&ability.time(), &own);
    EXPECT_EQ(own._groupName, 1);

    auto& other = o.addComponent<Ability>();
    // timeRaw() adds a binding even though the object already has one, and leaves its group at 0
    // instead of joining Global.
    TimeControllerElement& raw = other.timeRaw();
    EXPECT_NE(&raw, &own);
    EXPECT_EQ(raw._groupName, 0);
    EXPECT_EQ(o.getComponents<TimeControllerElement>().size(), 2u);

    // A destroyed binding is not kept in the cache.
    engine::Object::destroy(&own);
    step(Frame);
    // With its cached binding destroyed, time() searches the object again and finds the one that
    // timeRaw() added for the other ability.
    EXPECT_EQ(&ability.time(), &raw);
}

TEST_F(TimeGroupTest, FollowersTakeTheTopBindingsTimeWhateverTheirOwnSettings) {
    registry({{"Slow", 0, 0.5f}, {"Fast", 0, 2}});
    step(Frame);
    // Each binding has settings that would give a different delta on its own: top 0.125, middle
    // 2.5, follower 0. Equal results therefore prove that only the top's settings count, also over
    // two links.
    auto& top = bindingOn("top", 1, 2);
    auto& middle = bindingOn("middle", 2, 10);
    auto& follower = bindingOn("follower", 2, 0);
    middle.timeLineParent = &top;
    follower.timeLineParent = &middle;
    EXPECT_FLOAT_EQ(top.deltaTime(), Frame * 0.5f * 2);
    EXPECT_FLOAT_EQ(middle.deltaTime(), top.deltaTime());
    EXPECT_FLOAT_EQ(follower.deltaTime(), top.deltaTime());

    // When the followed binding dies, the follower is its own top again.
    engine::Object::destroy(&top.sceneObject());
    step(Frame);
    // Now middle's own group and scale apply: 0.125 × 2 for Fast × 10 = 2.5.
    EXPECT_FLOAT_EQ(middle.deltaTime(), Frame * 2 * 10);
}

TEST_F(TimeGroupTest, GroupLookupsAndPickerNames) {
    TimeKeeper& keeper = registry({{"A", 0, 1}, {"B", 0, 1}});
    // Numbers start at 1, so with two groups 0, negative numbers and 3 all address nothing and
    // give null.
    for (int bad : {0, -3, 3}) EXPECT_EQ(keeper.getTimeController(bad), nullptr) << bad;
    EXPECT_EQ(keeper.getTimeController(2)->nameGroup, "B");
    EXPECT_EQ(keeper.getTimer("B"), keeper.getTimeController(2));
    EXPECT_EQ(keeper.getTimer("C"), nullptr);
    EXPECT_EQ(keeper.getTimeLineIndex("B"), 2);
    // The picker puts "Root" at position 0, so a name's position in this list equals its group
    // number, with 0 standing for no group.
    EXPECT_EQ(keeper.getAllTimerName(), (std::vector<std::string>{"Root", "A", "B"}));

    TimeController* a = keeper.getTimeController(1);
    // Adding a group that is already listed changes nothing, so the size stays at 2.
    keeper.addTimerGroup(a);
    EXPECT_EQ(keeper.timerGroup.size(), 2u);
    keeper.removeTimerGroup(a);
    EXPECT_EQ(keeper.getAllTimerName(), (std::vector<std::string>{"Root", "B"}));

    // The authoring clamp keeps picked numbers inside the picker's names.
    EXPECT_EQ(a->customParent(1, "parent"), 1);
    // After the removal the names are "Root" and "B", so the highest position is 1 and 2 is
    // lowered to it. Only the upper end is clamped, as the next line shows with -1.
    EXPECT_EQ(a->customParent(2, "parent"), 1);
    EXPECT_EQ(a->customParent(-1, "parent"), -1);
}

TEST_F(TimeGroupTest, AFrozenGroupStopsOnlyItsOwnBindings) {
    registry({{"Frozen", 0, 0}, {"Running", 0, 1}});
    step(Frame);
    EXPECT_EQ(bindingOn("stopped", 1).deltaTime(), 0);
    EXPECT_FLOAT_EQ(bindingOn("moving", 2).deltaTime(), Frame);
}

TEST_F(TimeGroupTest, MissingOrDestroyedGroupsFallBackToTheFrameDelta) {
    // Group 3 names parent 7 in a list of three. Such a parent counts as absent, and the group's
    // own scale still applies.
    TimeKeeper& keeper = registry({{"Slow", 0, 0.5f}, {"Child", 1, 3}, {"Orphan", 7, 3}});
    step(Frame);
    EXPECT_FLOAT_EQ(bindingOn("none", 0, 2).deltaTime(), Frame * 2);
    EXPECT_FLOAT_EQ(bindingOn("past the end", 9, 2).deltaTime(), Frame * 2);
    EXPECT_FLOAT_EQ(group(3).getDeltaTime(), Frame * 3);  // parent number addresses nothing
    EXPECT_FLOAT_EQ(group(2).deltaTime(), Frame);         // the frame delta, no group scale

    // The destroyed group keeps its place in the list, so Child is still number 2 afterwards. Its
    // lost parent stops contributing, which leaves 0.125 × 3 = 0.375.
    engine::Object::destroy(&keeper.getTimeController(1)->sceneObject());
    step(Frame);
    EXPECT_FLOAT_EQ(bindingOn("on destroyed", 1, 2).deltaTime(), Frame * 2);
    EXPECT_FLOAT_EQ(group(2).getDeltaTime(), Frame * 3);
}

// A binding on its own reads its group in place; one that follows it takes the full lookup.
// Both must agree to the bit after every change of the group, the binding or the frame.
TEST_F(TimeGroupTest, AnUnchainedBindingReadsWhatItsFollowerReadsAfterEveryChange) {
    TimeKeeper& keeper = registry({{"Slow", 0, 0.5f}, {"Child", 1, 3}});
    step(Frame);
    TimeControllerElement& top = bindingOn("top", 1, 0.3f);
    // Group 2 and scale 7 must have no effect while this binding follows top. If they leaked into
    // the result, every comparison below would fail.
    TimeControllerElement& follower = bindingOn("follower", 2, 7);
    follower.timeLineParent = &top;
    // Uses exact equality, not EXPECT_FLOAT_EQ: the two read paths have to multiply in an order
    // that rounds alike.
    const auto same = [&](const char* what) { EXPECT_EQ(top.deltaTime(), follower.deltaTime()) << what; };
    EXPECT_FLOAT_EQ(top.deltaTime(), Frame * 0.5f * 0.3f);
    same("a group with no parent");
    group(1).timScale = 0.7f;
    EXPECT_FLOAT_EQ(top.deltaTime(), Frame * 0.7f * 0.3f);
    same("its scale changed");
    top._groupName = 2;
    // Moving to Child brings in both group scales: 0.125 × 0.7 × 3 × 0.3 = 0.07875. The next
    // change drops the parent, and with it the 0.7, giving 0.1125.
    EXPECT_FLOAT_EQ(top.deltaTime(), Frame * 0.7f * 3 * 0.3f);
    same("a group with a parent");
    group(2)._parent = 0;
    EXPECT_FLOAT_EQ(top.deltaTime(), Frame * 3 * 0.3f);
    same("the parent dropped");
    top.timeScale = 1.9f;
    same("the binding's scale changed");
    engine::Time::timeScale(3);
    step(Frame);
    same("the global scale changed");
    for (int number : {0, -1, 3, 9}) {
        top._groupName = number;
        // The global scale of 3 is part of the frame delta and the group contributes nothing:
        // 0.375 × 1.9 = 0.7125.
        EXPECT_FLOAT_EQ(top.deltaTime(), 3 * Frame * 1.9f) << number;
        same("a number that addresses no group");
    }
    top._groupName = 1;
    engine::Object::destroy(&keeper.getTimeController(1)->sceneObject());
    step(Frame);
    EXPECT_FLOAT_EQ(top.deltaTime(), 3 * Frame * 1.9f);
    same("a destroyed group");
}

TEST_F(TimeGroupTest, LoopsInGroupParentsOrBindingChainsEndOnTheFrameDeltaAndAreLoggedOnce) {
    // A and B are each other's parent, Self is its own parent, and Below hangs under A without
    // being part of the loop.
    registry({{"A", 2, 0.5f}, {"B", 1, 0.25f}, {"Self", 3, 4}, {"Below", 1, 2}});
    step(Frame);
    for (int i = 0; i < 3; ++i) {
        // A loop drops every parent factor, so A gives 0.125 × 0.5 = 0.0625 and B's 0.25 does not
        // enter.
        EXPECT_FLOAT_EQ(group(1).getDeltaTime(), Frame * 0.5f);
        EXPECT_FLOAT_EQ(group(3).getDeltaTime(), Frame * 4);
        EXPECT_FLOAT_EQ(group(4).getDeltaTime(), Frame * 2);  // leads into the loop
    }
    // One error for each group that was asked, 1, 3 and 4, although each was asked three times.
    EXPECT_EQ(log().count(engine::LogLevel::Error), 3u);

    log().clear();
    auto& a = bindingOn("a", 0, 3);
    auto& b = bindingOn("b", 0, 5);
    auto& c = bindingOn("c", 0, 7);
    a.timeLineParent = &b;
    b.timeLineParent = &c;
    // Closes a loop between b and c that a only leads into. a then counts as its own top and uses
    // its own scale: 0.125 × 3 = 0.375.
    c.timeLineParent = &b;
    auto& self = bindingOn("self", 0, 6);
    self.timeLineParent = &self;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(a.deltaTime(), Frame * 3);
        EXPECT_FLOAT_EQ(self.deltaTime(), Frame * 6);
    }
    // One error for a and one for self, however often they are read.
    EXPECT_EQ(log().count(engine::LogLevel::Error), 2u);
}

TEST_F(TimeGroupTest, ARegistryReachedBeforeItsCreationStepKeepsItsGroupsAcrossALoad) {
    // The scene's first component asks for its binding while the registry further down is
    // not created yet: the lookup makes it the instance before its creation step.
    SceneObject& root = SceneObject::create("root", false);
    auto& early = root.addComponent<EarlyAbility>();
    // The registry sits below the inactive root, so its creation step comes after that of
    // EarlyAbility, which is on the root itself.
    registry({{"Slow", 0, 0.5f}, {"Global", 1, 1}}, &root.transform());
    root.setActive(true);
    EXPECT_EQ(early.time()._groupName, 2);

    loadSceneSingle("Battle");
    step(Frame);
    Ref<TimeKeeper> keeper = TimeKeeper::InstanceRaw();
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->timerGroup.size(), 2u);
    auto& later = SceneObject::create("later").addComponent<Ability>();
    EXPECT_EQ(later.time()._groupName, 2);
    // The list size alone would not show that the groups are alive, since a destroyed group keeps
    // its entry. The halved delta does: Slow was still found as the parent of Global.
    EXPECT_FLOAT_EQ(later.time().deltaTime(), Frame * 0.5f);
}

TEST_F(TimeGroupTest, WaitsCountBindingTime) {
    registry({{"Half", 0, 0.5f}});
    auto& binding = bindingOn("binding", 1);
    auto& runner = SceneObject::create("runner").addComponent<Runner>();

    runner.startRoutine(runner.waitThenMark(binding.WaitForSeconds(0)));
    EXPECT_TRUE(runner.done);  // no frame needed

    runner.done = false;
    runner.startRoutine(runner.waitThenMark(binding.WaitForSeconds(1)));
    stepFrames(15, Frame);  // 15 × 0.0625 of binding time
    EXPECT_FALSE(runner.done);
    // The sixteenth frame brings the binding's time to 16 × 0.0625 = 1, which ends the wait.
    step(Frame);
    EXPECT_TRUE(runner.done);

    // On a binding that goes away, and on an absent one, the wait ends instead of hanging.
    runner.done = false;
    runner.startRoutine(runner.waitThenMark(binding.WaitForSeconds(100)));
    // Destroys only the binding. The runner is on another object, so its routine keeps running and
    // has to notice that the binding is gone.
    engine::Object::destroy(&binding);
    stepFrames(2, Frame);
    EXPECT_TRUE(runner.done);

    runner.done = false;
    // A default WaitCustom has no binding. Its wait ends at once, without a frame, instead of
    // counting five seconds.
    runner.startRoutine(runner.waitThenMark(TimeControllerElement::WaitCustom{}.WaitForSeconds(5)));
    EXPECT_TRUE(runner.done);
}

TEST_F(TimeGroupTest, GroupsRegisterThemselvesOnlyWhileAuthoring) {
    TimeKeeper& keeper = registry({});
    auto& inPlay = SceneObject::create("in play").addComponent<TimeController>();
    EXPECT_TRUE(keeper.timerGroup.empty());

    // Outside play a new group adds itself to the registry's list and, unlike one destroyed in
    // play, also leaves it again when destroyed.
    world().setPlaying(false);
    auto& authored = SceneObject::create("authored").addComponent<TimeController>();
    ASSERT_EQ(keeper.timerGroup.size(), 1u);
    EXPECT_EQ(keeper.timerGroup[0].get(), &authored);
    engine::Object::destroy(&authored.sceneObject());
    step(Frame);
    EXPECT_TRUE(keeper.timerGroup.empty());
    (void)inPlay;
}

}  // namespace
