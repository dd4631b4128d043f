#pragma once
// The world: every scene, object and component of the running game, the frame loop, time,
// clocks, routines, delayed calls and per-world systems (physics, particles, tweens...).
// One world is current; tests start each case with a fresh one (World::reset).
//
// Frame (World::step), in this order:
//   1. time advances; posted main-thread work runs
//   2. first-active steps (onStart) of components waiting for them, in creation order
//   3. per-frame steps (onUpdate), in creation order
//   4. fixed steps, zero or more (scaled time / 0.02 s): onFixedStep hooks, then the
//      physics systems (contacts delivered), then fixed-step waits
//   5. routines waiting for time, the next frame or a condition
//   6. delayed calls, then wall-clock continuations that are due
//   7. particle systems (births, deaths, per-particle events)
//   8. after-all-updates steps (onLateUpdate), then systems' late work (tweens after updates)
//   9. end-of-frame waits
//  10. deferred destroys
// Systems registered with the world are called at each phase (FramePhase).

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/TypeKey.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace engine {

class Component;
class SceneObject;
class Scene;
class DeviceClock;
class WallClock;
class RoutineScheduler;
class DelayedCalls;

enum class FramePhase {
    BeginFrame,   // after time advanced and posted work ran
    Update,       // after the per-frame steps
    Physics,      // once per fixed step, after the fixed-step hooks
    Particles,
    LateUpdate,   // after the after-all-updates steps
    EndOfFrame,   // after the end-of-frame waits, before deferred destroys
};

// A per-world service driven by the frame loop.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void onPhase(FramePhase /*phase*/) {}
    // The phases onPhase has work at, asked once when the system is made: the frame calls it
    // at those only.
    virtual uint32_t framePhases() const { return AllFramePhases; }

    static constexpr uint32_t phaseBit(FramePhase phase) { return 1u << static_cast<int>(phase); }
    static constexpr int FramePhaseCount = 6;
    static constexpr uint32_t AllFramePhases = (1u << FramePhaseCount) - 1;
};

// Work posted from any thread, run on the main thread at the start of a frame.
class MainThreadQueue {
public:
    static void post(std::function<void()> work);
    static void drain();
    static size_t pending();
    static void clear();
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static constexpr int MaxFixedStepsPerFrame = 8;

    // Inline, a load and a test: asked for everywhere, every frame (time getters, the bus).
    static World& current() {
        if (current_) [[likely]]
            return *current_;
        return makeCurrent();
    }
    // Tears the current world down (disable and destroy hooks run) and starts a fresh one.
    static void reset();
    // Tears down without starting another (process end).
    static void shutdown();
    // Game-wide statics that outlive a world (pools, free lists, hand-over fields) register
    // how they are cleared; reset() runs every registered reset, in registration order, once
    // the fresh world is current. Safe to call from a static initialiser.
    static void onReset(std::function<void()> clear);

    // One frame with this much real time (seconds); scaled time = real × time scale.
    void step(float realDelta);
    // Inside step(): work that would free its caller waits for the frame's end.
    bool inFrame() const { return inFrame_; }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }

    // False while authoring; some creation steps do nothing outside play.
    bool isPlaying() const { return playing_; }
    void setPlaying(bool value) { playing_ = value; }

    DeviceClock& deviceClock() { return *deviceClock_; }
    WallClock& wallClock() { return *wallClock_; }
    void setDeviceClock(std::unique_ptr<DeviceClock> clock);
    void setWallClock(std::unique_ptr<WallClock> clock);

    // ---- Scenes ----
    Scene& createScene(std::string name);   // appended to the loaded scenes
    Scene& activeScene();
    void setActiveScene(Scene& scene);
    Scene& persistentScene();
    // Loaded scenes in load order; the persistent scene comes last.
    std::vector<Scene*> loadedScenes() const;
    Scene* findScene(std::string_view name) const;
    // Disables, then destroys, every component of the scene's objects, at once.
    void unloadScene(Scene& scene);
    // Moves a top-level object (or the top of its hierarchy) to the persistent scene.
    void markSurvive(SceneObject& object);

    // First component of T among the loaded scenes (scene order, then hierarchy order);
    // active objects only unless includeInactive.
    template <class T> T* findObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

    // ---- Deferred work ----
    RoutineScheduler& routines() { return *routines_; }
    DelayedCalls& delayedCalls() { return *delayed_; }
    // Runs `work` on the main thread once `delay` of wall-clock time has passed, never
    // inside the call; an exception it throws is logged. Not cancelled when objects die.
    void afterWallClock(std::chrono::nanoseconds delay, std::function<void()> work);

    // ---- Systems ----
    template <class T> T& system();
    template <class T> T* findSystem() const;

    // ---- Application notifications ----
    void pause(bool paused);  // onApplicationPause to every live component
    void quit();              // onApplicationQuit to every live component, then teardown
    bool quitting() const { return quitting_; }

    // ---- Engine internals (scene objects and components call these) ----
    void requestDestroy(Object* object);
    void destroyNow(SceneObject& object);
    void destroyNow(Component& component);
    void registerComponent(Component& component);
    void unregisterComponent(Component& component);
    void sync(Component& component);            // run the hooks its state calls for
    void pauseHooks(Component& component, uint32_t mask);
    void resumeHooks(Component& component, uint32_t mask);
    void refreshActive(SceneObject& root);      // after an active flag changed
    void adopt(std::unique_ptr<SceneObject> object, Scene& scene);
    uint64_t nextSequence() { return ++sequence_; }
    // Moves on whenever a world is made or drops its systems, so lookups kept beside the
    // systems (the event bus's lists) know to look again.
    uint64_t systemsEpoch() const { return systemsEpoch_; }
    // Calls a hook, logging (not propagating) what it throws.
    template <class F> void guarded(const char* hook, F&& f);

private:
    static World& makeCurrent();
    static inline World* current_ = nullptr;

    template <class T> void collectFromScene(const Scene& s, bool includeInactive, std::vector<T*>& out, bool firstOnly) const;
    void runStarts();
    void runList(int list);
    void mergeAdded(int list);
    void runJoinedAhead(int list, uint64_t before);
    void enlist(Component& c, uint32_t lists);  // hooks:: bits
    void delist(Component& c, uint32_t lists);
    void compactLists();
    void runFixedSteps();
    void runWallClockWork();
    void processDestroys();
    void callSystems(FramePhase phase);
    void teardown();

    TimeState time_;
    bool playing_ = true;
    bool quitting_ = false;
    bool tearingDown_ = false;
    bool inFrame_ = false;
    uint64_t sequence_ = 0;
    uint64_t systemsEpoch_ = 0;
    std::unique_ptr<DeviceClock> deviceClock_;
    std::unique_ptr<WallClock> wallClock_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;

    // The hook lists (update, late update, fixed step) hold the components that run (started
    // and enabled), in creation order, each with its direct call and creation number, so a
    // pass reads only the list and what the hook itself touches. A null call is a hole, or a
    // component parked in its slot while switched off. A component's slot is its index in a
    // list, -1 when out of it, -2 while it waits in `added_`, -4 - index while parked there.
    struct Hooked {
        Component* c;
        void (*call)(Component&);
        uint64_t sequence;
    };
    struct Queued {
        Component* c;
        uint64_t sequence;
    };
    std::vector<Hooked> lists_[3];
    size_t holes_[3] = {0, 0, 0};
    std::vector<Queued> added_[3];
    // Joined during a pass of their list, later in creation order than the one running: they
    // still run in that pass, as one walk over every component would have met them.
    std::vector<Queued> joinedAhead_[3];
    int passList_ = -1;          // the list whose pass is running
    uint64_t passSequence_ = 0;  // the creation number of the component it is at
    int iterating_ = 0;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<ObjectId> destroyQueue_;

    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<DelayedCalls> delayed_;
    struct WallWork {
        std::chrono::nanoseconds due;
        int frame;
        uint64_t order;
        std::function<void()> work;
    };
    std::vector<WallWork> wallWork_;

    std::vector<std::pair<const void*, std::unique_ptr<WorldSystem>>> systems_;  // by typeKey
    // Per phase, those whose type overrides onPhase and that hear that phase, in the order
    // made: the frame calls only these.
    std::vector<WorldSystem*> phased_[WorldSystem::FramePhaseCount];
};

}  // namespace engine

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/Log.h"

namespace engine {

inline float Time::deltaTime() {
    const TimeState& s = World::current().time();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}

template <class F>
void World::guarded(const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(std::string("exception in ") + hook + ": " + e.what());
    }
}

template <class T>
void World::collectFromScene(const Scene& s, bool includeInactive, std::vector<T*>& out, bool firstOnly) const {
    for (const auto& root : s.roots_) {
        bool done = false;
        root->visit(
            [&](SceneObject& o) {
                if (done) return false;
                for (T* t : o.getComponents<T>()) {
                    out.push_back(t);
                    if (firstOnly) {
                        done = true;
                        return false;
                    }
                }
                return true;
            },
            includeInactive);
        if (done) return;
    }
}

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* s : loadedScenes()) {
        collectFromScene<T>(*s, includeInactive, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* s : loadedScenes()) collectFromScene<T>(*s, includeInactive, out, false);
    return out;
}

template <class T>
T& World::system() {
    if (T* s = findSystem<T>()) return *s;
    systems_.emplace_back(typeKey<T>(), std::make_unique<T>());
    T& made = static_cast<T&>(*systems_.back().second);
    if constexpr (!std::is_same_v<decltype(&T::onPhase), void (WorldSystem::*)(FramePhase)>) {
        const uint32_t heard = made.framePhases();
        for (int p = 0; p < WorldSystem::FramePhaseCount; ++p)
            if (heard & (1u << p)) phased_[p].push_back(&made);
    }
    return made;
}

template <class T>
T* World::findSystem() const {
    for (const auto& [type, s] : systems_)
        if (type == typeKey<T>()) return static_cast<T*>(s.get());
    return nullptr;
}

}  // namespace engine
