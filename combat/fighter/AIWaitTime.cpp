/*
 * Adds up frame time from zero at each state entry and compares it with a wait fixed at that
 * moment, so later stat changes do not alter a running wait.
 */
#include "combat/fighter/AIWaitTime.h"

#include "combat/fighter/AIOwner.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Kinds.h"
#include "engine/time/Time.h"

void AIWaitTime::onEnterState() {
    timeCount = 0;
    timeToWaitValue = static_cast<float>(timeToWait.GetValue(AIOwner::statHolder(*this)));
}

bool AIWaitTime::decide() {
    // The current frame counts before the comparison, so a wait of 0 is over at the first ask.
    timeCount += engine::Time::deltaTime();
    return timeToWaitValue <= timeCount;
}

void AIWaitTime::describe(engine::FieldList<AIWaitTime>& f) { f.field("timeToWait", &AIWaitTime::timeToWait); }

ENGINE_KIND(AIWaitTime);
