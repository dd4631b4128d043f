#pragma once
// One weapon of the weapon board at one of its levels: a root configuration (level 0) and its
// three higher levels listed in the root's `subWeapon`, each pointing back at the root. Two
// pieces hold the same weapon at the same level exactly when their configurations share an
// ID. Every level shares the root's stat configurations. Its blackboard is its own named
// templates, then those of its abilities. A board stack holding a weapon has one of these as
// its item. The content check (BoardContentCheck) makes sure every root has its three levels.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/DictionaryAudio.h"
#include "battle/InteractableObjectConfig.h"
#include "battle/InteractableObjectType.h"
#include "combat/abilities/BlackBoardElement.h"
#include "combat/abilities/IAbilityWeapon.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatModiferConfig.h"

namespace Sabrel::UI::Battle {

class WeaponConfig : public InteractableObjectConfig, public IAbilityWeapon {
public:
    WeaponConfig();

    // Clips by state; a new configuration has one "Default" entry.
    std::vector<DictionaryAudio> audios;
    // Only the root's are read.
    std::vector<std::shared_ptr<StatConfig>> statConfigs;
    std::vector<BlackBoardElement> blackBoardElements;
    // Chapter, counted from 1, from which the weapon may be offered.
    int LevelUnlockWeapon = 1;
    // Carried designer data.
    std::vector<StatModiferConfig> boosterSelf;
    engine::Ref<WeaponConfig> LevelDownConfig;
    InteractableObjectType Rarity = InteractableObjectType::WeaponCommon;
    // On the root only: levels 1, 2 and 3.
    std::vector<engine::Ref<WeaponConfig>> subWeapon;
    // On a higher level only: the root.
    engine::Ref<WeaponConfig> parentWeapon;
    // Read by nothing.
    inline static engine::Ref<WeaponConfig> copyWeapon;

    // 0 for a root; else the position in the root's subWeapon plus 1 (0 when it is not listed
    // there).
    int Level() const override;
    // The next level; null at level 3 (and for a root without levels).
    WeaponConfig* LevelUpConfig() const;
    // The configuration of that level (0 to 3) of the same weapon. A level the weapon does
    // not have throws IndexOutOfRange naming the weapon.
    WeaponConfig* GetWeaponLevel(int level) const;
    // The root's statConfigs (the root found by following parentWeapon up).
    const std::vector<std::shared_ptr<StatConfig>>& StatConfigs() const override;
    // The sum over the entries of that stat at the level; "Attack" follows the hero damage
    // curve from each entry's base value, ignoring the entry's own curve. 0 without entries.
    float GetStatValue(std::string_view statId, int level) const;
    // Its own background when set, else the root's.
    engine::Sprite* VisualBackgroundAdsProp() const override;
    // The root's first clip; null without clips.
    engine::AudioClip* Clip() const;
    // The first clip of that state, else the first clip; null without clips.
    engine::AudioClip* GetClip(std::string_view state) const;

    // Rarity, then unlock chapter, then the numbers ending the ids when both start with
    // "Weapon", else the ids. A non-weapon is an ArgumentError to the caller; null sorts first.
    int CompareTo(const BaseAbstractItem* other) const override;
    // The numbers ending the two ids, lower first.
    int CompareID(const BaseAbstractItem& other) const;

    // The names of its own elements, in order.
    std::vector<std::string> AllElement() const override;
    // The first own element of that name, else the first of that name in its abilities'
    // blackboards, in order; null when none has the name.
    engine::Object* GetObjetValue(std::string_view name) const override;

    const WeaponConfig& Root() const;

    static void describe(engine::FieldList<WeaponConfig>& f);
};

}  // namespace Sabrel::UI::Battle
