/*
 * Tests loading and unloading of named scenes, in a single or additive way, from outside a frame
 * and from inside one. The fixture registers builder functions under scene names. A test asks for
 * a load or unload, then calls step() where the work has to wait for a frame. Components in the
 * built scenes append their hooks to one shared journal, and take() returns and empties it, so
 * each expectation covers only what happened since the previous take(). Synchronous calls made
 * between frames are checked without a step, while asynchronous ones and those made during a frame
 * show their result after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

class Hooks : public Component {
public:
    Ref<SceneObject> partner;
    void onCreate() override {
        // The text depends on whether partner is set when the hook runs, so the journal shows how
        // much of the scene existed by then.
        note(partner ? "create(sees " + partner->name() + ")" : std::string("create"));
    }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override {
        // Only the first update is noted, so tests that step several frames don't collect a line
        // for each.
        if (!updated) note("update");
        updated = true;
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    bool updated = false;

private:
    void note(const std::string& what) { journal.push_back(sceneObject().name() + ":" + what); }
};

// Waits for a scene operation and notes when it resumed.
class Loader : public Component {
public:
    std::vector<std::string> seen;
    // Spans two frames: the first step resumes it after the load and it requests the unload
    // straight away, but Battle stays loaded until the next step.
    Routine loadThenUnload(SceneManager& scenes) {
        auto op = scenes.loadSceneAsync("Battle", LoadSceneMode::Additive);
        WaitForOperation loaded{op};
        co_await loaded;
        seen.push_back("loaded " + op->scene()->name());
        auto out = scenes.unloadSceneAsync("Battle");
        // A named wait: g++ 12 destroys a capturing lambda written inside co_await twice.
        WaitUntil unloaded{[out] { return out->isDone(); }};
        co_await unloaded;
        seen.push_back("unloaded");
    }
};

class SceneManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The base set-up comes first because scenes() looks up the current manager, and the
        // builders must be registered with that one.
        WorldTest::SetUp();
        journal.clear();
        scenes().addBuilder("Home", [](SceneBuild& b) {
            SceneObject& a = b.root("HomeObject");
            SceneObject& c = b.root("Camera");
            // partner is assigned after addComponent returns, yet the expected entry is
            // "create(sees Camera)". A create hook run inside addComponent would find it unset and
            // note plain "create".
            a.addComponent<Hooks>().partner = &c;
            c.addComponent<Hooks>();
            // Built inactive, so no line from Hidden may appear in any expected journal.
            b.root("Hidden", false).addComponent<Hooks>();
        });
        scenes().addBuilder("Battle", [](SceneBuild& b) { b.root("Arena").addComponent<Hooks>(); });
    }
    SceneManager& scenes() { return SceneManager::current(); }
    std::vector<std::string> take() {
        auto out = journal;
        journal.clear();
        return out;
    }
    std::vector<std::string> sceneNames() {
        std::vector<std::string> out;
        for (Scene* s : world().loadedScenes()) out.push_back(s->name());
        return out;
    }
};

using V = std::vector<std::string>;

TEST_F(SceneManagerTest, LoadingRunsCreationAndEnableHooksThenFirstActiveSteps) {
    auto op = scenes().loadSceneAsync("Home");
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(take().empty());
    step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    // Every object of the scene exists before the first hook runs.
    EXPECT_EQ(take(), (V{"HomeObject:create(sees Camera)", "HomeObject:enable", "Camera:create", "Camera:enable",
                         "HomeObject:start", "Camera:start", "HomeObject:update", "Camera:update"}));
    EXPECT_EQ(&world().activeScene(), op->scene());
    EXPECT_FALSE(SceneObject::find("Hidden"));
    EXPECT_EQ(sceneNames(), (V{"Home", "Persistent"}));  // the start-up scene went with the single load
}

TEST_F(SceneManagerTest, SingleLoadUnloadsEveryOtherSceneButKeepsSurvivors) {
    scenes().loadScene("Home");
    SceneObject& manager = SceneObject::create("Manager");
    manager.addComponent<Hooks>();
    world().markSurvive(manager);
    // Taken while Home is loaded, to check below that the handle turns absent with the scene.
    Ref<Hooks> camera(SceneObject::find("Camera")->getComponent<Hooks>());
    // Drops the create and enable lines of Home and Manager. Their starts are still pending:
    // Manager's comes in the next step, while Home's objects are unloaded before theirs and so
    // show only disable and destroy.
    take();

    scenes().loadSceneAsync("Battle");
    step();
    // Each unloaded component: disable, then destroy (the never-activated one has neither),
    // before the new scene's hooks.
    EXPECT_EQ(take(), (V{"HomeObject:disable", "HomeObject:destroy", "Camera:disable", "Camera:destroy",
                         "Arena:create", "Arena:enable", "Manager:start", "Arena:start", "Manager:update", "Arena:update"}));
    EXPECT_FALSE(camera);  // handles into the unloaded scene read absent
    EXPECT_NE(SceneObject::find("Manager"), nullptr);
    EXPECT_EQ(sceneNames(), (V{"Battle", "Persistent"}));
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveSceneAndARoutineCanWait) {
    scenes().loadScene("Home");
    Scene& home = world().activeScene();
    SceneObject& holder = SceneObject::create("Holder");
    world().markSurvive(holder);
    Loader& loader = holder.addComponent<Loader>();
    loader.startRoutine(loader.loadThenUnload(scenes()));
    step();
    EXPECT_EQ(loader.seen, (V{"loaded Battle"}));
    EXPECT_EQ(&world().activeScene(), &home);
    EXPECT_EQ(sceneNames(), (V{"Home", "Battle", "Persistent"}));
    // Battle is made active just before it is unloaded, so the last check shows the active scene
    // falling back to Home.
    EXPECT_TRUE(scenes().setActiveScene("Battle"));
    EXPECT_EQ(world().activeScene().name(), "Battle");
    EXPECT_FALSE(scenes().setActiveScene("Nowhere"));

    step();
    EXPECT_EQ(loader.seen, (V{"loaded Battle", "unloaded"}));
    EXPECT_EQ(sceneNames(), (V{"Home", "Persistent"}));
    EXPECT_EQ(&world().activeScene(), &home);
}

TEST_F(SceneManagerTest, UnknownScenesFailWithALogLine) {
    auto op = scenes().loadSceneAsync("Nowhere");
    // An unknown name finishes at once as failed, with no step needed.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(log().containsSubstring("no scene is registered as \"Nowhere\""));
    EXPECT_FALSE(scenes().unloadScene("Nowhere"));

    std::vector<std::string> events;
    scenes().sceneLoaded.add([&](Scene& s, LoadSceneMode) { events.push_back("loaded " + s.name()); });
    scenes().sceneUnloaded.add([&](const std::string& name) { events.push_back("unloaded " + name); });
    scenes().loadScene("Battle", LoadSceneMode::Additive);
    scenes().unloadScene("Battle");
    EXPECT_EQ(events, (V{"loaded Battle", "unloaded Battle"}));
}

// Unloads its own scene from its per-frame step, then reads itself.
class SelfUnloader : public Component {
public:
    bool done = false;
    int afterCall = 0;
    void onUpdate() override {
        if (done) return;
        done = true;
        EXPECT_TRUE(SceneManager::current().unloadScene("Battle"));
        afterCall = sceneObject().name() == "Arena" ? 1 : -1;  // freed memory under the sanitizer if it went now
    }
};

TEST_F(SceneManagerTest, SynchronousWorkInsideAFrameWaitsForTheFramesEnd) {
    // Replaces the fixture's Battle builder for this test, so Arena carries a SelfUnloader in
    // place of Hooks.
    scenes().addBuilder("Battle", [](SceneBuild& b) { b.root("Arena").addComponent<SelfUnloader>(); });
    scenes().loadScene("Battle", LoadSceneMode::Additive);
    Ref<SelfUnloader> self(SceneObject::find("Arena")->getComponent<SelfUnloader>());
    std::vector<std::string> events;
    scenes().sceneUnloaded.add([&](const std::string& name) { events.push_back("unloaded " + name); });
    step();
    EXPECT_FALSE(self);
    EXPECT_EQ(events, (V{"unloaded Battle"}));
    // Untitled is still there because Battle was loaded additively.
    EXPECT_EQ(sceneNames(), (V{"Untitled", "Persistent"}));

    // A load asked for inside a frame is there once the frame has ended.
    SceneObject& asker = SceneObject::create("Asker");
    // A non-null marker that is never dereferenced. If it started as null, the check after the
    // step would pass even when onUpdate never wrote the result.
    Scene* during = reinterpret_cast<Scene*>(1);
    asker.addComponent<Hooks>();
    world().markSurvive(asker);
    struct Ask : Component {
        Scene** out = nullptr;
        void onUpdate() override {
            if (out) *out = SceneManager::current().loadScene("Home", LoadSceneMode::Additive);
            // Clearing the pointer makes this a single request; later updates neither load again
            // nor write to the test's local.
            out = nullptr;
        }
    };
    asker.addComponent<Ask>().out = &during;
    step();
    // The call inside the frame had no scene to return yet, so it gave null; the scene has to be
    // looked up by name afterwards.
    EXPECT_EQ(during, nullptr);
    EXPECT_NE(world().findScene("Home"), nullptr);
}

}  // namespace
