/*
 * Adds up frame time and, at each full second, passes the stat's value to the container as a
 * health change.
 */
#include "data/stats/RegenHealthStat.h"

#include "engine/time/Time.h"

void RegenHealthStat::OnUpdate() {
    timeCount += engine::Time::deltaTime();
    if (timeCount < 1.0f) return;
    // A single frame of 2.5 seconds therefore heals once, not twice.
    timeCount = 0;
    IStatContainer* container = StatContainer();
    if (!container) return;
    const std::string& id = statConfig() ? statConfig()->StatID : StatID();
    // GetStat finds the container's first controller with the id and leaves out the parent's share
    // that GetStatValue would combine.
    const IStatController* own = container->GetStat(id);
    container->ModifyAttribute("Health", own ? own->GetFinalValueStat() : 0.0, this, nullptr);
}

void RegenHealthStat::describe(engine::FieldList<RegenHealthStat>& f) {
    f.base<BaseStatController<RegenHealthStat>>();
    f.field("timeCount", &RegenHealthStat::timeCount);
}

ENGINE_KIND(RegenHealthStat);
