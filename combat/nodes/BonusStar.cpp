/*
 * Adds a stat-based amount of currency to the main hero's inventory when the effect starts, then
 * writes it on the text the base start showed.
 */
#include "combat/nodes/BonusStar.h"

#include <cmath>

#include "combat/fighter/Character.h"
#include "data/CharacterInstanceSaveVariable.h"
#include "data/GlobalVariables.h"
#include "engine/data/Kinds.h"

namespace RPG::Scripts::Core {

void BonusStar::OnStart() {
    EffectControllerCommon::OnStart();
    IStatContainer* stats = CauseStats();
    if (!stats) return;
    // Truncation goes toward zero, so 2.9 grants 2.
    const int n = static_cast<int>(std::trunc(bonus.GetValue(stats)));
    auto* variables = GlobalVariables::Instance().get();
    auto* record = variables ? variables->mainCharacterDataVariable.get() : nullptr;
    // Without a record or inventory nothing is granted and the text keeps its content.
    if (!record || !record->value().inventory) return;
    record->value().inventory->AddItem("Star", "Currency", n);
    SetTextValue(std::to_string(n));
}

void BonusStar::describe(engine::FieldList<BonusStar>& f) {
    f.base<EffectControllerCommon>();
    f.field("bonus", &BonusStar::bonus);
}

}  // namespace RPG::Scripts::Core

ENGINE_KIND(RPG::Scripts::Core::BonusStar);
