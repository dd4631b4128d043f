/*
 * Computes a group's delta by walking its parent numbers through the TimeKeeper registry and
 * multiplying the scales on the way back. A chain that loops falls back to the frame delta times
 * the group's own scale. Outside play, groups also enter and leave the registry as they are
 * created and destroyed.
 */
#include "framework/TimeController.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "framework/TimeKeeper.h"

float TimeController::getDeltaTime() {
    TimeKeeper* keeper = TimeKeeper::Current();
    if (!keeper) return engine::Time::deltaTime();
    return groupDelta(*keeper);
}

float TimeController::parentedDelta(const TimeKeeper& keeper) {
    bool looped = false;
    const float delta = chainDelta(keeper, 0, looped);
    if (!looped) return delta;
    // The flag is never reset, so a looping group that is asked every frame logs one error only.
    if (!loopReported_) {
        loopReported_ = true;
        engine::Log::error("Time group '" + nameGroup + "': its parent chain loops; it runs on the frame delta");
    }
    return engine::Time::deltaTime() * timScale;
}

// Recursion keeps the multiplication order of the chain (frame delta first); a chain
// without a loop visits each listed group at most once, so a deeper walk is a loop.
float TimeController::chainDelta(const TimeKeeper& keeper, size_t depth, bool& looped) {
    // The group asked first may itself be unlisted, so depth may reach the list's size. With two
    // groups that are each other's parent, depth 3 exceeds 2 and ends the walk; the 0 returned is
    // discarded by parentedDelta.
    if (depth > keeper.timerGroup.size()) {
        looped = true;
        return 0;
    }
    // Parent 0, a number outside the list or a destroyed parent gives null, which makes this group
    // the top of the chain.
    if (TimeController* parent = keeper.getTimeController(_parent))
        return parent->chainDelta(keeper, depth + 1, looped) * timScale;
    return engine::Time::deltaTime() * timScale;
}

float TimeController::deltaTime() const { return engine::Time::deltaTime(); }

int TimeController::customParent(int value, std::string_view /*label*/) const {
    const TimeKeeper* keeper = engine::World::current().findObjectOfType<TimeKeeper>();
    const int names = keeper ? static_cast<int>(keeper->getAllTimerName().size()) : 1;
    // The names include "Root", so with three groups there are four names and 7 becomes 3, the
    // last group. Negative values pass unchanged.
    return value < names ? value : names - 1;
}

void TimeController::onCreate() {
    engine::World& world = engine::World::current();
    if (world.isPlaying()) return;
    if (TimeKeeper* keeper = world.findObjectOfType<TimeKeeper>()) keeper->addTimerGroup(this);
}

void TimeController::onDestroy() {
    engine::World& world = engine::World::current();
    if (world.isPlaying()) return;
    if (TimeKeeper* keeper = world.findObjectOfType<TimeKeeper>()) keeper->removeTimerGroup(this);
}
