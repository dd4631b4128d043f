/*
 * Looks up time groups by name or position in timerGroup and edits that list. A group's number is
 * its index plus one, and bindings and parent links store that number, so the order of the list
 * matters. Entries whose group is gone are passed over in name searches but still hold their
 * place.
 */
#include "framework/TimeKeeper.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/TimeController.h"

TimeKeeper* TimeKeeper::CurrentLookup() { return Instance().get(); }

int TimeKeeper::getTimeLineIndex(std::string_view name) {
    for (size_t i = 0; i < timerGroup.size(); ++i)
        if (const TimeController* g = timerGroup[i].get(); g && g->nameGroup == name) return static_cast<int>(i) + 1;
    // A silent fallback would bind objects to the first group ("Slow", say) with no trace.
    if (std::find(reportedNames_.begin(), reportedNames_.end(), name) == reportedNames_.end()) {
        reportedNames_.emplace_back(name);
        engine::Log::warning("TimeKeeper: no time group named '" + std::string(name) + "'; group 1 is used");
    }
    return 1;
}

TimeController* TimeKeeper::getTimer(std::string_view name) const {
    for (const auto& g : timerGroup)
        if (TimeController* c = g.get(); c && c->nameGroup == name) return c;
    return nullptr;
}

std::vector<std::string> TimeKeeper::getAllTimerName() const {
    std::vector<std::string> names{"Root"};
    // A dead entry yields an empty name instead of being dropped, so that an index in this list
    // stays equal to the group number.
    for (const auto& g : timerGroup) names.push_back(g ? g->nameGroup : std::string());
    return names;
}

void TimeKeeper::addTimerGroup(TimeController* group) {
    if (!group) return;
    const engine::Ref<TimeController> ref(group);
    if (std::find(timerGroup.begin(), timerGroup.end(), ref) == timerGroup.end()) timerGroup.push_back(ref);
}

// Later entries move down one place: after group 2 is removed, the former group 3 answers to
// number 2. A group that is not listed changes nothing.
void TimeKeeper::removeTimerGroup(TimeController* group) {
    const engine::Ref<TimeController> ref(group);
    if (auto it = std::find(timerGroup.begin(), timerGroup.end(), ref); it != timerGroup.end()) timerGroup.erase(it);
}
