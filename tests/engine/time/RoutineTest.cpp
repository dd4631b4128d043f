#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

class Host : public Component {
public:
    std::vector<std::string> seen;
    int frameSeen = -1;

    Routine waitGame(float s) {
        co_await WaitForSeconds{s};
        seen.push_back("game");
        frameSeen = Time::frameCount();
    }
    Routine waitReal(float s) {
        co_await WaitForSecondsRealtime{s};
        seen.push_back("real");
        frameSeen = Time::frameCount();
    }
    Routine reuse(const WaitForSeconds& w) {
        co_await w;
        seen.push_back("first");
        co_await w;
        seen.push_back("second");
    }
    Routine endOfFrame() {
        co_await WaitForEndOfFrame{};
        seen.push_back("end");
    }
    Routine nextFrame() {
        co_await WaitForNextFrame{};
        seen.push_back("next");
    }
    Routine until(const bool* flag) {
        WaitUntil set{[flag] { return *flag; }};
        co_await set;
        seen.push_back("until");
    }
    Routine child() {
        seen.push_back("child-begin");
        co_await WaitForNextFrame{};
        seen.push_back("child-end");
    }
    Routine parent() {
        seen.push_back("parent-begin");
        co_await child();
        seen.push_back("parent-end");
    }
    Routine tagged(float s, std::string tag) {
        co_await WaitForSeconds{s};
        seen.push_back(tag);
    }
    Routine polled(std::string tag) {
        co_await WaitForNextFrame{};
        seen.push_back(tag);
    }
    // Waits `frames` times, noting the frame it resumes in; `then` starts when it is done.
    Routine eachFrame(std::string tag, int frames, bool endOfFrame = false, std::string then = {}) {
        for (int i = 0; i < frames; ++i) {
            if (endOfFrame) co_await WaitForEndOfFrame{};
            else co_await WaitForNextFrame{};
            seen.push_back(tag + std::to_string(Time::frameCount()));
        }
        if (!then.empty()) startRoutine(eachFrame(then, 2));
    }
    // Runs a whole frame from inside its own resumption, as a loading step may.
    Routine stepsInside() {
        co_await WaitForNextFrame{};
        seen.push_back("nest" + std::to_string(Time::frameCount()));
        World::current().step(1.0f / 60.0f);
        co_await WaitForNextFrame{};
        seen.push_back("after" + std::to_string(Time::frameCount()));
    }
    Routine throws() {
        co_await WaitForNextFrame{};
        throw std::runtime_error("boom");
    }
    bool recordLate = false;
    void onLateUpdate() override {
        if (recordLate) seen.push_back("late");
    }
};

// Notes when its frame goes, reading its owner as it does.
struct FrameGuard {
    Host* owner;
    std::vector<std::string>* out;
    ~FrameGuard() { out->push_back("frame gone, owner " + owner->sceneObject().name()); }
};

std::vector<std::string> lifetime;

class Keeper : public Component {
public:
    bool startOnDisable = true;
    Routine guarded(Host* self) {
        FrameGuard guard{self, &lifetime};
        co_await WaitForSeconds{10};
        lifetime.push_back("resumed");
    }
    Routine touching() {
        co_await WaitForNextFrame{};
        lifetime.push_back("resumed after destroy " + sceneObject().name());
    }
    void onDisable() override {
        if (startOnDisable) lifetime.push_back(startRoutine(touching()) ? "started in onDisable" : "refused in onDisable");
    }
};

// A wait can be awaited as a named value, never as a temporary.
template <class W>
concept AwaitableAsTemporary = requires(W&& w) { std::move(w).operator co_await(); };
template <class W>
concept AwaitableByName = requires(const W& w) { w.operator co_await(); };
static_assert(!AwaitableAsTemporary<WaitUntil> && !AwaitableAsTemporary<WaitWhile>);
static_assert(AwaitableByName<WaitUntil> && AwaitableByName<WaitWhile>);

class RoutineTest : public testing_support::WorldTest {
protected:
    Host& host() {
        if (!host_) host_ = &SceneObject::create("host").addComponent<Host>();
        return *host_;
    }
    Host* host_ = nullptr;
};

struct ScaleCase {
    float scale;
    int gameFrame;  // frame at which a 1 s game-time wait ends, with 0.25 s frames (-1: never within 10)
    int realFrame;
};

class TimeScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    const ScaleCase c = GetParam();
    Time::timeScale(c.scale);
    Host& game = host();
    Host& real = SceneObject::create("other").addComponent<Host>();
    game.startRoutine(game.waitGame(1.0f));
    real.startRoutine(real.waitReal(1.0f));
    stepFrames(10, 0.25f);
    EXPECT_EQ(game.frameSeen, c.gameFrame);
    EXPECT_EQ(real.frameSeen, c.realFrame);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 4, 4}, ScaleCase{1.5f, 3, 4}, ScaleCase{0.0f, -1, 4}));

TEST_F(RoutineTest, ZeroWaitDoesNotSuspendAndWaitObjectsTimeAfresh) {
    Host& h = host();
    h.startRoutine(h.waitGame(0));
    EXPECT_EQ(h.seen, (std::vector<std::string>{"game"}));

    h.seen.clear();
    WaitForSeconds half{0.5f};
    h.startRoutine(h.reuse(half));
    stepFrames(2, 0.25f);
    EXPECT_EQ(h.seen, (std::vector<std::string>{"first"}));
    step(0.25f);
    EXPECT_TRUE(std::find(h.seen.begin(), h.seen.end(), "second") == h.seen.end());
    step(0.25f);
    EXPECT_EQ(h.seen.back(), "second");
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdatesAndNextFrameWaitsAFrame) {
    Host& h = host();
    h.recordLate = true;
    step();
    h.seen.clear();
    h.startRoutine(h.endOfFrame());
    h.startRoutine(h.nextFrame());
    step();
    EXPECT_EQ(h.seen, (std::vector<std::string>{"next", "late", "end"}));
}

// Routines waiting frame after frame resume once a frame each, in start order, frame after
// frame; one started while the phase runs waits for the next frame.
TEST_F(RoutineTest, FrameWaitsRepeatedEveryFrameResumeOnceAFrameInStartOrder) {
    Host& h = host();
    step();
    const int f = Time::frameCount();
    auto at = [&](const char* tag, int frame) { return tag + std::to_string(f + frame); };
    h.startRoutine(h.eachFrame("a", 3, false, "c"));
    h.startRoutine(h.eachFrame("e", 4, true));
    h.startRoutine(h.eachFrame("b", 2));
    stepFrames(5);
    EXPECT_EQ(h.seen, (std::vector<std::string>{at("a", 1), at("b", 1), at("e", 1), at("a", 2), at("b", 2), at("e", 2),
                                                at("a", 3), at("e", 3), at("c", 4), at("e", 4), at("c", 5)}));
    EXPECT_EQ(world().routines().count(), 0u);
}

// A frame run inside a resumption resumes and ends routines of its own, and frees them: the
// outer frame's waiting routines still wait and go on in start order afterwards.
TEST_F(RoutineTest, FrameWaitsHoldThroughAFrameRunInsideAResumption) {
    Host& h = host();
    step();
    const int f = Time::frameCount();
    auto at = [&](const char* tag, int frame) { return tag + std::to_string(f + frame); };
    h.startRoutine(h.eachFrame("a", 1));
    h.startRoutine(h.stepsInside());
    h.startRoutine(h.eachFrame("b", 3));
    h.startRoutine(h.eachFrame("c", 1));
    stepFrames(3);
    // Frame 1: a, then the nested frame 2 resumes b and c (c and a end there), then b in the
    // outer frame 1 is not due again; frames 3 and 4 go on as usual.
    EXPECT_EQ(h.seen, (std::vector<std::string>{at("a", 1), at("nest", 1), at("b", 2), at("c", 2), at("after", 3),
                                                at("b", 3), at("b", 4)}));
    EXPECT_EQ(world().routines().count(), 0u);
}

TEST_F(RoutineTest, DeactivatingStopsRoutinesButDisablingDoesNot) {
    Host& h = host();
    h.startRoutine(h.waitGame(0.1f));
    h.enabled(false);
    step(0.2f);
    EXPECT_EQ(h.seen, (std::vector<std::string>{"game"}));

    h.enabled(true);
    h.seen.clear();
    h.startRoutine(h.waitGame(0.1f));
    h.sceneObject().setActive(false);
    h.sceneObject().setActive(true);
    step(0.2f);
    EXPECT_TRUE(std::find(h.seen.begin(), h.seen.end(), "game") == h.seen.end());
}

TEST_F(RoutineTest, NothingStartsOnAnInactiveObject) {
    Host& h = host();
    h.sceneObject().setActive(false);
    EXPECT_FALSE(h.startRoutine(h.waitGame(0)));
    EXPECT_TRUE(h.seen.empty());
}

// Waits ending in the same frame resume in start order, whatever their due times and kinds;
// a stopped wait never resumes, and a long wait costs nothing until it is due.
TEST_F(RoutineTest, WaitsEndingTogetherResumeInStartOrder) {
    Host& h = host();
    h.startRoutine(h.tagged(0.05f, "late-due"));
    h.startRoutine(h.polled("next"));
    h.startRoutine(h.tagged(0.01f, "early-due"));
    const RoutineHandle dropped = h.startRoutine(h.tagged(0.02f, "stopped"));
    h.startRoutine(h.tagged(1000.0f, "far"));
    h.stopRoutine(dropped);
    step(0.1f);
    EXPECT_EQ(h.seen, (std::vector<std::string>{"late-due", "next", "early-due"}));
    EXPECT_EQ(world().routines().count(), 1u);
    stepFrames(10, 0.1f);
    EXPECT_EQ(h.seen.size(), 3u);
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    Host& h = host();
    RoutineHandle a = h.startRoutine(h.waitGame(0.1f));
    h.startRoutine(h.waitReal(0.1f));
    EXPECT_TRUE(world().routines().running(a));
    h.stopRoutine(a);
    EXPECT_FALSE(world().routines().running(a));
    step(0.2f);
    EXPECT_EQ(h.seen, (std::vector<std::string>{"real"}));

    h.startRoutine(h.waitGame(0.1f));
    h.startRoutine(h.waitReal(0.1f));
    h.stopAllRoutines();
    step(0.2f);
    EXPECT_EQ(h.seen.size(), 1u);
}

TEST_F(RoutineTest, ConditionsChildRoutinesAndErrors) {
    Host& h = host();
    h.recordLate = true;
    bool flag = false;
    h.startRoutine(h.until(&flag));
    h.startRoutine(h.parent());
    h.startRoutine(h.throws());
    EXPECT_EQ(h.seen, (std::vector<std::string>{"parent-begin", "child-begin"}));
    step();
    EXPECT_EQ(h.seen, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end", "late"}));
    EXPECT_TRUE(log().containsSubstring("boom"));
    flag = true;
    step();
    EXPECT_EQ(h.seen.back(), "late");
    EXPECT_EQ(h.seen[h.seen.size() - 2], "until");
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutines) {
    Host& h = host();
    h.startRoutine(h.waitGame(1.0f));
    EXPECT_EQ(world().routines().count(), 1u);
    Object::destroy(&h.sceneObject());
    step();
    EXPECT_EQ(world().routines().count(), 0u);
}

TEST_F(RoutineTest, NoRoutineOutlivesItsOwner) {
    // Destroying the object, and unloading its scene: a routine started in onDisable is
    // refused, and the frames of the running ones go before the owner does.
    for (const bool unload : {false, true}) {
        SCOPED_TRACE(unload ? "scene unload" : "destroy");
        lifetime.clear();
        Scene& scene = world().createScene(unload ? "Doomed" : "Kept");
        world().setActiveScene(scene);
        SceneObject& o = SceneObject::create("owner");
        Host& h = o.addComponent<Host>();
        Keeper& k = o.addComponent<Keeper>();
        k.startRoutine(k.guarded(&h));
        step();
        if (unload) world().unloadScene(scene);
        else Object::destroy(&o);
        step();
        step();
        EXPECT_EQ(lifetime, (std::vector<std::string>{"refused in onDisable", "frame gone, owner owner"}));
        EXPECT_EQ(world().routines().count(), 0u);
    }
}

TEST_F(RoutineTest, AWaitOfNaNOrInfiniteSecondsIsRefused) {
    Host& h = host();
    for (float s : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        h.seen.clear();
        h.startRoutine(h.waitGame(s));
        h.startRoutine(h.waitReal(s));
        EXPECT_EQ(h.seen, (std::vector<std::string>{"game", "real"}));
    }
    EXPECT_EQ(log().count(LogLevel::Error), 4u);
    EXPECT_TRUE(log().containsSubstring("the wait is refused"));
}

}  // namespace
