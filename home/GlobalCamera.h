#pragma once
// Makes the camera on its object the game's global interface camera
// (TrovekUtility::GlobalCamera) while enabled; disabling clears it only while it is still
// this camera.

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

class GlobalCamera : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<GlobalCamera>& f) { (void)f; }
};
