#pragma once
// One weapon of the weapon board at one of its levels: a root configuration (level 0) and its
// higher levels listed in the root's `subWeapon`, each pointing back at the root. Every level
// shares the root's stat configurations. Its blackboard is its own named templates, then
// those of its abilities. A board stack holding a weapon has one of these as its item.
// Only what the combat engine and the hub read is here; the board's own settings come with
// the board.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/abilities/BlackBoardElement.h"
#include "combat/abilities/IAbilityWeapon.h"
#include "combat/fighter/WeaponItem.h"
#include "data/stats/StatConfig.h"

namespace Sabrel::UI::Battle {

class WeaponConfig : public WeaponItem, public IAbilityWeapon {
public:
    // Only the root's are read.
    std::vector<std::shared_ptr<StatConfig>> statConfigs;
    std::vector<BlackBoardElement> blackBoardElements;
    // On the root only: levels 1, 2 and 3.
    std::vector<engine::Ref<WeaponConfig>> subWeapon;
    // On a higher level only: the root.
    engine::Ref<WeaponConfig> parentWeapon;

    // 0 for a root; else the position in the root's subWeapon plus 1 (0 when it is not listed
    // there).
    int Level() const override;
    // The root's statConfigs (the root found by following parentWeapon up).
    const std::vector<std::shared_ptr<StatConfig>>& StatConfigs() const override;
    // The names of its own elements, in order.
    std::vector<std::string> AllElement() const override;
    // The first own element of that name, else the first of that name in its abilities'
    // blackboards, in order; null when none has the name.
    engine::Object* GetObjetValue(std::string_view name) const override;

    const WeaponConfig& Root() const;

    static void describe(engine::FieldList<WeaponConfig>& f);
};

}  // namespace Sabrel::UI::Battle
