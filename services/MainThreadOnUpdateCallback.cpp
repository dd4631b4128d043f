/*
 * Moves posted actions from a locked pending list into a staged batch and runs that batch without
 * holding the lock. The flag lets an idle frame return early.
 */
#include "services/MainThreadOnUpdateCallback.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"

void MainThreadOnUpdateCallback::ExecuteInUpdate(Action action) {
    std::lock_guard lock(adEventsQueueLock);
    lockCount.fetch_add(1);
    adEventsQueue.push_back(std::move(action));
    adEventsQueueEmpty.store(false);  // sequentially consistent: the full barrier of the design
}

void MainThreadOnUpdateCallback::onUpdate() {
    if (adEventsQueueEmpty.load()) return;
    {
        std::lock_guard lock(adEventsQueueLock);
        lockCount.fetch_add(1);
        // Appended in posting order, which is the order they run in.
        for (auto& a : adEventsQueue) stagedAdEventsQueue.push_back(std::move(a));
        adEventsQueue.clear();
        // Changed under the same lock as the list; otherwise a post arriving in between could be
        // left behind a flag that says empty.
        adEventsQueueEmpty.store(true);
    }
    // Outside the lock: an action may post again, and that post waits for the next frame.
    for (size_t i = 0; i < stagedAdEventsQueue.size(); ++i) {
        const Action& action = stagedAdEventsQueue[i];
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::info(e.what());
        } catch (...) {
            engine::Log::info("an action of the main-thread queue failed");
        }
    }
    stagedAdEventsQueue.clear();
}

void MainThreadOnUpdateCallback::onDestroy() {
    // A component that is not the live instance must leave the shared queue alone.
    if (_instance.objectId() != objectId()) return;
    std::lock_guard lock(adEventsQueueLock);
    lockCount.fetch_add(1);
    adEventsQueue.clear();
    adEventsQueueEmpty.store(true);
}

ENGINE_KIND(MainThreadOnUpdateCallback);
