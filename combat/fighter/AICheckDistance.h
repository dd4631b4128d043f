#pragma once
// Decision of an enemy brain kept for authored brains: it always answers no.

#include "engine/data/Fields.h"
#include "engine/fsm/Decision.h"

class AICheckDistance : public engine::Decision {
public:
    bool decide() override { return false; }

    static void describe(engine::FieldList<AICheckDistance>&) {}
};
