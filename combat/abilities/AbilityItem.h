#pragma once
// A database item of an ability (a weapon's attack, a hero or enemy skill): the stats that
// scale it with level, the active set-up, an optional passive part and a blackboard of named
// objects that its actions and kinds look up.
//
// Description tokens: "<stat=N>" is replaced by the value of stats[N] at the asked level,
// written as a plain decimal number. A token whose N is not an index of stats, or that has no
// number or no closing ">", is left as it stands.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/abilities/BlackBoardElement.h"
#include "combat/abilities/IPassiveAbility.h"
#include "data/BaseAbstractItem.h"
#include "data/stats/StatConfig.h"
#include "framework/IBlackBoard.h"

namespace engine {
template <class T>
class FieldList;
}

class WeaponClassItem;

class AbilityItem : public BaseAbstractItem, public IBlackBoard {
public:
    bool isDenpendent = false;
    std::vector<std::shared_ptr<StatConfig>> stats;
    engine::Ref<AbilityItem> parentAbility;  // carried
    std::vector<engine::Ref<AbilityItem>> subAbilities;
    bool isActiveAbility = true;
    std::shared_ptr<ActiveAbilitySetup> abilityType = std::make_shared<ActiveAbilitySetup>();
    std::shared_ptr<IPassiveAbility> passiveAbility;
    std::vector<BlackBoardElement> blackBoard;
    engine::Ref<WeaponClassItem> weaponClassItem;  // carried

    std::string GetDescriptionAtLevel(int level) const;
    // Fills every "<stat=N>" token of the text (see above).
    std::string FillStatTokens(std::string_view text, int level) const;
    std::vector<BaseAbstractItem*> GetAllSubItem() const override;

    std::vector<std::string> AllElement() const override;
    engine::Object* GetObjetValue(std::string_view name) const override;

    // The set-up learns its item.
    void onEnable() override;

    static void describe(engine::FieldList<AbilityItem>& f);
};
