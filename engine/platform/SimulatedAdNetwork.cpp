/*
 * Plays out ad loads and shows as delayed callbacks. A load or show takes its outcome at the time
 * of the call, from the script queue or else the settings, and posts the resulting steps to the
 * callback thread, where deliver passes them to the subscribers. ready_ links the two: a fill puts
 * an ad there and a show takes it out. The mutex is released before handlers and callbacks run, so
 * they may call back into this object.
 */
#include "engine/platform/SimulatedAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace engine {
namespace {

// The key itself is a secret: the journal keeps only its form.
std::string keyForm(std::string_view key) {
    // The cast to unsigned char is needed because isalnum is undefined for negative values.
    const bool wellFormed = key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
                                return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
                            });
    return std::to_string(key.size()) + " characters, " + (wellFormed ? "well formed" : "malformed");
}

}  // namespace

int SimulatedAdNetwork::addInitializedHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    // Ids start at 1 and come from one counter shared with the rewarded callbacks, so the two
    // kinds never have the same id.
    initHandlers_[++nextId_] = std::move(handler);
    journal_.add("addInitializedHandler");
    return nextId_;
}

void SimulatedAdNetwork::removeInitializedHandler(int id) {
    std::lock_guard lock(mutex_);
    initHandlers_.erase(id);
}

void SimulatedAdNetwork::setSdkKey(std::string_view key) { journal_.add("setSdkKey " + keyForm(key)); }

void SimulatedAdNetwork::initializeSdk() {
    journal_.add("initializeSdk");
    completions_.after(wallDelay(settings_.initDelay), [this] {
        // Handlers are copied under the lock and called after it, so one may add or remove
        // handlers without a deadlock. One removed during the round is still called. The flag is
        // set first, so isInitialized is already true inside them.
        std::vector<std::function<void()>> handlers;
        {
            std::lock_guard lock(mutex_);
            initialized_ = true;
            for (const auto& [id, h] : initHandlers_) handlers.push_back(h);
        }
        journal_.add("initialized");
        for (auto& h : handlers) h();
    });
}

bool SimulatedAdNetwork::isInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

int SimulatedAdNetwork::addRewardedCallbacks(RewardedAdCallbacks callbacks) {
    std::lock_guard lock(mutex_);
    callbacks_[++nextId_] = std::move(callbacks);
    journal_.add("addRewardedCallbacks");
    return nextId_;
}

void SimulatedAdNetwork::removeRewardedCallbacks(int id) {
    std::lock_guard lock(mutex_);
    callbacks_.erase(id);
}

// Works on a copy of the subscribers, so a callback may unsubscribe itself; another subscriber
// removed during the round still gets this callback. Members a subscriber left empty are skipped.
template <class Member, class... Args>
void SimulatedAdNetwork::deliver(const char* name, Member member, const Args&... args) {
    std::vector<RewardedAdCallbacks> subscribers;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, c] : callbacks_) subscribers.push_back(c);
    }
    journal_.add(std::string("callback ") + name);
    for (const auto& c : subscribers)
        if (const auto& f = c.*member) f(args...);
}

void SimulatedAdNetwork::loadRewardedAd(std::string_view adUnit) {
    std::string unit(adUnit);
    AdLoadOutcome outcome = settings_.load;
    {
        std::lock_guard lock(mutex_);
        // Scripted outcomes are used up in the order of the calls, not of the deliveries, which
        // may differ when latencies do.
        if (!loadScript_.empty()) {
            outcome = std::move(loadScript_.front());
            loadScript_.pop_front();
        }
    }
    journal_.add("loadRewardedAd " + unit);
    if (const auto* fill = std::get_if<AdFill>(&outcome)) {
        AdInfo info{fill->networkName, unit, fill->format, fill->revenue, "", fill->networkPlacement};
        thread_.post(wallDelay(fill->latency), [this, unit, info] {
            {
                // The ad is stored before "loaded" goes out, so a subscriber can show it from
                // within that callback. A second fill for the same unit replaces the first.
                std::lock_guard lock(mutex_);
                ready_[unit] = info;
            }
            deliver("loaded", &RewardedAdCallbacks::loaded, unit, info);
        });
    } else {
        const auto& none = std::get<AdNoFill>(outcome);
        AdErrorInfo error{none.errorText, none.message, none.mediatedMessage};
        thread_.post(wallDelay(none.latency),
                     [this, unit, error] { deliver("loadFailed", &RewardedAdCallbacks::loadFailed, unit, error); });
    }
}

bool SimulatedAdNetwork::isRewardedAdReady(std::string_view adUnit) const {
    std::lock_guard lock(mutex_);
    return ready_.find(adUnit) != ready_.end();
}

void SimulatedAdNetwork::showRewardedAd(std::string_view adUnit) {
    std::string unit(adUnit);
    journal_.add("showRewardedAd " + unit);
    std::optional<AdInfo> info;
    AdShowOutcome outcome = settings_.show;
    {
        std::lock_guard lock(mutex_);
        // Finding and removing the ad under one lock keeps two shows from using the same ad. A
        // show of a unit that is not ready leaves the script untouched for the next one.
        if (auto it = ready_.find(unit); it != ready_.end()) {
            info = it->second;
            ready_.erase(it);
            if (!showScript_.empty()) {
                outcome = std::move(showScript_.front());
                showScript_.pop_front();
            }
        }
    }
    if (!info) {
        AdInfo none;
        none.adUnitIdentifier = unit;
        scheduleShow(unit, AdDisplayFailed{"ad not ready"}, none);
        return;
    }
    scheduleShow(unit, outcome, *info);
}

// Posts the whole course of a show at once, with delays counted from this call. For a watched ad
// with after 30 and a click: displayed at 0, clicked at 15, then reward, hidden and revenue at 30.
void SimulatedAdNetwork::scheduleShow(const std::string& unit, const AdShowOutcome& outcome, const AdInfo& info) {
    using Callbacks = RewardedAdCallbacks;
    const auto now = std::chrono::nanoseconds{0};
    if (const auto* failed = std::get_if<AdDisplayFailed>(&outcome)) {
        AdErrorInfo error{"DISPLAY_FAILED", failed->error, ""};
        // The captures copy unit, error and info, because the parameters are references that may
        // not outlive the call.
        thread_.post(now, [=, this] { deliver("displayFailed", &Callbacks::displayFailed, unit, error, info); });
        return;
    }
    thread_.post(now, [=, this] { deliver("displayed", &Callbacks::displayed, unit, info); });
    // An ad closed early posts neither a reward nor revenue.
    if (const auto* closed = std::get_if<AdClosedEarly>(&outcome)) {
        thread_.post(wallDelay(closed->after), [=, this] { deliver("hidden", &Callbacks::hidden, unit, info); });
        return;
    }
    const auto& watched = std::get<AdWatched>(outcome);
    const auto end = wallDelay(watched.after);
    if (watched.clicked)
        thread_.post(end / 2, [=, this] { deliver("clicked", &Callbacks::clicked, unit, info); });
    const AdReward reward{"reward", 1};
    auto rewarded = [=, this] { deliver("receivedReward", &Callbacks::receivedReward, unit, reward, info); };
    auto hidden = [=, this] { deliver("hidden", &Callbacks::hidden, unit, info); };
    // Both steps have the same delay, so the order of posting is what sets them apart.
    if (watched.rewardBeforeHidden) {
        thread_.post(end, rewarded);
        thread_.post(end, hidden);
    } else {
        thread_.post(end, hidden);
        thread_.post(end, rewarded);
    }
    thread_.post(end, [=, this] { deliver("revenuePaid", &Callbacks::revenuePaid, unit, info); });
}

// Outcomes queue up and each load call takes one; once the queue is empty, loads go back to the
// outcome in the settings.
void SimulatedAdNetwork::scriptLoad(AdLoadOutcome outcome) {
    std::lock_guard lock(mutex_);
    loadScript_.push_back(std::move(outcome));
}

void SimulatedAdNetwork::scriptShow(AdShowOutcome outcome) {
    std::lock_guard lock(mutex_);
    showScript_.push_back(std::move(outcome));
}

}  // namespace engine
