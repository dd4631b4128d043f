#pragma once
// Tuning values the remote configuration service can change without a new build. At start
// it checks the service's dependencies; when they are available it loads the values cached
// by the last run, registers defaults made of them, asks for a fetch and, at once (not when
// the fetch ends), marks analytics ready. A successful fetch is read into the fields and
// cached again. Values change only at start; nothing fetches again during the run.
//
// Only the bidding list steers the game (it filters the "ad_impression" event); the other
// keys are registered, read and cached for later features. Some starting values differ
// from their cache defaults on purpose ("start_level_ads_inter" 100 / 4,
// "time_load_startapp" 7 / 6).
//
// The holder made last is the instance (no duplicate check); its object survives scene
// loads. Preferences: one key per cached remote key (26), of the field's type.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/IRemoteConfigService.h"
#include "engine/scene/Component.h"

enum class RemoteConfigResult { None = 0, Success = 1, IsFaulted = 2, IsCanceled = 3 };

class RemoteConfigControl : public engine::Component {
public:
    // Three units of the bidding network family (a build setting), joined by '|'.
    static constexpr const char* DefaultNetworkBidding =
        "lm-pub-5521/4810000001|lm-pub-5521/4810000002|lm-pub-5521/4810000003";

    inline static engine::Ref<RemoteConfigControl> instance;

    int first_startapp_enable = 0;
    int fullads_enable = 1;
    int banner_enable = 1;
    int startapp_enable = 1;
    int ads_interval = 20;
    int level_no_ads = 3;
    int time_load_startapp = 7;
    float taichi_threshold = 0.01f;
    int ios_verion_inreview = 5;
    int time_showPopup = 90;
    int time_Countdown_RewardItem = 60;
    int time_show_itemReward = 20;
    int time_CollectAds = 120;
    int time_force_mission = 60;
    inline static std::string ID_Network_Bidding = DefaultNetworkBidding;
    int reward_ads_break = 200;
    inline static float exp_math_x = 0.02f;
    inline static float exp_math_y = 1.3f;
    int start_level_ads_inter = 100;
    int start_level_ads_break = 10;
    int activeEasyMode = 0;
    int rateStartLevel = 2;
    int rateEachLevel = 5;
    int level_config_int = 0;
    std::optional<std::string> booster_config;
    std::string game_version;  // the application's version, set when the holder is made
    int daily_reward_level_unlock = 3;
    int weekly_quest_level_unlock = 6;
    int forceUpdateMode = 0;

    // The bidding list split into unit identifiers; empty until the start-up reads it.
    inline static std::vector<std::string> IdsNetworkBidding;

    // For inspection only.
    RemoteConfigResult result = RemoteConfigResult::None;
    engine::LastFetchStatus lastFetchStatus = engine::LastFetchStatus::Pending;
    std::string fetchReason;
    bool fetched = false;  // a fetch was read and cached
    // Called after every fetch completion, when set.
    std::function<void()> OnFetchDone;

    // Rebuilds IdsNetworkBidding: spaces removed, split at every '|' (an empty piece is a
    // unit too); an empty list gives none.
    static void ParseIdNetworkBidding();

    void onCreate() override;
    void onStart() override;

    // ---- The start-up's steps ----
    void LoadData();
    void InitializeRemoteConfig();
    void FetchDataAsync();
    void FetchComplete(engine::FetchTaskStatus task);
    void RefrectProperties();
    void SaveData();

private:
    void OnDependencies(engine::DependencyStatus status);
};

ENGINE_ENUM_NAMES(RemoteConfigResult, None, Success, IsFaulted, IsCanceled);
