#pragma once
// Decision of an enemy brain: yes once the waiting time has passed since its state was
// entered. The time is counted per ask, so the brain asks once a frame; the wait is read from
// the enemy's stat container on entry.

#include "data/stats/RPGValue.h"
#include "engine/data/Fields.h"
#include "engine/fsm/Decision.h"

class AIWaitTime : public engine::Decision {
public:
    RPGValue timeToWait;
    float timeCount = 0;
    float timeToWaitValue = 0;

    void onEnterState() override;
    bool decide() override;

    static void describe(engine::FieldList<AIWaitTime>& f);
};
