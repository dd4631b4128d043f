#pragma once
// The local stand-ins of every outside service, for desktop runs: configured from one JSON
// file in the player's data folder, with their own files beside it. While an object of this
// type lives they are what PlatformServices hands out.
//
// Without the file every stand-in keeps its default: no consent (so no ads), a fetch that
// fails with "error", no store for reviews, no network. The file's form (every member is
// optional; an unknown member or a value of the wrong type is an error naming the file and
// the place):
//   {
//     "ads": {"initDelay": 0.5,
//             "load": {"fill": false, "latency": 1, "networkName": "LocalNetwork",
//                      "networkPlacement": "local-unit-1", "revenue": 0.01, "format": "REWARDED",
//                      "errorText": "NO_FILL", "message": "No ad to show", "mediatedMessage": ""},
//             "show": {"outcome": "displayFailed" | "closedEarly" | "watched",
//                      "error": "no display surface", "after": 30, "clicked": false,
//                      "rewardBeforeHidden": true}},
//     "consent": {"updateError": null, "formRequired": false, "formError": null,
//                 "canRequestAds": false, "latency": 0.2},
//     "remoteConfig": {"dependencies": "Available", "server": {"key": 1, "other": "text"}},
//     "attribution": {"appToken": "local-app-token"},
//     "review": {"request": "PlayStoreNotFound", "launch": "NoError", "frames": 1},
//     "reachability": "NotReachable"
//   }
// Files kept in the folder: analytics.jsonl, attribution.jsonl, remote-config-active.json,
// device-id.

#include <filesystem>

#include "engine/data/CodecContext.h"
#include "engine/platform/INetworkReachability.h"
#include "engine/platform/LocalRemoteConfig.h"
#include "engine/platform/SimulatedAdNetwork.h"
#include "engine/platform/SimulatedConsent.h"
#include "engine/platform/SimulatedReview.h"

namespace engine {

class LocalServices {
public:
    static constexpr const char* FileName = "services.json";
    static constexpr const char* ActiveConfigFileName = "remote-config-active.json";

    struct Config {
        SimulatedAdNetwork::Settings ads;
        SimulatedConsent::Settings consent;
        DependencyStatus dependencies = DependencyStatus::Available;
        std::optional<LocalRemoteConfig::Values> server;
        std::string appToken = "local-app-token";
        SimulatedReview::Settings review;
        NetworkReachability reachability = NetworkReachability::NotReachable;
    };

    // Reads the folder's configuration and installs the stand-ins. DataError when the file
    // does not read.
    explicit LocalServices(const std::filesystem::path& folder);
    // Nothing installed any more; the stand-ins' threads stop.
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // The configuration in `json`; `file` names it in errors.
    static Config parse(const Json& json, const std::string& file);
};

}  // namespace engine
