/*
 * Blocks attribute changes through a filter that OnStart adds to the target's stat container and
 * OnStop removes, with installed_ telling the stop whether there is one to remove.
 */
#include "combat/nodes/InvulnerableEffect.h"

#include "combat/fighter/Character.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Kinds.h"

float InvulnerableEffect::OnEarlyModifyValue(AttributeInstance&, double, ObjectKey, engine::SceneObject*) { return 0; }

void InvulnerableEffect::OnStart() {
    EffectControllerCommon::OnStart();
    Character* target = AffectedCharacter();
    StatHolder* stats = target ? target->StatHolder() : nullptr;
    if (!stats) return;
    // Keyed by this effect, so the stop removes only its own filter.
    stats->OnEarlyModifyValue.add(
        [this](AttributeInstance& a, double v, ObjectKey s, engine::SceneObject* o) { return OnEarlyModifyValue(a, v, s, o); },
        this);
    installed_ = true;
}

void InvulnerableEffect::OnStop() {
    EffectControllerCommon::OnStop();
    if (!installed_) return;
    // Cleared before the target is looked up, so a repeated stop removes nothing twice.
    installed_ = false;
    Character* target = AffectedCharacter();
    StatHolder* stats = target ? target->StatHolder() : nullptr;
    if (!stats) return;
    stats->OnEarlyModifyValue.removeAll(this);
}

void InvulnerableEffect::describe(engine::FieldList<InvulnerableEffect>& f) { f.base<EffectControllerCommon>(); }

ENGINE_KIND(InvulnerableEffect);
