#pragma once
// The home screen's hunt button: opens the hunt panel once the hunt is unlocked and
// presented, otherwise shows when it unlocks (the toast of the button's LockFeature).

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

class HuntButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    // True when the panel opened.
    bool Open();
    void Press() { Open(); }

    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<HuntButton>& f);
};
