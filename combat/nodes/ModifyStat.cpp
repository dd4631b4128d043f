/*
 * Hangs one modifier on a stat of the target at start and takes it away at stop. Both ends use the
 * key made from this object, so OnStop can find what OnStart added without keeping the modifier
 * itself.
 */
#include "combat/nodes/ModifyStat.h"

#include "combat/fighter/Character.h"
#include "combat/nodes/CombatNode.h"
#include "data/ProgressValue.h"
#include "data/stats/StatHolder.h"
#include "data/stats/StatModifer.h"
#include "engine/data/Kinds.h"

namespace RPG::Scripts::Core {

void ModifyStat::CopySettingsTo(ModifyStat& clone) const {
    clone.statID = statID;
    clone.boosterValue = RPGValue::Copy(boosterValue);
    clone.statModType = statModType;
}

void ModifyStat::OnStart() {
    EffectControllerCommon::OnStart();
    Character* target = AffectedCharacter();
    StatHolder* targetStats = target ? target->StatHolder() : nullptr;
    if (!targetStats || !statID) return;
    // The cause node's owner; a cast without a node reads its caster.
    Character* source = CombatNodeCause() ? CombatNodeCause()->Owner() : nullptr;
    if (!source) source = CharacterCause();
    StatHolder* stats = source ? source->StatHolder() : nullptr;
    if (!stats) return;
    // Read once per start: later changes to the source's stats do not alter the number already
    // handed to the modifier.
    const double value = boosterValue.GetValue(stats);
    auto modifier = std::make_shared<StatModifer>(std::make_shared<ProgressValue>(value, nullptr), statModType,
                                                  ObjectKey(this));
    targetStats->AddStatModifer(statID->ID, modifier);
}

// The target is looked up again, and if it or its stats are gone there is nothing to remove.
// Removal goes by source, not by stat, so statID is not needed here.
void ModifyStat::OnStop() {
    EffectControllerCommon::OnStop();
    Character* target = AffectedCharacter();
    if (StatHolder* targetStats = target ? target->StatHolder() : nullptr)
        targetStats->RemoveAllStatModifierFromSource(ObjectKey(this));
}

void ModifyStat::describe(engine::FieldList<ModifyStat>& f) {
    f.base<EffectControllerCommon>();
    f.field("statID", &ModifyStat::statID);
    f.field("boosterValue", &ModifyStat::boosterValue);
    f.field("statModType", &ModifyStat::statModType);
}

}  // namespace RPG::Scripts::Core

ENGINE_KIND(RPG::Scripts::Core::ModifyStat);
