#pragma once
// Asks for a layout rebuild of its own rectangle whenever it is enabled or disabled, so a
// layout above makes room for (or closes up after) this object.

#include "engine/scene/Component.h"

class UILayoutRebuild : public engine::Component {
public:
    void onEnable() override { mark(); }
    void onDisable() override { mark(); }

private:
    void mark();
};
