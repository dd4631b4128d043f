/*
 * Keeps the remotely tunable settings, with the preference store as their cache between runs.
 * onStart asks the service to check its dependencies; once they are available,
 * InitializeRemoteConfig loads the cache, hands those values to the service as defaults and starts
 * a fetch. FetchComplete records the outcome, and on success RefrectProperties copies the
 * service's values into the fields and saves them for the next run. The service's callbacks hold a
 * Ref to this component and do nothing if it has gone.
 */
#include "services/RemoteConfigControl.h"

#include <algorithm>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"
#include "services/Manager.h"
#include "services/tracker/TrackerManager.h"

namespace {

using engine::Log;

// The cached int keys, with their cache defaults (which may differ from the fields' starting values).
struct CachedInt {
    const char* key;
    // A pointer to member, so that LoadData and SaveData can walk one table instead of listing
    // each field twice.
    int RemoteConfigControl::*field;
    int cacheDefault;
};

// An entry here makes a field load and save, but does not fetch it: that also takes a read in
// RefrectProperties. The key is the stored name and may differ from the field's, as with
// "time_RewardItem" and time_Countdown_RewardItem, so renaming a key loses the value cached under
// it.
constexpr CachedInt CachedInts[] = {
    {"first_startapp_enable", &RemoteConfigControl::first_startapp_enable, 0},
    {"fullads_enable", &RemoteConfigControl::fullads_enable, 1},
    {"banner_enable", &RemoteConfigControl::banner_enable, 1},
    {"startapp_enable", &RemoteConfigControl::startapp_enable, 1},
    {"ads_interval", &RemoteConfigControl::ads_interval, 20},
    {"level_no_ads", &RemoteConfigControl::level_no_ads, 3},
    {"time_load_startapp", &RemoteConfigControl::time_load_startapp, 6},
    {"ios_verion_inreview", &RemoteConfigControl::ios_verion_inreview, 5},
    {"time_showPopup", &RemoteConfigControl::time_showPopup, 90},
    {"time_RewardItem", &RemoteConfigControl::time_Countdown_RewardItem, 60},
    {"time_show_itemReward", &RemoteConfigControl::time_show_itemReward, 20},
    {"time_CollectAds", &RemoteConfigControl::time_CollectAds, 120},
    {"time_force_mission", &RemoteConfigControl::time_force_mission, 60},
    {"reward_ads_break", &RemoteConfigControl::reward_ads_break, 200},
    {"start_level_ads_inter", &RemoteConfigControl::start_level_ads_inter, 4},
    {"start_level_ads_break", &RemoteConfigControl::start_level_ads_break, 10},
    {"active_easy_mode", &RemoteConfigControl::activeEasyMode, 0},
    {"level_config_int", &RemoteConfigControl::level_config_int, 0},
    {"daily_reward_level_unlock", &RemoteConfigControl::daily_reward_level_unlock, 3},
    {"weekly_quest_level_unlock", &RemoteConfigControl::weekly_quest_level_unlock, 6},
    {"forceUpdateMode", &RemoteConfigControl::forceUpdateMode, 0},
};

// A 64-bit value in the int range: out-of-range values stop at its ends.
int narrowed(std::int64_t value) {
    // 3000000000 becomes 2147483647, where a plain cast would give an unrelated number.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A number truncated toward zero, in the int range.
int truncatedToInt(double value) {
    // NaN is the one value unequal to itself. It has to be caught here because clamp would let it
    // through and converting it to int is undefined.
    if (!(value == value)) return 0;  // NaN
    // Clamped before the cast, since an out-of-range double cannot be converted to int either.
    // 20.9 gives 20 and -1.5 gives -1.
    return static_cast<int>(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

engine::RemoteValue whole(int value) { return std::int64_t{value}; }

engine::ConfigValue remote(const char* key) { return engine::PlatformServices::remoteConfig()->getValue(key); }

// "text parsed as a 64-bit integer": a text that is no whole number leaves the field as it was.
void readParsed(const char* key, int& field) {
    // Parsed in 64 bits first, so a number too large for an int is clamped rather than rejected as
    // unreadable.
    if (auto parsed = engine::parseLong(remote(key).stringValue())) field = narrowed(*parsed);
}

}  // namespace

void RemoteConfigControl::onCreate() {
    // Assigned without a check, so a later component replaces an earlier one.
    instance = this;
    // A starting value until LoadData reads the cached version.
    game_version = engine::PlatformServices::device()->applicationVersion();
    engine::World& world = engine::World::current();
    if (world.isPlaying()) world.markSurvive(sceneObject());
}

void RemoteConfigControl::onStart() {
    engine::Ref<RemoteConfigControl> self = this;
    engine::PlatformServices::remoteConfig()->checkAndFixDependencies([self](engine::DependencyStatus status) {
        if (RemoteConfigControl* c = self.get()) c->OnDependencies(status);
    });
}

// Runs once the dependency check has reported. On failure nothing is loaded or fetched, and
// analytics is not marked ready from here.
void RemoteConfigControl::OnDependencies(engine::DependencyStatus status) {
    if (status != engine::DependencyStatus::Available) {
        Log::error(std::string("Could not resolve all remote configuration dependencies: ") + engine::enumName(status));
        return;
    }
    InitializeRemoteConfig();
    // A missing Manager only skips its own flag; the tracker is still notified below.
    if (Manager* m = Manager::instance.get()) m->analyticsIsReady = true;
    PerformanceTracker::TrackerManager::NotifyAnalyticsReadyEvent();
}

// Overwrites the fields with the cached values, or with the defaults given here for keys not
// stored yet. The float and string keys are listed by hand and must match those in SaveData.
void RemoteConfigControl::LoadData() {
    auto& preferences = engine::PreferenceStore::current();
    for (const auto& c : CachedInts) this->*c.field = preferences.getInt(c.key, c.cacheDefault);
    taichi_threshold = preferences.getFloat("taichi_threshold", 0.01f);
    exp_math_x = preferences.getFloat("exp_math_x", 0.02f);
    exp_math_y = preferences.getFloat("exp_math_y", 1.3f);
    ID_Network_Bidding = preferences.getString("ID_Network_Bidding", DefaultNetworkBidding);
    game_version = preferences.getString("game_version", engine::PlatformServices::device()->applicationVersion());
    // The list is derived from the string and is not stored itself, so it has to be rebuilt after
    // each load.
    ParseIdNetworkBidding();
}

void RemoteConfigControl::SaveData() {
    auto& preferences = engine::PreferenceStore::current();
    for (const auto& c : CachedInts) preferences.setInt(c.key, this->*c.field);
    preferences.setFloat("taichi_threshold", taichi_threshold);
    preferences.setFloat("exp_math_x", exp_math_x);
    preferences.setFloat("exp_math_y", exp_math_y);
    preferences.setString("ID_Network_Bidding", ID_Network_Bidding);
    preferences.setString("game_version", game_version);
}

void RemoteConfigControl::InitializeRemoteConfig() {
    // Has to come first, because the defaults below are taken from the fields it fills.
    LoadData();
    // The cached values of the last run are this run's defaults.
    std::vector<std::pair<std::string, engine::RemoteValue>> defaults = {
        {"fullads_enable", whole(fullads_enable)},
        {"banner_enable", whole(banner_enable)},
        {"ads_interval", whole(ads_interval)},
        {"time_RewardItem", whole(time_Countdown_RewardItem)},
        {"ID_Network_Bidding", ID_Network_Bidding},
        {"start_level_ads_inter", whole(start_level_ads_inter)},
        {"start_level_ads_break", whole(start_level_ads_break)},
        {"active_easy_mode", whole(activeEasyMode)},
        {"rate_start_level", whole(rateStartLevel)},
        {"rate_each_level", whole(rateEachLevel)},
        {"level_config_int", whole(level_config_int)},
        {"booster_config", booster_config ? engine::RemoteValue(*booster_config) : engine::RemoteValue()},
        {"game_version", game_version},
        {"daily_reward_level_unlock", whole(daily_reward_level_unlock)},
        {"weekly_quest_level_unlock", whole(weekly_quest_level_unlock)},
        {"forceUpdateMode", whole(forceUpdateMode)},
    };
    // Set before the fetch starts, so the service already has a value for these keys if the fetch
    // brings none.
    engine::PlatformServices::remoteConfig()->setDefaults(std::move(defaults));
    Log::info("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
    engine::Ref<RemoteConfigControl> self = this;
    engine::PlatformServices::remoteConfig()->fetch(engine::TimeSpan::zero(), [self](engine::FetchTaskStatus task) {
        if (RemoteConfigControl* c = self.get()) c->FetchComplete(task);
    });
}

void RemoteConfigControl::FetchComplete(engine::FetchTaskStatus task) {
    using engine::FetchTaskStatus;
    // Records only how the task ended. The switch below goes by the service's own last fetch
    // status, so a task that counts as Success here can still leave a failure text in fetchReason.
    result = task == FetchTaskStatus::Canceled  ? RemoteConfigResult::IsCanceled
             : task == FetchTaskStatus::Faulted ? RemoteConfigResult::IsFaulted
                                                : RemoteConfigResult::Success;
    auto service = engine::PlatformServices::remoteConfig();
    const engine::ConfigInfo info = service->info();
    lastFetchStatus = info.lastFetchStatus;
    // Only the Success case touches the settings; after a pending or failed fetch the fields keep
    // what LoadData gave them.
    switch (info.lastFetchStatus) {
        case engine::LastFetchStatus::Pending:
            fetchReason = "Latest Fetch call still pending.";
            break;
        case engine::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
                fetchReason = "Fetch throttled until " + info.throttledEndTime.toString();
            else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
                fetchReason = "Fetch failed for unknown reason";
            else
                fetchReason = engine::enumName(info.lastFetchFailureReason);
            break;
        case engine::LastFetchStatus::Success:
            // Not awaited: the reads below see what is active at this moment.
            service->activate();
            fetchReason = "Remote data loaded and ready (last fetch time " + info.fetchTime.toString() + ").";
            RefrectProperties();
            break;
    }
    // Called for each of the three statuses, after the fields are up to date, so a listener has to
    // look at lastFetchStatus or fetched to know whether new data came.
    if (OnFetchDone) OnFetchDone();
}

// Three ways of reading are mixed here. Values read as doubles are truncated, those read as longs
// are clamped to the int range, and readParsed keeps the old value when the text is no whole
// number. The order at the end matters: the list is rebuilt from the new string, then everything
// is cached, then fetched is set.
void RemoteConfigControl::RefrectProperties() {
    fullads_enable = truncatedToInt(remote("fullads_enable").doubleValue());
    banner_enable = truncatedToInt(remote("banner_enable").doubleValue());
    start_level_ads_inter = narrowed(remote("start_level_ads_inter").longValue());
    start_level_ads_break = narrowed(remote("start_level_ads_break").longValue());
    ads_interval = truncatedToInt(remote("ads_interval").doubleValue());
    ID_Network_Bidding = remote("ID_Network_Bidding").stringValue();
    rateStartLevel = truncatedToInt(remote("rate_start_level").doubleValue());
    activeEasyMode = narrowed(remote("active_easy_mode").longValue());
    level_config_int = narrowed(remote("level_config_int").longValue());
    game_version = remote("game_version").stringValue();
    readParsed("daily_reward_level_unlock", daily_reward_level_unlock);
    readParsed("weekly_quest_level_unlock", weekly_quest_level_unlock);
    readParsed("forceUpdateMode", forceUpdateMode);
    rateEachLevel = narrowed(remote("rate_each_level").longValue());
    ParseIdNetworkBidding();
    // Writes the whole cache, including the keys that were not read above, which keep their loaded
    // values.
    SaveData();
    fetched = true;
}

// Splits ID_Network_Bidding at each '|' into IdsNetworkBidding, keeping the order. "a | b||c"
// gives "a", "b", an empty piece and "c".
void RemoteConfigControl::ParseIdNetworkBidding() {
    // Cleared before the empty check, so an empty string leaves an empty list instead of the
    // previous one.
    IdsNetworkBidding.clear();
    Log::info("ID_Network_Bidding aa:");
    if (ID_Network_Bidding.empty()) return;
    std::string list;
    // Drops spaces anywhere, inside a piece as well as around it; other whitespace stays.
    for (char c : ID_Network_Bidding)
        if (c != ' ') list += c;
    size_t start = 0;
    for (;;) {
        const size_t bar = list.find('|', start);
        // Without a further bar the piece runs to the end of the text. A trailing bar therefore
        // adds one last empty piece, and a string of spaces alone gives a single empty piece.
        std::string piece = list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        Log::info("ID_Network_Bidding a:" + piece);
        IdsNetworkBidding.push_back(std::move(piece));
        if (bar == std::string::npos) break;
        // At most the length of the list, which substr accepts as a start, so a bar in last
        // position does not throw.
        start = bar + 1;
    }
}

ENGINE_KIND(RemoteConfigControl);
