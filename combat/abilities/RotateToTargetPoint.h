#pragma once
// Turns the ability's object every frame to face the point its kind last aimed at.

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

class AbilityController;

class RotateToTargetPoint : public engine::Component {
public:
    struct RotateData {
        // Nothing reads it.
        static constexpr float Default = 480;
    };

    engine::Ref<AbilityController> controller;

    void onCreate() override;
    void onUpdate() override;

    static void describe(engine::FieldList<RotateToTargetPoint>&) {}
};
