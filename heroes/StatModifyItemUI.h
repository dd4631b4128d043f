#pragma once
// One line of the stat-change popup after an equip or unequip: "+10 Attack", "-5% MaxHP".

#include <memory>
#include <string>

#include "data/stats/StatItem.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/BaseItem.h"

struct StatModifyInfo {
    engine::Ref<StatItem> stat;
    float changeValue = 0;
};

class StatModifyItemUI : public VeltEngine::UI::BaseItem<std::shared_ptr<StatModifyInfo>> {
public:
    engine::Ref<engine::Text> valueChange;
    engine::Ref<engine::Image> iconStat;
    engine::Color positive = engine::Color(0, 1, 0, 1);
    engine::Color negative = engine::Color(1, 0, 0, 1);

    void setData(std::shared_ptr<StatModifyInfo> info) override;
    // The name of the stat of that id; "" when there is none.
    static std::string GetStatName(const std::string& statId);
    // The line's text.
    static std::string Text(const StatModifyInfo& info);

    static void describe(engine::FieldList<StatModifyItemUI>& f);
};

// The stat-change popup: a copy is made from the screen's template for every change.
class BoxModifyStatUI : public BaseBox<StatModifyItemUI, std::shared_ptr<StatModifyInfo>> {
public:
    static void describe(engine::FieldList<BoxModifyStatUI>& f);
};
