#pragma once
// One booster line: "Lv{level}", the booster stat's name and icon, and its value at the
// line's level in the booster text form (see DisplayBoosterCharacter::BoosterText).

#include <memory>
#include <string>
#include <string_view>

#include "engine/data/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "heroes/BoosterInfo.h"

class ItemStatModifyHero : public VeltEngine::UI::BaseItem<std::shared_ptr<BoosterInfo>> {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> nameStat;
    engine::Ref<engine::Text> valueStat;
    engine::Ref<engine::Image> iconStat;

    void setData(std::shared_ptr<BoosterInfo> info) override;
    void SetData(std::shared_ptr<BoosterInfo> info) { setData(std::move(info)); }
    static std::string GetStatName(std::string_view statID);

    static void describe(engine::FieldList<ItemStatModifyHero>& f);
};
