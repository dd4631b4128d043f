#pragma once
// Stand-in of the ad mediation SDK: no network, scripted outcomes. By default nothing ever
// fills ("NO_FILL" after 1 s) and a show fails for want of a display surface, so a default
// run has no ad and every request ends with the game's "no ad" message.
//
// - initializeSdk: the "initialised" notification follows on the main thread after
//   initDelay of wall-clock time; isInitialized is true from then on.
// - loadRewardedAd: the next scripted load outcome, else the default, after its latency.
//   A fill makes the unit ready until the next show.
// - showRewardedAd: the next scripted show outcome, else the default. Showing a unit that
//   is not ready reports "display failed". A show uses up the loaded ad.
// - Every rewarded callback comes from this stand-in's own thread (CallbackThread), at the
//   end of the frame in which its latency has passed on the world's wall clock, before the
//   next frame: with a manual clock the same calls give the same fills at the same frames.
// The journal holds every call and every callback (callbacks with their thread).

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

#include "engine/platform/CallbackThread.h"
#include "engine/platform/IAdMediationSdk.h"
#include "engine/platform/MainThreadCompletions.h"
#include "engine/platform/ServiceJournal.h"

namespace engine {

struct AdFill {
    std::string networkName = "LocalNetwork";
    std::string networkPlacement = "local-unit-1";
    double revenue = 0.01;
    std::string format = "REWARDED";
    double latency = 1.0;
};

struct AdNoFill {
    std::string errorText = "NO_FILL";
    std::string message = "No ad to show";
    std::string mediatedMessage;
    double latency = 1.0;
};

using AdLoadOutcome = std::variant<AdFill, AdNoFill>;

struct AdDisplayFailed {
    std::string error = "no display surface";
};

// Displayed, then hidden `after` seconds later; no reward.
struct AdClosedEarly {
    double after = 5.0;
};

// Displayed, clicked halfway when `clicked`, then the reward and hidden `after` seconds
// later in the scripted order, then the revenue.
struct AdWatched {
    double after = 30.0;
    bool clicked = false;
    bool rewardBeforeHidden = true;
};

using AdShowOutcome = std::variant<AdDisplayFailed, AdClosedEarly, AdWatched>;

class SimulatedAdNetwork final : public IAdMediationSdk {
public:
    struct Settings {
        double initDelay = 0.5;
        AdLoadOutcome load = AdNoFill{};
        AdShowOutcome show = AdDisplayFailed{};
    };

    SimulatedAdNetwork() : SimulatedAdNetwork(Settings{}) {}
    explicit SimulatedAdNetwork(Settings settings) : settings_(std::move(settings)) {}

    int addInitializedHandler(std::function<void()> handler) override;
    void removeInitializedHandler(int id) override;
    void setSdkKey(std::string_view key) override;
    void initializeSdk() override;
    bool isInitialized() const override;
    int addRewardedCallbacks(RewardedAdCallbacks callbacks) override;
    void removeRewardedCallbacks(int id) override;
    void loadRewardedAd(std::string_view adUnit) override;
    bool isRewardedAdReady(std::string_view adUnit) const override;
    void showRewardedAd(std::string_view adUnit) override;

    // ---- Test controls ----
    void scriptLoad(AdLoadOutcome outcome);
    void scriptShow(AdShowOutcome outcome);
    // Delivers every callback that is due (see CallbackThread::flush).
    void flush() { thread_.flush(); }
    const ServiceJournal& journal() const { return journal_; }
    std::thread::id callbackThread() const { return thread_.workerId(); }

private:
    // Calls one member of every subscriber, on the callback thread.
    template <class Member, class... Args>
    void deliver(const char* name, Member member, const Args&... args);
    void scheduleShow(const std::string& unit, const AdShowOutcome& outcome, const AdInfo& info);

    Settings settings_;
    mutable std::mutex mutex_;
    std::deque<AdLoadOutcome> loadScript_;
    std::deque<AdShowOutcome> showScript_;
    std::map<int, std::function<void()>> initHandlers_;
    std::map<int, RewardedAdCallbacks> callbacks_;
    std::map<std::string, AdInfo, std::less<>> ready_;  // loaded ads by unit
    int nextId_ = 0;
    bool initialized_ = false;
    ServiceJournal journal_;
    MainThreadCompletions completions_;
    CallbackThread thread_;  // last: stopped before the rest goes
};

}  // namespace engine
