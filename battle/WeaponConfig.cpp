/*
 * Treats a weapon as a family: a root config and its higher levels, which the root lists in order
 * and which point back through parentWeapon. Level lookups go through the root, and so do stats,
 * so these are kept once for the whole family. Backgrounds and sounds have their own fallback
 * rules. The remaining code orders weapons for sorting and finds named elements on the weapon or
 * its abilities.
 */
#include "battle/WeaponConfig.h"

#include "combat/abilities/AbilityItem.h"
#include "data/TrovekDamageHero.h"
#include "engine/core/Error.h"
#include "engine/data/Kinds.h"

namespace Sabrel::UI::Battle {

WeaponConfig::WeaponConfig() { audios.emplace_back("Default"); }

const WeaponConfig& WeaponConfig::Root() const {
    const WeaponConfig* level = this;
    // Bounded, so a parent loop in the data cannot hang the game.
    for (int steps = 0; steps < 16; ++steps) {
        const WeaponConfig* parent = level->parentWeapon.get();
        // A config without a parent, or one that names itself as parent, is its own root.
        if (!parent || parent == level) break;
        level = parent;
    }
    return *level;
}

// The level is the place in the parent's list plus one, so the first sub-weapon is level 1. A root
// is level 0, and so is a config that its parent does not list.
int WeaponConfig::Level() const {
    const WeaponConfig* parent = parentWeapon.get();
    if (!parent) return 0;
    for (size_t i = 0; i < parent->subWeapon.size(); ++i)
        if (parent->subWeapon[i].get() == this) return static_cast<int>(i) + 1;
    return 0;
}

WeaponConfig* WeaponConfig::LevelUpConfig() const {
    const int level = Level();
    // Level 3 is the last step, even if the root lists more sub-weapons.
    if (level > 2) return nullptr;
    const WeaponConfig& root = Root();
    if (static_cast<size_t>(level) >= root.subWeapon.size()) return nullptr;
    // The list starts at level 1, so the current level is also the index of the next: a root takes
    // entry 0, and level 1 takes entry 1, which is level 2.
    return root.subWeapon[static_cast<size_t>(level)].get();
}

WeaponConfig* WeaponConfig::GetWeaponLevel(int level) const {
    const WeaponConfig& root = Root();
    if (level == 0) return const_cast<WeaponConfig*>(&root);
    // Level n sits at index n - 1, so level 2 reads entry 1. A level outside the list and an unset
    // entry both throw, where LevelUpConfig returns null.
    if (level < 0 || level > static_cast<int>(root.subWeapon.size()) || !root.subWeapon[static_cast<size_t>(level - 1)])
        throw engine::IndexOutOfRange("WeaponConfig \"" + root.ID + "\" has no level " + std::to_string(level));
    return root.subWeapon[static_cast<size_t>(level - 1)].get();
}

const std::vector<std::shared_ptr<StatConfig>>& WeaponConfig::StatConfigs() const { return Root().statConfigs; }

// Entries with the same StatID are added together, and an ID that matches none gives 0. The level
// comes from the argument, not from this config's own place in the family.
float WeaponConfig::GetStatValue(std::string_view statId, int level) const {
    float sum = 0;
    const TrovekDamageHero damage;
    for (const auto& entry : StatConfigs()) {
        if (!entry || entry->StatID != statId) continue;
        const double base = entry->valueConfig ? entry->valueConfig->baseUnit : 0.0;
        // Attack grows by the hero damage formula from the entry's base unit, which counts as 0
        // without a value config. Other stats use the entry's own growth.
        sum += static_cast<float>(statId == "Attack" ? damage.GetValueAtLevel(base, level)
                                                     : entry->GetValueAtLevel(level));
    }
    return sum;
}

engine::Sprite* WeaponConfig::VisualBackgroundAdsProp() const {
    // A level's own background wins; the root's is used only when the level has none.
    if (VisualBackgroundAds) return VisualBackgroundAds.get();
    const WeaponConfig& root = Root();
    return &root != this ? root.VisualBackgroundAds.get() : nullptr;
}

engine::AudioClip* WeaponConfig::Clip() const {
    const WeaponConfig& root = Root();
    // A higher level takes the root's clip even when it has audio entries of its own, unlike
    // GetClip, which reads this config's entries.
    if (&root != this) return root.Clip();
    return audios.empty() ? nullptr : audios.front().Value().get();
}

engine::AudioClip* WeaponConfig::GetClip(std::string_view state) const {
    if (audios.empty()) return nullptr;
    for (const DictionaryAudio& entry : audios)
        if (entry.state == state) return entry.Value().get();
    // An unknown state falls back to the first entry, which the constructor creates as "Default"
    // before any data is read.
    return audios.front().Value().get();
}

// Orders by rarity, then by unlock level, then by ID. Null sorts before any weapon, and an item of
// another kind throws, so a mixed list cannot be sorted with this.
int WeaponConfig::CompareTo(const BaseAbstractItem* other) const {
    if (!other) return 1;
    const auto* weapon = dynamic_cast<const WeaponConfig*>(other);
    if (!weapon)
        throw engine::ArgumentError("WeaponConfig \"" + ID + "\" compared with \"" + other->ID +
                                    "\", which is not a weapon");
    if (Rarity != weapon->Rarity) return static_cast<int>(Rarity) < static_cast<int>(weapon->Rarity) ? -1 : 1;
    if (LevelUnlockWeapon != weapon->LevelUnlockWeapon) return LevelUnlockWeapon < weapon->LevelUnlockWeapon ? -1 : 1;
    // The numeric comparison is used only if both IDs start with "Weapon"; otherwise the base
    // class decides.
    if (ID.starts_with("Weapon") && weapon->ID.starts_with("Weapon")) return CompareID(*weapon);
    return BaseAbstractItem::CompareTo(other);
}

int WeaponConfig::CompareID(const BaseAbstractItem& other) const {
    const int mine = GetNumberEndID();
    const int theirs = other.GetNumberEndID();
    // Compared rather than subtracted, so large numbers cannot overflow and the result is exactly
    // -1, 0 or 1.
    return mine < theirs ? -1 : mine > theirs ? 1 : 0;
}

std::vector<std::string> WeaponConfig::AllElement() const {
    std::vector<std::string> names;
    names.reserve(blackBoardElements.size());
    for (const BlackBoardElement& element : blackBoardElements) names.push_back(element.name);
    return names;
}

// The weapon's own elements come first, so one of them hides an ability's element of the same
// name. Among abilities the first match in list order wins, and null means that no element has the
// name.
engine::Object* WeaponConfig::GetObjetValue(std::string_view name) const {
    // Loading an element on demand does not change the configuration.
    for (const BlackBoardElement& element : blackBoardElements)
        if (element.name == name) return const_cast<BlackBoardElement&>(element).Value();
    for (const auto& ref : abilities)
        if (AbilityItem* ability = ref.get())
            for (BlackBoardElement& element : ability->blackBoard)
                if (element.name == name) return element.Value();
    return nullptr;
}

void WeaponConfig::describe(engine::FieldList<WeaponConfig>& f) {
    f.base<InteractableObjectConfig>();
    f.field("audios", &WeaponConfig::audios);
    f.field("statConfigs", &WeaponConfig::statConfigs);
    f.field("blackBoardElements", &WeaponConfig::blackBoardElements);
    f.field("LevelUnlockWeapon", &WeaponConfig::LevelUnlockWeapon);
    f.field("boosterSelf", &WeaponConfig::boosterSelf);
    f.field("LevelDownConfig", &WeaponConfig::LevelDownConfig);
    f.field("Rarity", &WeaponConfig::Rarity);
    f.field("subWeapon", &WeaponConfig::subWeapon);
    f.field("parentWeapon", &WeaponConfig::parentWeapon);
}

}  // namespace Sabrel::UI::Battle

ENGINE_KIND(Sabrel::UI::Battle::WeaponConfig);
