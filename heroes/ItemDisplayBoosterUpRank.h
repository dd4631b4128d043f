#pragma once
// One rank-up comparison line: a bonus's value before and after a rank step.

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/UIElement.h"
#include "heroes/BoosterInfo.h"

class ItemDisplayBoosterUpRank : public VeltEngine::UI::BaseItem<std::shared_ptr<BoosterUpRankInfo>> {
public:
    engine::Ref<engine::Image> iconStat;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> valuePrevious;
    engine::Ref<engine::Text> valueNow;
    engine::Ref<UIElement> newLayer;

    void setData(std::shared_ptr<BoosterUpRankInfo> info) override;

    static void describe(engine::FieldList<ItemDisplayBoosterUpRank>& f);
};
