/*
 * Binds each member of InstantAbilityData to a text key, so a record can be handled field by
 * field, and registers the type as a kind. The keys are separate strings: renaming a member leaves
 * its key, and data that uses it, unchanged.
 */
#include "combat/actions/InstantAbilityData.h"

#include "combat/abilities/AbilityItem.h"
#include "engine/data/Kinds.h"

void InstantAbilityData::describe(engine::FieldList<InstantAbilityData>& f) {
    f.field("ability", &InstantAbilityData::ability);
    f.field("ignoreMode", &InstantAbilityData::ignoreMode);
    f.field("linkedImpact", &InstantAbilityData::linkedImpact);
    f.field("worldSpace", &InstantAbilityData::worldSpace);
    f.field("ownerSpace", &InstantAbilityData::ownerSpace);
    f.field("syncPosition", &InstantAbilityData::syncPosition);
    f.field("syncRotation", &InstantAbilityData::syncRotation);
    f.field("syncScale", &InstantAbilityData::syncScale);
    f.field("haveLifeTime", &InstantAbilityData::haveLifeTime);
    f.field("lifeTime", &InstantAbilityData::lifeTime);
}

ENGINE_KIND(InstantAbilityData);
