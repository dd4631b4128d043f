#pragma once
// The details of one board weapon: icon, name, level (board level + 1), rarity, its main stat
// (the last of "Attack", "BonusStar", "HealPoint" it has wins), cooldown, and the target and
// ability descriptions of its first ability, all at the shown level. A rarity outside 0 to 2
// or a weapon without an ability shows an empty text.

#include <string>

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

class UIElement;

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Sabrel::UI::Battle {
class WeaponConfig;
}

namespace Trovek {

class PopupWeaponStat : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> weaponName;
    engine::Ref<engine::Text> textLevel;
    engine::Ref<engine::Text> weaponRarity;
    engine::Ref<engine::Text> statDamage;
    engine::Ref<engine::Text> nameStat;
    engine::Ref<engine::Text> statCoolDown;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> descriptionAbility;
    engine::Ref<UIElement> container;

    std::string formatTextLevel = "{0}";

    void SetWeaponConfig(const Sabrel::UI::Battle::WeaponConfig& weapon);
    // "Common", "Rare", "Epic"; empty for anything else.
    static std::string RarityName(int rarity);

    void onCreate() override;

    static void describe(engine::FieldList<PopupWeaponStat>& f);
};

}  // namespace Trovek
