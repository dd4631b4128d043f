/*
 * Fills the weapon detail popup from one weapon configuration. The label's scene text is taken as
 * the level pattern on creation, and each SetWeaponConfig call then shows the container and
 * rewrites the texts. Scene references may be unset, so each is checked before use and a missing
 * one skips just its own part.
 */
#include "battle/PopupWeaponStat.h"

#include <cmath>

#include "battle/WeaponConfig.h"
#include "combat/abilities/AbilityItem.h"
#include "data/TrovekDamageHero.h"
#include "engine/core/Format.h"
#include "engine/data/Kinds.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"

namespace Trovek {

namespace {

using Sabrel::UI::Battle::WeaponConfig;

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text(value);
}

// Cuts toward zero instead of rounding, so 12.9 shows as "12" and -0.5 as "0".
std::string whole(double value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

// The weapon's rarity once its configuration carries one; -1 (no text) until then.
template <class W>
int rarityOf(const W& weapon) {
    // Decided at compile time: a Rarity method is tried first, then a Rarity field, so this builds
    // with whichever form the weapon type has. The -1 of the last branch ends in RarityName's
    // default case and gives an empty text.
    if constexpr (requires { weapon.Rarity(); }) return static_cast<int>(weapon.Rarity());
    else if constexpr (requires { weapon.Rarity; }) return static_cast<int>(weapon.Rarity);
    else return -1;
}

}  // namespace

std::string PopupWeaponStat::RarityName(int rarity) {
    switch (rarity) {
        case 0: return "Common";
        case 1: return "Rare";
        case 2: return "Epic";
        default: return "";
    }
}

void PopupWeaponStat::SetWeaponConfig(const WeaponConfig& weapon) {
    // Level() counts from 0 here: a board level of 0 is shown, and has its stats computed, as
    // level 1.
    const int level = weapon.Level() + 1;
    if (UIElement* popup = container.get()) popup->show();
    if (engine::Image* image = icon.get()) image->sprite(weapon.GetIcon(0));
    setText(weaponName, weapon.Name());

    // These start afresh on each call, so a weapon without a main stat clears the texts of the
    // weapon shown before; without a "CoolDown" stat the cooldown reads "0".
    std::string value;
    std::string name;
    double cooldown = 0;
    for (const auto& stat : weapon.StatConfigs()) {
        if (!stat) continue;
        if (stat->StatID == "Attack") {
            // Attack goes through the hero damage formula with the stat's base unit, unlike the
            // other stats, which scale themselves. A stat without a value configuration counts as
            // base 0.
            const double base = stat->valueConfig ? stat->valueConfig->baseUnit : 0.0;
            value = whole(TrovekDamageHero().GetValueAtLevel(base, level));
            name = "DAMAGE";
        } else if (stat->StatID == "BonusStar") {
            value = whole(stat->GetValueAtLevel(level));
            name = "BONUS STAR";
        } else if (stat->StatID == "HealPoint") {
            value = whole(stat->GetValueAtLevel(level));
            name = "HEAL POINT";
        } else if (stat->StatID == "CoolDown") {
            cooldown = stat->GetValueAtLevel(level);
        }
    }
    setText(statDamage, value);
    setText(nameStat, name);
    setText(statCoolDown, whole(cooldown));
    std::string levelText;
    // The pattern is scene text, so it may not be a valid format; if formatting throws, the raw
    // pattern is shown and the rest of the popup is still filled.
    try {
        levelText = engine::format(formatTextLevel, level);
    } catch (const std::exception&) {
        levelText = formatTextLevel;
    }
    setText(textLevel, levelText);
    setText(weaponRarity, RarityName(rarityOf(weapon)));

    const AbilityItem* ability = !weapon.abilities.empty() ? weapon.abilities.front().get() : nullptr;
    setText(description, ability ? ability->GetDescription("Target", true).value_or("") : "");
    setText(descriptionAbility, ability ? ability->GetDescription("Ability", false).value_or("") : "");
}

void PopupWeaponStat::onCreate() {
    // Must run before the first SetWeaponConfig, which overwrites this text with a finished level.
    // An empty label keeps the default "{0}".
    if (textLevel && !textLevel->text().empty()) formatTextLevel = textLevel->text();
}

void PopupWeaponStat::describe(engine::FieldList<PopupWeaponStat>& f) {
    f.field("icon", &PopupWeaponStat::icon);
    f.field("weaponName", &PopupWeaponStat::weaponName);
    f.field("textLevel", &PopupWeaponStat::textLevel);
    f.field("weaponRarity", &PopupWeaponStat::weaponRarity);
    f.field("statDamage", &PopupWeaponStat::statDamage);
    f.field("nameStat", &PopupWeaponStat::nameStat);
    f.field("statCoolDown", &PopupWeaponStat::statCoolDown);
    f.field("description", &PopupWeaponStat::description);
    f.field("descriptionAbility", &PopupWeaponStat::descriptionAbility);
    f.field("container", &PopupWeaponStat::container);
}

}  // namespace Trovek

ENGINE_KIND(Trovek::PopupWeaponStat);
