#pragma once
// Which stat a controller serves and the level at which its base is read.

#include <string>

#include "engine/data/Fields.h"

struct StatInstance {
    std::string StatID;
    int levelStat = 0;

    bool IsNull() const { return StatID.empty(); }

    static void describe(engine::FieldList<StatInstance>& f) {
        f.field("StatID", &StatInstance::StatID);
        f.field("levelStat", &StatInstance::levelStat);
    }
};
