/*
 * Queues callbacks by owner and name, each with an absolute due time on its chosen clock.
 * Cancelling only flags entries; runDue drops the flagged ones, moves due ones to a second list
 * and runs them from there, so callbacks can schedule or cancel meanwhile.
 */
#include "engine/time/DelayedCalls.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {

double DelayedCalls::clockNow(TimeBase base) {
    switch (base) {
        case TimeBase::Game: return Time::time();
        case TimeBase::Real: return Time::unscaledTime();
        case TimeBase::Wall:
            return std::chrono::duration<double>(World::current().wallClock().now()).count();
    }
    return 0;
}

void DelayedCalls::schedule(Component& owner, std::string name, float delay, std::function<void()> call,
                            TimeBase base) {
    // Negative and NaN delays both become 0.
    const double d = delay > 0 ? delay : 0;
    calls_.push_back(Call{owner.objectId(), std::move(name), base, clockNow(base) + d, Time::frameCount(), ++order_,
                          std::move(call)});
}

// Flags rather than erases, since a callback may get here while runDue is looping over running_.
void DelayedCalls::cancel(ObjectId owner, std::string_view name) {
    for (auto* list : {&calls_, &running_})
        for (auto& c : *list)
            if (c.owner == owner && c.name == name) c.cancelled = true;
}

void DelayedCalls::cancelAll(ObjectId owner) {
    for (auto* list : {&calls_, &running_})
        for (auto& c : *list)
            if (c.owner == owner) c.cancelled = true;
}

// Ignores the batch being run: a callback asking about its own name gets false unless another such
// call waits.
bool DelayedCalls::pending(ObjectId owner, std::string_view name) const {
    for (const auto& c : calls_)
        if (!c.cancelled && c.owner == owner && c.name == name) return true;
    return false;
}

void DelayedCalls::runDue() {
    if (calls_.empty()) return;
    const int frame = Time::frameCount();
    // Indexed by TimeBase cast to int, so the order must follow the enum's values.
    const double now[3] = {clockNow(TimeBase::Game), clockNow(TimeBase::Real), clockNow(TimeBase::Wall)};
    // Most frames with calls waiting have none due and none to drop: nothing to move then.
    const bool settled = std::none_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.cancelled || !Object::alive(c.owner) || (c.frame < frame && now[static_cast<int>(c.base)] >= c.due);
    });
    running_.clear();
    if (settled) return;
    std::vector<Call> keep;
    for (auto& c : calls_) {
        if (c.cancelled || !Object::alive(c.owner)) continue;
        if (c.frame < frame && now[static_cast<int>(c.base)] >= c.due) running_.push_back(std::move(c));
        else keep.push_back(std::move(c));
    }
    // Swapped before any callback runs, so calls they schedule join the waiting list.
    calls_.swap(keep);
    // Dues 2.0, 1.5, 2.0 with orders 1, 2, 3 run as orders 2, 1, 3.
    std::stable_sort(running_.begin(), running_.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    World& w = World::current();
    for (size_t i = 0; i < running_.size(); ++i) {
        // An earlier call of this batch may have cancelled this one or destroyed its owner.
        if (running_[i].cancelled || !Object::alive(running_[i].owner)) continue;
        auto call = std::move(running_[i].call);
        w.guarded("delayed call", [&] { call(); });
    }
    running_.clear();
}

}  // namespace engine

namespace engine {
// Cancelled entries linger until runDue drops them, so they are skipped here.
size_t DelayedCalls::count() const {
    size_t n = 0;
    for (const auto& c : calls_) n += !c.cancelled;
    return n;
}
}  // namespace engine
