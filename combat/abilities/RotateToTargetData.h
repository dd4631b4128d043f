#pragma once
// Settings of the turn toward a target. Nothing reads them: the turn is immediate.

#include <memory>

#include "engine/data/Fields.h"

struct RotateToTargetData {
    bool flipToRotate = false;
    float speedRotate = 0;

    // A new record with speed 480.
    static std::shared_ptr<RotateToTargetData> Default() {
        auto data = std::make_shared<RotateToTargetData>();
        data->speedRotate = 480;
        return data;
    }

    static void describe(engine::FieldList<RotateToTargetData>& f) {
        f.field("flipToRotate", &RotateToTargetData::flipToRotate);
        f.field("speedRotate", &RotateToTargetData::speedRotate);
    }
};
