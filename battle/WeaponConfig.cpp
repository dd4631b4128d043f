#include "battle/WeaponConfig.h"

#include "combat/abilities/AbilityItem.h"
#include "engine/data/Kinds.h"

namespace Sabrel::UI::Battle {

const WeaponConfig& WeaponConfig::Root() const {
    const WeaponConfig* level = this;
    // Bounded, so a parent loop in the data cannot hang the game.
    for (int steps = 0; steps < 16; ++steps) {
        const WeaponConfig* parent = level->parentWeapon.get();
        if (!parent || parent == level) break;
        level = parent;
    }
    return *level;
}

int WeaponConfig::Level() const {
    const WeaponConfig* parent = parentWeapon.get();
    if (!parent) return 0;
    for (size_t i = 0; i < parent->subWeapon.size(); ++i)
        if (parent->subWeapon[i].get() == this) return static_cast<int>(i) + 1;
    return 0;
}

const std::vector<std::shared_ptr<StatConfig>>& WeaponConfig::StatConfigs() const { return Root().statConfigs; }

std::vector<std::string> WeaponConfig::AllElement() const {
    std::vector<std::string> names;
    names.reserve(blackBoardElements.size());
    for (const BlackBoardElement& element : blackBoardElements) names.push_back(element.name);
    return names;
}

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
    f.base<WeaponItem>();
    f.field("statConfigs", &WeaponConfig::statConfigs);
    f.field("blackBoardElements", &WeaponConfig::blackBoardElements);
    f.field("subWeapon", &WeaponConfig::subWeapon);
    f.field("parentWeapon", &WeaponConfig::parentWeapon);
}

}  // namespace Sabrel::UI::Battle

ENGINE_KIND(Sabrel::UI::Battle::WeaponConfig);
