#include "engine/platform/LocalServices.h"

#include <fstream>
#include <initializer_list>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonCodec.h"
#include "engine/platform/FixedReachability.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/JsonLinesAttribution.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingToast.h"
#include "engine/storage/PreferenceStore.h"

namespace engine {
namespace {

// One object of the configuration: typed reads with the file and place in every error.
class Section {
public:
    // The object and the file name are held by reference, so both must outlive the Section; the
    // path is its own copy. Member names are checked here, before any value is read, so a misspelt
    // optional member is reported instead of quietly giving its fallback.
    Section(const Json& json, const std::string& file, std::string path, std::initializer_list<const char*> members)
        : json_(json), file_(file), path_(std::move(path)) {
        // This test comes first because the loop below walks the value's members by key.
        if (!json_.is_object()) fail(path_, "expected an object");
        for (const auto& [key, value] : json_.items()) {
            bool known = false;
            for (const char* m : members) known = known || key == m;
            if (!known) fail(at(key), "unknown member \"" + key + "\"");
        }
    }

    // The pointer leads into the parsed document and is null only for an absent member. A member
    // written as null is found, so number, whole, flag, text and member reject it as a wrong type,
    // while optionalText takes it as none.
    const Json* find(const char* key) const { return json_.contains(key) ? &json_.at(key) : nullptr; }
    std::string at(const char* key) const { return path_ + "/" + key; }
    std::string at(const std::string& key) const { return path_ + "/" + key; }

    double number(const char* key, double fallback) const {
        const Json* v = find(key);
        if (!v) return fallback;
        // Integers count as numbers here, so a latency may be written 1 as well as 1.0.
        if (!v->is_number()) fail(at(key), "expected a number");
        return v->get<double>();
    }
    int whole(const char* key, int fallback) const {
        const Json* v = find(key);
        if (!v) return fallback;
        // Goes by how the number is written: 2 passes, 2.0 is held as a floating-point value and
        // fails.
        if (!v->is_number_integer()) fail(at(key), "expected a whole number");
        return v->get<int>();
    }
    bool flag(const char* key, bool fallback) const {
        const Json* v = find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) fail(at(key), "expected true or false");
        return v->get<bool>();
    }
    std::string text(const char* key, std::string fallback) const {
        const Json* v = find(key);
        if (!v) return fallback;
        if (!v->is_string()) fail(at(key), "expected a text");
        return v->get<std::string>();
    }
    // null or absent: none.
    std::optional<std::string> optionalText(const char* key) const {
        const Json* v = find(key);
        if (!v || v->is_null()) return std::nullopt;
        if (!v->is_string()) fail(at(key), "expected a text or null");
        return v->get<std::string>();
    }
    // Reads an enum by its name in EnumNames. A value that is not a text is treated like an
    // unknown name: both leave `value` empty and end in the same error, which lists the accepted
    // names separated by commas.
    template <class E>
    E member(const char* key, E fallback) const {
        const Json* v = find(key);
        if (!v) return fallback;
        const auto value = v->is_string() ? enumFromName<E>(v->get<std::string>()) : std::nullopt;
        if (!value) {
            std::string names;
            for (const auto& e : EnumNames<E>::entries()) names += std::string(names.empty() ? "" : ", ") + e.name;
            fail(at(key), "expected one of " + names);
        }
        return *value;
    }

    // Being noreturn lets readShow end in a call to it without a return value. It is public so
    // that the free functions here can report a place themselves.
    [[noreturn]] void fail(const std::string& path, const std::string& message) const {
        throw DataError(file_, path, message);
    }

private:
    const Json& json_;
    const std::string& file_;
    std::string path_;
};

// `fill` picks the branch, and when absent the outcome is a no-fill. Only the chosen branch's
// members are read: {"fill": false, "revenue": 2} is accepted and the revenue has no effect.
AdLoadOutcome readLoad(const Section& s) {
    if (s.flag("fill", false)) {
        AdFill fill;
        fill.networkName = s.text("networkName", fill.networkName);
        fill.networkPlacement = s.text("networkPlacement", fill.networkPlacement);
        fill.revenue = s.number("revenue", fill.revenue);
        fill.format = s.text("format", fill.format);
        fill.latency = s.number("latency", fill.latency);
        return fill;
    }
    AdNoFill none;
    none.errorText = s.text("errorText", none.errorText);
    none.message = s.text("message", none.message);
    none.mediatedMessage = s.text("mediatedMessage", none.mediatedMessage);
    none.latency = s.number("latency", none.latency);
    return none;
}

AdShowOutcome readShow(const Section& s) {
    // A show object without an outcome counts as a failed display, the same kind Settings starts
    // with.
    const std::string outcome = s.text("outcome", "displayFailed");
    // The fallback comes from a default-constructed struct, so the default text is kept in one
    // place, the header.
    if (outcome == "displayFailed") return AdDisplayFailed{s.text("error", AdDisplayFailed{}.error)};
    if (outcome == "closedEarly") return AdClosedEarly{s.number("after", AdClosedEarly{}.after)};
    if (outcome == "watched") {
        AdWatched watched;
        watched.after = s.number("after", watched.after);
        watched.clicked = s.flag("clicked", watched.clicked);
        watched.rewardBeforeHidden = s.flag("rewardBeforeHidden", watched.rewardBeforeHidden);
        return watched;
    }
    s.fail(s.at("outcome"), "expected \"displayFailed\", \"closedEarly\" or \"watched\"");
}

// Sandbox needs a stored value of exactly 1; an absent preference reads as 0 and gives production.
// A store that throws is logged and also gives production, so a broken preference does not stop
// the services from being installed.
bool sandboxChosen() {
    try {
        return PreferenceStore::current().getInt(IAttributionService::SandboxPreferenceKey, 0) == 1;
    } catch (const std::exception& e) {
        Log::warning(std::string("attribution: the environment switch does not read, production is used: ") + e.what());
        return false;
    }
}

}  // namespace

LocalServices::Config LocalServices::parse(const Json& json, const std::string& file) {
    Config config;
    // The root path is empty, so at("ads") gives "/ads" and places in errors read like paths from
    // the top of the file.
    const Section root(json, file, "", {"ads", "consent", "remoteConfig", "attribution", "review", "reachability"});
    if (const Json* ads = root.find("ads")) {
        const Section s(*ads, file, "/ads", {"initDelay", "load", "show"});
        config.ads.initDelay = s.number("initDelay", config.ads.initDelay);
        // Without this member config.ads.load keeps its default; an empty object goes through
        // readLoad and gives a no-fill with default texts.
        if (const Json* load = s.find("load"))
            config.ads.load = readLoad(Section(*load, file, "/ads/load",
                                               {"fill", "latency", "networkName", "networkPlacement", "revenue",
                                                "format", "errorText", "message", "mediatedMessage"}));
        if (const Json* show = s.find("show"))
            config.ads.show =
                readShow(Section(*show, file, "/ads/show", {"outcome", "error", "after", "clicked", "rewardBeforeHidden"}));
    }
    if (const Json* consent = root.find("consent")) {
        const Section s(*consent, file, "/consent", {"updateError", "formRequired", "formError", "canRequestAds", "latency"});
        // No fallback is passed: absent and null both mean that there is no error.
        config.consent.updateError = s.optionalText("updateError");
        config.consent.formRequired = s.flag("formRequired", config.consent.formRequired);
        config.consent.formError = s.optionalText("formError");
        config.consent.canRequestAds = s.flag("canRequestAds", config.consent.canRequestAds);
        config.consent.latency = s.number("latency", config.consent.latency);
    }
    if (const Json* remote = root.find("remoteConfig")) {
        const Section s(*remote, file, "/remoteConfig", {"dependencies", "server"});
        config.dependencies = s.member("dependencies", config.dependencies);
        if (const Json* server = s.find("server")) {
            // Checked by hand because the keys here are free, while a Section accepts a fixed list
            // of names.
            if (!server->is_object()) s.fail("/remoteConfig/server", "expected an object of values by key");
            LocalRemoteConfig::Values values;
            for (const auto& [key, value] : server->items())
                values[key] = LocalRemoteConfig::valueFromJson(value, file, "/remoteConfig/server/" + key);
            // Assigned only when the member is present, so an absent server stays nullopt while
            // "server": {} gives a server with no values.
            config.server = std::move(values);
        }
    }
    if (const Json* attribution = root.find("attribution")) {
        const Section s(*attribution, file, "/attribution", {"appToken"});
        config.appToken = s.text("appToken", config.appToken);
    }
    if (const Json* review = root.find("review")) {
        const Section s(*review, file, "/review", {"request", "launch", "frames"});
        config.review.request = s.member("request", config.review.request);
        config.review.launch = s.member("launch", config.review.launch);
        config.review.frames = s.whole("frames", config.review.frames);
    }
    // Read straight from the root, since this member is a plain name and not an object.
    config.reachability = root.member("reachability", config.reachability);
    return config;
}

LocalServices::LocalServices(const std::filesystem::path& folder) {
    Config config;
    const auto path = folder / FileName;
    // A missing file is not an error: Config keeps its defaults.
    if (std::filesystem::exists(path)) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        // A file that exists but does not open has its fail bit set without end of file, and is
        // reported here instead of reaching the parser as empty text.
        if (!in && !in.eof()) throw DataError(path.string(), "", "cannot be read");
        config = parse(parseJson(text.str(), path.string()), path.string());
    }

    auto remote = std::make_shared<LocalRemoteConfig>(
        LocalRemoteConfig::Settings{config.dependencies, config.server, folder / ActiveConfigFileName});
    // Analytics asks the remote config for its dependency status through a weak pointer, so it
    // does not keep that service alive. Once the remote config is gone the lock gives null and the
    // answer is false, the same as for unavailable dependencies.
    std::weak_ptr<LocalRemoteConfig> dependencies = remote;
    auto analytics = std::make_shared<JsonLinesAnalytics>(folder / JsonLinesAnalytics::FileName, [dependencies] {
        auto r = dependencies.lock();
        return r && r->dependencies() == DependencyStatus::Available;
    });

    PlatformServices::Set set;
    set.adMediation = std::make_shared<SimulatedAdNetwork>(config.ads);
    set.consent = std::make_shared<SimulatedConsent>(config.consent);
    set.remoteConfig = remote;
    set.analytics = analytics;
    // The environment preference is read once, here; changing it later does not affect this
    // attribution object.
    set.attribution =
        std::make_shared<JsonLinesAttribution>(config.appToken, sandboxChosen(), folder / JsonLinesAttribution::FileName);
    set.review = std::make_shared<SimulatedReview>(config.review);
    set.toast = std::make_shared<RecordingToast>();
    set.reachability = std::make_shared<FixedReachability>(config.reachability);
    set.device = std::make_shared<DeviceInfo>(DeviceInfo::inFolder(folder));
    PlatformServices::install(std::move(set));
}

LocalServices::~LocalServices() { PlatformServices::reset(); }

}  // namespace engine
