#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override {
        note("start");
        if (onStarted) onStarted();
    }
    void onUpdate() override {
        note("update");
        if (onTick) onTick();
    }
    void onLateUpdate() override { note("late"); }
    void onDestroy() override { note("destroy"); }
    std::function<void()> onTick;
    std::function<void()> onStarted;

private:
    void note(const char* what) { journal.push_back(tag_ + ":" + what); }
    std::string tag_;
};

// Activates another object from inside its own enable hook.
class Activator : public Component {
public:
    Ref<SceneObject> target;
    void onEnable() override {
        journal.push_back("activator:enable");
        if (target) target->setActive(true);
    }
};

class Plain : public Component {};

// Per-frame steps reached through bases: the frame must call the override of the object's
// own type whichever way the component was made.
class Stepper : public Component {
public:
    std::vector<std::string>* out = nullptr;
    void onUpdate() override { out->push_back("stepper"); }
    void onFixedStep() override { out->push_back("stepper:fixed"); }
};
class Inherits : public Stepper {};
class Overrides : public Inherits {
public:
    void onUpdate() override { out->push_back("overrides"); }
    void onLateUpdate() override { out->push_back("overrides:late"); }
};
ENGINE_KIND_NAMED(Overrides, "LifecycleTest.Overrides");

class AppListener : public Component {
public:
    void onApplicationPause(bool paused) override { journal.push_back(paused ? "paused" : "resumed"); }
    void onApplicationQuit() override { journal.push_back("quit"); }
};

class LifecycleTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        journal.clear();
    }
    std::vector<std::string> take() {
        auto out = journal;
        journal.clear();
        return out;
    }
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    SceneObject& o = SceneObject::create("a");
    o.addComponent<Recorder>();
    EXPECT_EQ(take(), (V{"r:create", "r:enable"}));  // at once on an active object

    step();
    EXPECT_EQ(take(), (V{"r:start", "r:update", "r:late"}));
    step();
    EXPECT_EQ(take(), (V{"r:update", "r:late"}));

    Object::destroy(&o);
    EXPECT_TRUE(take().empty());  // deferred
    step();
    EXPECT_EQ(take(), (V{"r:update", "r:late", "r:disable", "r:destroy"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivation) {
    SceneObject& o = SceneObject::create("a", false);
    auto& r = o.addComponent<Recorder>();
    step();
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(r.created());

    o.setActive(true);
    EXPECT_EQ(take(), (V{"r:create", "r:enable"}));
    o.setActive(false);
    EXPECT_EQ(take(), (V{"r:disable"}));
    o.setActive(true);
    EXPECT_EQ(take(), (V{"r:enable"}));  // creation runs once
    step();
    EXPECT_EQ(take(), (V{"r:start", "r:update", "r:late"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrStarted) {
    SceneObject& o = SceneObject::create("a", false);
    auto& r = o.addComponent<Recorder>();
    r.enabled(false);
    o.setActive(true);
    EXPECT_EQ(take(), (V{"r:create"}));
    step();
    EXPECT_TRUE(take().empty());
    r.enabled(true);
    EXPECT_EQ(take(), (V{"r:enable"}));
    step();
    EXPECT_EQ(take(), (V{"r:start", "r:update", "r:late"}));
}

TEST_F(LifecycleTest, ChildActivityFollowsParents) {
    SceneObject& parent = SceneObject::create("p");
    SceneObject& child = SceneObject::create("c", parent.transform());
    child.addComponent<Recorder>("c");
    take();
    parent.setActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(take(), (V{"c:disable"}));

    child.setActive(false);
    parent.setActive(true);
    EXPECT_TRUE(take().empty());  // the child is still switched off itself
    child.setActive(true);
    EXPECT_EQ(take(), (V{"c:enable"}));
}

TEST_F(LifecycleTest, ActivationInsideAHookRunsNestedHooks) {
    SceneObject& other = SceneObject::create("other", false);
    other.addComponent<Recorder>("o");
    SceneObject& host = SceneObject::create("host", false);
    host.addComponent<Activator>().target = &other;
    host.setActive(true);
    EXPECT_EQ(take(), (V{"activator:enable", "o:create", "o:enable"}));
}

// A hook that switches another object with children, inside a switch of a subtree: the inner
// subtree's hooks run at once, then the outer walk goes on where it was, in hierarchy order.
TEST_F(LifecycleTest, SwitchingASubtreeInsideAHookKeepsTheOrder) {
    SceneObject& other = SceneObject::create("other", false);
    other.addComponent<Recorder>("o");
    SceneObject::create("oc", other.transform()).addComponent<Recorder>("oc");
    SceneObject& host = SceneObject::create("host", false);
    host.addComponent<Recorder>("h");
    SceneObject& child = SceneObject::create("c", host.transform());
    child.addComponent<Activator>().target = &other;
    child.addComponent<Recorder>("c");
    SceneObject::create("g", child.transform()).addComponent<Recorder>("g");
    SceneObject::create("g2", child.transform()).addComponent<Recorder>("g2");
    take();

    host.setActive(true);
    EXPECT_EQ(take(), (V{"h:create", "h:enable", "activator:enable", "o:create", "o:enable", "oc:create", "oc:enable",
                         "c:create", "c:enable", "g:create", "g:enable", "g2:create", "g2:enable"}));
    host.setActive(false);
    other.setActive(false);
    EXPECT_EQ(take(), (V{"h:disable", "c:disable", "g:disable", "g2:disable", "o:disable", "oc:disable"}));
    host.setActive(true);
    EXPECT_EQ(take(), (V{"h:enable", "activator:enable", "o:enable", "oc:enable", "c:enable", "g:enable", "g2:enable"}));
}

// A root over a few childless children and one over a deeper tree switch alike: children
// in order after the root, one switched off itself left alone, nested switches run at once.
TEST_F(LifecycleTest, FlatAndDeepSubtreesSwitchInTheSameOrder) {
    for (const bool deep : {false, true}) {
        SCOPED_TRACE(deep ? "deep" : "flat");
        SceneObject& other = SceneObject::create("other", false);
        other.addComponent<Recorder>("o");
        SceneObject::create("oc", other.transform()).addComponent<Recorder>("oc");
        SceneObject& host = SceneObject::create("host", false);
        host.addComponent<Recorder>("h");
        SceneObject& a = SceneObject::create("a", host.transform());
        a.addComponent<Activator>().target = &other;
        a.addComponent<Recorder>("a");
        SceneObject::create("off", host.transform(), false).addComponent<Recorder>("off");
        SceneObject::create("b", host.transform()).addComponent<Recorder>("b");
        if (deep) SceneObject::create("g", a.transform()).addComponent<Recorder>("g");
        take();

        host.setActive(true);
        V on = {"h:create", "h:enable", "activator:enable", "o:create", "o:enable", "oc:create", "oc:enable",
                "a:create", "a:enable"};
        if (deep) on.insert(on.end(), {"g:create", "g:enable"});
        on.insert(on.end(), {"b:create", "b:enable"});
        EXPECT_EQ(take(), on);
        host.setActive(false);
        V off = {"h:disable", "a:disable"};
        if (deep) off.push_back("g:disable");
        off.push_back("b:disable");
        EXPECT_EQ(take(), off);
        EXPECT_FALSE(a.activeInHierarchy());
        Object::destroy(&host);
        Object::destroy(&other);
        step();
        take();
    }
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredAndObjectStillReadsPresent) {
    SceneObject& a = SceneObject::create("a");
    SceneObject& b = SceneObject::create("b");
    auto& ra = a.addComponent<Recorder>("a");
    b.addComponent<Recorder>("b");
    Ref<SceneObject> bRef = &b;
    bool presentAfterRequest = false;
    ra.onTick = [&] {
        Object::destroy(bRef.get());
        presentAfterRequest = bool(bRef);
    };
    step();
    EXPECT_TRUE(presentAfterRequest);
    // b still updates this frame: it is destroyed at the end of it.
    EXPECT_EQ(take(), (V{"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:update",
                         "b:update", "a:late", "b:late", "b:disable", "b:destroy"}));
    EXPECT_FALSE(bRef);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    SceneObject& a = SceneObject::create("a");
    auto& ra = a.addComponent<Recorder>("a");
    step();
    take();
    // Once only, by a flag: clearing the running callback from inside it would free its own captures.
    bool added = false;
    ra.onTick = [&] {
        if (added) return;
        added = true;
        a.addComponent<Recorder>("n");
    };
    step();
    EXPECT_EQ(take(), (V{"a:update", "n:create", "n:enable", "a:late"}));
    step();
    EXPECT_EQ(take(), (V{"n:start", "a:update", "n:update", "a:late", "n:late"}));
}

// Starts run in creation order whatever order they were queued in; one queued by a start runs
// at the next frame, and the frames after it still start what they are given.
TEST_F(LifecycleTest, StartsRunInCreationOrderAndStartsQueuedByAStartWaitAFrame) {
    SceneObject& late = SceneObject::create("late", false);
    auto& first = late.addComponent<Recorder>("first");  // created first, queued last
    SceneObject& early = SceneObject::create("early");
    early.addComponent<Recorder>("second");
    late.setActive(true);
    bool added = false;
    first.onStarted = [&] {
        if (added) return;
        added = true;
        late.addComponent<Recorder>("third");
    };
    step();
    V got = take();
    std::erase_if(got, [](const std::string& e) { return e.find(":start") == std::string::npos; });
    EXPECT_EQ(got, (V{"first:start", "second:start"}));
    step();
    got = take();
    std::erase_if(got, [](const std::string& e) { return e.find(":start") == std::string::npos; });
    EXPECT_EQ(got, V{"third:start"});
    SceneObject::create("later").addComponent<Recorder>("fourth");
    step();
    got = take();
    std::erase_if(got, [](const std::string& e) { return e.find(":start") == std::string::npos; });
    EXPECT_EQ(got, V{"fourth:start"});
}

TEST_F(LifecycleTest, PerFrameStepsRunInCreationOrder) {
    SceneObject& late = SceneObject::create("late", false);
    late.addComponent<Recorder>("first");  // created first, activated last
    SceneObject& early = SceneObject::create("early");
    early.addComponent<Recorder>("second");
    late.setActive(true);
    step();
    take();
    step();
    EXPECT_EQ(take(), (V{"first:update", "second:update", "first:late", "second:late"}));
}

// A component switched on during a pass runs in it when it comes later in creation order,
// and from the next pass when it comes earlier; one switched off is skipped at once.
TEST_F(LifecycleTest, SwitchingComponentsDuringAPassKeepsCreationOrder) {
    SceneObject& o = SceneObject::create("o");
    auto& a = o.addComponent<Recorder>("a");
    auto& b = o.addComponent<Recorder>("b");
    auto& c = o.addComponent<Recorder>("c");
    auto& d = o.addComponent<Recorder>("d");
    step();
    b.enabled(false);
    take();
    bool once = true;
    a.onTick = [&] {
        if (!once) return;
        b.enabled(true);
        d.enabled(false);
    };
    c.onTick = [&] {
        if (!once) return;
        once = false;
        a.enabled(false);
        a.enabled(true);
    };
    step();
    EXPECT_EQ(take(), (V{"a:update", "b:enable", "d:disable", "b:update", "c:update", "a:disable", "a:enable",
                         "a:late", "b:late", "c:late"}));
    d.enabled(true);
    take();
    step();
    EXPECT_EQ(take(), (V{"a:update", "b:update", "c:update", "d:update", "a:late", "b:late", "c:late", "d:late"}));
}

// A paused per-frame step leaves the pass but keeps its place: resumed during a pass it runs
// in it when it comes later in creation order, and from the next pass when it comes earlier.
// Its other hooks go on, and a switch off and on while paused does not resume it.
TEST_F(LifecycleTest, PausedStepsKeepTheirPlaceInCreationOrder) {
    SceneObject& o = SceneObject::create("o");
    auto& a = o.addComponent<Recorder>("a");
    auto& b = o.addComponent<Recorder>("b");
    auto& c = o.addComponent<Recorder>("c");
    step();
    b.pauseHooks(hooks::Update);
    c.pauseHooks(hooks::Update);
    take();
    step();
    EXPECT_EQ(take(), (V{"a:update", "a:late", "b:late", "c:late"}));

    c.enabled(false);
    c.enabled(true);
    take();
    b.onTick = [&] { c.resumeHooks(hooks::Update); };
    bool once = true;
    a.onTick = [&] {
        if (!once) return;
        once = false;
        b.resumeHooks(hooks::Update);  // ahead of the pass: runs in it
    };
    step();
    EXPECT_EQ(take(), (V{"a:update", "b:update", "c:update", "a:late", "b:late", "c:late"}));

    // Resumed behind the pass: from the next one on.
    b.onTick = nullptr;
    a.pauseHooks(hooks::Update);
    c.onTick = [&] { a.resumeHooks(hooks::Update); };
    step();
    EXPECT_EQ(take(), (V{"b:update", "c:update", "a:late", "b:late", "c:late"}));
    c.onTick = nullptr;
    step();
    EXPECT_EQ(take(), (V{"a:update", "b:update", "c:update", "a:late", "b:late", "c:late"}));

    // Paused before its start, disabled: it starts, stays out until resumed, and a resume
    // while disabled waits for the enable.
    SceneObject& p = SceneObject::create("p");
    auto& d = p.addComponent<Recorder>("d");
    d.pauseHooks(hooks::Update);
    take();
    step();
    EXPECT_EQ(take(), (V{"d:start", "a:update", "b:update", "c:update", "a:late", "b:late", "c:late", "d:late"}));
    d.enabled(false);
    d.resumeHooks(hooks::Update);
    take();
    step();
    EXPECT_EQ(take(), (V{"a:update", "b:update", "c:update", "a:late", "b:late", "c:late"}));
    d.enabled(true);
    take();
    step();
    EXPECT_EQ(take(), (V{"a:update", "b:update", "c:update", "d:update", "a:late", "b:late", "c:late", "d:late"}));
}

// Pooled objects come and go at every hit. Whatever was switched off, switched back on,
// destroyed or added between frames, a pass runs exactly the enabled components, in creation
// order, however the hook lists keep them.
TEST_F(LifecycleTest, APassRunsTheEnabledOnesInCreationOrderThroughManySwitches) {
    struct Made {
        SceneObject* object;
        Recorder* recorder;
        std::string tag;
        bool gone = false;
    };
    std::vector<Made> made;  // in creation order
    auto add = [&] {
        const std::string tag = std::to_string(made.size());
        SceneObject& o = SceneObject::create(tag);
        made.push_back({&o, &o.addComponent<Recorder>(tag), tag});
    };
    for (int i = 0; i < 40; ++i) add();
    uint32_t seed = 7;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    std::vector<size_t> dying;
    for (int frame = 0; frame < 200; ++frame) {
        for (int op = 0; op < 6; ++op) {
            Made& m = made[next(uint32_t(made.size()))];
            if (m.gone) continue;
            switch (next(8)) {
                case 0: add(); break;
                case 1:
                    Object::destroy(m.object);  // at the end of the next frame
                    m.gone = true;
                    dying.push_back(size_t(&m - made.data()));
                    break;
                case 2:
                case 3:
                case 4: m.recorder->enabled(!m.recorder->enabled()); break;
                default: m.object->setActive(!m.object->activeSelf()); break;
            }
        }
        V want;
        for (const Made& m : made)
            if ((!m.gone || std::find(dying.begin(), dying.end(), size_t(&m - made.data())) != dying.end()) &&
                m.recorder->enabled() && m.object->activeSelf())
                want.push_back(m.tag + ":update");
        dying.clear();
        take();
        step();
        V got;
        for (const std::string& e : take())
            if (e.ends_with(":update")) got.push_back(e);
        ASSERT_EQ(got, want) << "frame " << frame;
    }
}

// Switched off long enough to be dropped from the hook lists, then back beside the holes
// that destroyed neighbours left: each still runs at its place in creation order.
TEST_F(LifecycleTest, ComponentsBackAfterALongPauseRunInCreationOrderBesideDestroyedOnes) {
    std::vector<SceneObject*> objects;
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 20; ++i) {
        objects.push_back(&SceneObject::create(std::to_string(i)));
        recorders.push_back(&objects.back()->addComponent<Recorder>(std::to_string(i)));
    }
    step();
    for (int i = 5; i < 10; ++i) recorders[size_t(i)]->enabled(false);
    step();
    step();
    Object::destroy(objects[4]);
    Object::destroy(objects[10]);
    step();
    for (int i : {5, 6, 9}) recorders[size_t(i)]->enabled(true);
    take();
    step();
    V got;
    for (const std::string& e : take())
        if (e.ends_with(":update")) got.push_back(e);
    V want;
    for (int i : {0, 1, 2, 3, 5, 6, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}) want.push_back(std::to_string(i) + ":update");
    EXPECT_EQ(got, want);
}

TEST_F(LifecycleTest, EachComponentRunsItsOwnTypesSteps) {
    std::vector<std::string> out;
    SceneObject& o = SceneObject::create("o");
    o.addComponent<Stepper>().out = &out;
    o.addComponent<Inherits>().out = &out;
    o.addComponent<Overrides>().out = &out;
    // Made as the most derived type but handed over as a base, and made by kind.
    std::unique_ptr<Stepper> asBase = std::make_unique<Overrides>();
    asBase->out = &out;
    o.attach(std::move(asBase), Component::hookMaskOf<Overrides>());
    const KindInfo* kind = Kinds::of<Overrides>();
    ASSERT_NE(kind, nullptr);
    auto& made = static_cast<Overrides&>(o.attach(kind->createComponent(), kind->hookMask));
    made.out = &out;
    step();
    out.clear();
    World::current().time().fixedDeltaTime = 1.0f;
    World::current().step(1.0f);
    EXPECT_EQ(out, (V{"stepper", "stepper", "overrides", "overrides", "overrides", "stepper:fixed", "stepper:fixed",
                      "stepper:fixed", "stepper:fixed", "stepper:fixed", "overrides:late", "overrides:late",
                      "overrides:late"}));
}

TEST_F(LifecycleTest, AThrowingStepIsLoggedAndThePassGoesOn) {
    SceneObject& o = SceneObject::create("o");
    auto& a = o.addComponent<Recorder>("a");
    o.addComponent<Recorder>("b");
    step();
    take();
    a.onTick = [] { throw std::runtime_error("a broken step"); };
    step();
    EXPECT_EQ(take(), (V{"a:update", "b:update", "a:late", "b:late"}));
    EXPECT_TRUE(log().contains("exception in onUpdate: a broken step"));
    step();
    EXPECT_EQ(take(), (V{"a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, NeverCreatedComponentGetsNoDestroyHook) {
    SceneObject& o = SceneObject::create("a", false);
    o.addComponent<Recorder>();
    Object::destroy(&o);
    step();
    EXPECT_TRUE(take().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    SceneObject& o = SceneObject::create("a");
    auto& r = o.addComponent<Recorder>();
    Ref<Recorder> ref = &r;
    step();
    take();
    Object::destroy(&r);
    EXPECT_TRUE(ref);
    step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(take(), (V{"r:update", "r:late", "r:disable", "r:destroy"}));
    EXPECT_EQ(o.componentCount(), 1u);  // the transform stays
}

TEST_F(LifecycleTest, DestroyTakesDescendants) {
    SceneObject& root = SceneObject::create("root");
    SceneObject& child = SceneObject::create("child", root.transform());
    SceneObject& grandchild = SceneObject::create("grandchild", child.transform());
    Ref<SceneObject> g = &grandchild;
    grandchild.addComponent<Recorder>("g");
    step();
    take();
    Object::destroy(&root);
    step();
    EXPECT_FALSE(g);
    EXPECT_EQ(take(), (V{"g:update", "g:late", "g:disable", "g:destroy"}));
}

// Handles kept in a process-wide list outlive the scene their objects lived in.
std::vector<Ref<Component>> processWideList;

TEST_F(LifecycleTest, HandlesReadAbsentAfterTheirSceneUnloads) {
    Scene& battle = world().createScene("Battle");
    world().setActiveScene(battle);
    SceneObject& enemy = SceneObject::create("enemy");
    auto& r = enemy.addComponent<Recorder>("e");
    processWideList = {Ref<Component>(&r)};
    Ref<Scene> sceneRef = &battle;

    SceneObject& keeper = SceneObject::create("keeper");
    keeper.addComponent<Recorder>("k");
    world().markSurvive(keeper);
    take();

    world().unloadScene(battle);
    EXPECT_EQ(take(), (V{"e:disable", "e:destroy"}));
    EXPECT_FALSE(processWideList[0]);
    EXPECT_FALSE(sceneRef);
    EXPECT_NE(SceneObject::find("keeper"), nullptr);
    processWideList.clear();
}

TEST_F(LifecycleTest, HandlesCompareByIdentity) {
    SceneObject& a = SceneObject::create("a");
    auto& p = a.addComponent<Plain>();
    Ref<Component> asBase = &p;
    Ref<Plain> asPlain = &p;
    EXPECT_TRUE(asBase == asPlain);
    EXPECT_EQ(refCast<Plain>(asBase).get(), &p);
    EXPECT_EQ(refCast<Recorder>(asBase).get(), nullptr);
    Ref<Plain> never;
    EXPECT_TRUE(never == nullptr);
    EXPECT_FALSE(never == asPlain);
    EXPECT_THROW(never->enabled(), MissingReference);
}

TEST_F(LifecycleTest, LookupsFollowTheSearchRules) {
    SceneObject& root = SceneObject::create("root");
    SceneObject& off = SceneObject::create("off", root.transform(), false);
    SceneObject& on = SceneObject::create("on", root.transform());
    auto& hidden = off.addComponent<Plain>();
    auto& shown = on.addComponent<Plain>();
    EXPECT_EQ(root.getComponentInChildren<Plain>(), &shown);  // inactive objects skipped
    EXPECT_EQ(root.getComponentInChildren<Plain>(true), &hidden);
    EXPECT_EQ(root.getComponentsInChildren<Plain>(true).size(), 2u);
    EXPECT_EQ(on.getComponentInParent<Transform>(), &on.transform());
    EXPECT_EQ(world().findObjectOfType<Plain>(), &shown);
    EXPECT_EQ(world().findObjectsOfType<Plain>(true).size(), 2u);
    EXPECT_EQ(root.transform().find("on"), &on.transform());
}

TEST_F(LifecycleTest, ApplicationNotificationsReachCreatedComponents) {
    SceneObject::create("on").addComponent<AppListener>();
    SceneObject::create("never", false).addComponent<AppListener>();  // not created yet
    world().pause(true);
    world().pause(false);
    EXPECT_FALSE(world().quitting());
    world().quit();
    EXPECT_TRUE(world().quitting());
    EXPECT_EQ(take(), (V{"paused", "resumed", "quit"}));
}

}  // namespace

namespace {

// A game-wide static that would outlive the world it points into. The registered resets
// stay for the whole process; they act only while this test arms them.
std::vector<std::string> statics;
std::vector<std::string> heardDuringReset;
bool armed = false;

TEST_F(LifecycleTest, AResetRunsEveryRegisteredResetOnceTheFreshWorldIsCurrent) {
    static const bool registered = [] {
        World::onReset([] {
            if (!armed) return;
            heardDuringReset.push_back("first, scenes=" + std::to_string(World::current().loadedScenes().size()));
            statics.clear();
        });
        World::onReset([] {
            if (armed) throw std::runtime_error("a broken reset");
        });
        World::onReset([] {
            if (armed) heardDuringReset.push_back("after the broken one");
        });
        return true;
    }();
    (void)registered;
    statics = {"Goblin", "Arrow"};
    SceneObject::create("Doomed");
    heardDuringReset.clear();
    armed = true;
    World::reset();
    armed = false;
    EXPECT_TRUE(statics.empty());
    // The fresh world (its untitled scene and the persistent one) is current while they run.
    EXPECT_EQ(heardDuringReset, (std::vector<std::string>{"first, scenes=2", "after the broken one"}));
    EXPECT_TRUE(log().containsSubstring("a broken reset"));
}

}  // namespace
