#pragma once
// Carries work from the outside services' threads into the frame loop. A callback on any
// thread posts an action with ExecuteInUpdate; the queue runs it on the main thread in its
// next per-frame update, never inside the post, not even a post made on the main thread.
// This is the only lock in the game.
//
// The pending list, its lock and the "nothing pending" flag belong to the class, not to the
// component: a poster on another thread then never touches an engine object, not even to
// find the instance. The one live component drains them, so the component must exist
// (made on the main thread) before a service can call back; the consent step makes sure.
//
// Every action runs in its own guard: one that throws is logged and the rest of its batch
// still runs, so an unrelated failure never drops a later reward. A frame with nothing
// pending reads one flag and takes no lock.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "framework/PersistentSingleton.h"

class MainThreadOnUpdateCallback : public PersistentSingleton<MainThreadOnUpdateCallback> {
public:
    using Action = std::function<void()>;

    // Any thread. An empty action is skipped when its turn comes.
    static void ExecuteInUpdate(Action action);

    // The batch being run; main thread only, cleared (not freed) after every batch.
    std::vector<Action> stagedAdEventsQueue;

    void onUpdate() override;

    // How many times the pending list's lock has been taken, posts included.
    static std::uint64_t LockCount() { return lockCount.load(); }

protected:
    // The live queue going (the world ends): work still pending was meant for it.
    void onDestroy() override;

private:
    inline static std::mutex adEventsQueueLock;
    inline static std::vector<Action> adEventsQueue;  // guarded by adEventsQueueLock
    inline static std::atomic<bool> adEventsQueueEmpty{true};
    inline static std::atomic<std::uint64_t> lockCount{0};
};
