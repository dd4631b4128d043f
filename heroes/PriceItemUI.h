#pragma once
// One price line: the item's icon and "held/needed", the held amount in red while short
// ("<color="red">1234</color>/1.500").

#include <memory>
#include <string>

#include "data/inventory/PriceInfo.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"

class PriceItemUI : public VeltEngine::UI::BaseItem<std::shared_ptr<PriceInfo>> {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> price;
    engine::Color normalColor = engine::Color::white();     // not read
    engine::Color notEnoughMoney = engine::Color::white();  // not read

    void setData(std::shared_ptr<PriceInfo> info) override;
    static std::string PriceText(const PriceInfo& info);

    static void describe(engine::FieldList<PriceItemUI>& f);
};
