/*
 * Turns events, user ids and user properties into Line records and passes them through one
 * write(), which numbers each, builds its JSON, appends it to the file when there is a path and
 * then mirrors it in memory. One mutex is held throughout, so file order, mirror order and
 * sequence order agree.
 */
#include "engine/platform/JsonLinesAnalytics.h"

#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

// The device time to the second, as the service's own dashboards show it.
std::string secondsText(const DateTime& t) { return t.toIsoString().substr(0, 19); }

}  // namespace

void JsonLinesAnalytics::logEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    write({0, "event", std::string(name), parameters});
}

void JsonLinesAnalytics::setUserId(std::string_view id) { write({0, "user_id", std::string(id), {}}); }

void JsonLinesAnalytics::setUserProperty(std::string_view name, std::string_view value) {
    write({0, "user_property", std::string(name), {{"value", std::string(value)}}});
}

void JsonLinesAnalytics::write(Line line) {
    std::lock_guard lock(mutex_);
    // An empty available_ counts as available. The callback runs with mutex_ held, so it must not
    // call back into this object. A call refused here takes no sequence number.
    if (available_ && !available_()) {
        ++dropped_;
        return;
    }
    line.seq = ++seq_;
    Json json = Json::object();
    json["seq"] = line.seq;
    json["time"] = secondsText(World::current().deviceClock().now());
    json["type"] = line.type;
    if (line.type == "user_id") {
        json["id"] = line.name;
    } else {
        json["name"] = line.name;
        Json params = Json::array();
        for (const auto& p : line.params) {
            Json value = std::holds_alternative<double>(p.value) ? Json(std::get<double>(p.value))
                                                                 : Json(std::get<std::string>(p.value));
            params.push_back(Json::array({p.name, std::move(value)}));
        }
        // setUserProperty passes exactly one parameter, so [["value","x"]] is reduced to plain
        // "x".
        if (line.type == "user_property") json["value"] = params.at(0).at(1);
        else json["params"] = std::move(params);
    }
    if (file_.path() && !file_.append(json)) {
        ++dropped_;
        return;
    }
    lines_.push_back(std::move(line));
}

std::vector<JsonLinesAnalytics::Line> JsonLinesAnalytics::events() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

size_t JsonLinesAnalytics::droppedCalls() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

}  // namespace engine
