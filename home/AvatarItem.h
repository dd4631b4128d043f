#pragma once
// The player's level badge: the level reached with the save record's experience on the
// curve GameConfig::expProgress, and the bar of the way to the next level. Refreshed when
// enabled and on every BehaviorInventoryEvent of the bus.
//
// Level(exp): from level 1, while the remaining exp (single precision) is above 0 and at
// least the need of the current level, the need is taken off and the level goes up. A need
// of 0 or less ends the climb (a broken curve would climb for ever), as does MaxLevel. The
// bar is remaining / need of the level shown (0 when that need is 0 or less), so exp exactly
// at the first need shows level 2 with an empty bar. Without a save record or a configuration
// the badge shows level 1 with an empty bar.

#include "data/inventory/BehaviorInventoryEvent.h"
#include "engine/core/EventBus.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/state/SharedVariable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ImageSpritePicker.h"

class ProgressValue;

class AvatarItem : public engine::Component, public engine::IBusListener<BehaviorInventoryEvent> {
public:
    static constexpr int MaxLevel = 10000;

    struct Progress {
        int level = 1;
        float fill = 0;
    };

    engine::Ref<engine::SharedVariable<int>> selectAvatar;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Image> fillExp;
    engine::Ref<ImageSpritePicker> frameAvatar;
    engine::Ref<ImageSpritePicker> avatar;

    static Progress Level(float exp, const ProgressValue& curve);
    void Refresh();

    void OnBusEvent(const BehaviorInventoryEvent& e) override;
    void onEnable() override;
    void onDisable() override;

    static void describe(engine::FieldList<AvatarItem>& f);
};
