#pragma once
// One time group: a named scale with an optional parent group. A group's delta is its
// parent's delta (or the scaled frame delta when it has no live parent) times its own
// scale, so the global time scale and every scale up the chain apply.
//
// A parent chain that loops back is a configuration fault: the walk is capped at the
// registry's length, the group then runs on the frame delta times its own scale, and the
// fault is logged once.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/time/Time.h"

class TimeKeeper;

class TimeController : public engine::Component {
public:
    std::string nameGroup;
    int _parent = 0;  // group number of the parent; 0 = none
    float timScale = 1;

    float TimScale() const { return timScale; }
    void TimScale(float value) { timScale = value; }

    float getDeltaTime();
    // The engine's frame delta, without this group's scale.
    float deltaTime() const;

    // Authoring clamp of a picked parent number: kept when below the number of picker names
    // of the registry in the open scenes, else that number minus 1 (with no registry the
    // picker has only "Root").
    int customParent(int value, std::string_view label) const;

protected:
    // Groups register with the registry only while authoring; in play the list is exactly
    // its configured content.
    void onCreate() override;
    void onDestroy() override;

private:
    friend class TimeControllerElement;
    // getDeltaTime with the registry in hand. A group without a parent, nearly every one,
    // answers inline: timed components ask every frame.
    float groupDelta(const TimeKeeper& keeper) {
        if (_parent == 0) return engine::Time::deltaTime() * timScale;
        return parentedDelta(keeper);
    }
    float parentedDelta(const TimeKeeper& keeper);
    float chainDelta(const TimeKeeper& keeper, size_t depth, bool& looped);
    bool loopReported_ = false;
};
