#pragma once
// A stat that heals: once per accumulated second of game time the container's "Health"
// changes by this stat's own final value (without the parent link), with the controller as
// source. The time left over past the second is dropped.

#include "data/stats/BaseStatController.h"

class RegenHealthStat : public BaseStatController<RegenHealthStat> {
public:
    float timeCount = 0;

    void OnUpdate() override;

    static void describe(engine::FieldList<RegenHealthStat>& f);
};
