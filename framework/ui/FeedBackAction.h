#pragma once
// A named pair of wired events a style object triggers: Play raises onPlayEvent, Stop
// raises onStopEvent. Runs on group time like the other feedback parts.

#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "framework/TimeControlBehavior.h"

class FeedBackAction : public TimeControlBehavior {
public:
    engine::WiredEvent<> onPlayEvent;
    engine::WiredEvent<> onStopEvent;

    void Play() { onPlayEvent.invoke(); }
    void Stop() { onStopEvent.invoke(); }

    static void describe(engine::FieldList<FeedBackAction>& f);
};
