#pragma once
// The registry of time groups, alive for the whole run. Groups are addressed by number:
// 0 is "Root" (no group: plain frame time), g >= 1 is the g-th entry of timerGroup; any
// other number addresses no group. The list is configured data; at run time nothing adds
// or removes groups.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "framework/PersistentSingleton.h"
#include "framework/TimeController.h"

class TimeKeeper : public PersistentSingleton<TimeKeeper> {
public:
    std::vector<engine::Ref<TimeController>> timerGroup;

    // Instance() as a pointer, one handle check when the registry is there (every timed
    // component asks for it every frame).
    static TimeKeeper* Current() {
        if (TimeKeeper* keeper = _instance.get()) return keeper;
        return CurrentLookup();
    }

    // The 1-based position of the first group with that name. An unknown name gives 1 (the
    // first group, or no group with an empty list) and is logged once per registry and name.
    int getTimeLineIndex(std::string_view name);
    // The live group with that number, else null. Inline: every timed component asks it
    // every frame.
    TimeController* getTimeController(int group) const {
        if (group < 1 || static_cast<size_t>(group) > timerGroup.size()) return nullptr;
        return timerGroup[static_cast<size_t>(group) - 1].get();
    }
    // The first live group with that name, else null.
    TimeController* getTimer(std::string_view name) const;
    // "Root", then every group's name in list order (for group pickers).
    std::vector<std::string> getAllTimerName() const;
    // Appends the group unless the list holds it already.
    void addTimerGroup(TimeController* group);
    // Removes the group's first occurrence.
    void removeTimerGroup(TimeController* group);

private:
    std::vector<std::string> reportedNames_;

    // The lookup kept out of line: inlined, it made every ask pay for its stack frame.
    [[gnu::noinline]] static TimeKeeper* CurrentLookup();
};
