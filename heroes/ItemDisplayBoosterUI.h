#pragma once
// One bonus line of the item detail: a use effect, a change of the main bonus ("+20%
// equipment base stat(Attack)") or a stat bonus of its own ("+5% Critical"), with its rank
// frame and, for a stack, a lock while the stack has not reached the bonus's rank.
// Percent texts carry one "%" even for a percent stat.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/ImageSpritePicker.h"
#include "heroes/BoosterInfo.h"

class ItemDisplayBoosterUI : public VeltEngine::UI::BaseItem<std::shared_ptr<BoosterInfo>> {
public:
    engine::Ref<engine::Image> iconStat;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> statLabel;     // optional
    engine::Ref<engine::Text> abilityLabel;  // optional
    std::vector<engine::Ref<ImageSpritePicker>> rankFrame;
    engine::Ref<ImageSpritePicker> levelRank;   // optional
    engine::Ref<engine::SceneObject> lockIcon;  // optional
    engine::Ref<engine::SceneObject> rankIcon;  // not read
    engine::Ref<engine::Button> toggle;         // optional

    void setData(std::shared_ptr<BoosterInfo> info) override;
    static std::string GetStatName(const std::string& statId);

    static void describe(engine::FieldList<ItemDisplayBoosterUI>& f);
};

// A stat bonus's text at a level: "+10 Attack"-style value part ("+10", "+5%").
std::string BoosterValueText(const StatSelectorModifer& booster, int level);
