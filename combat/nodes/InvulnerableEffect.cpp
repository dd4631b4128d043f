#include "combat/nodes/InvulnerableEffect.h"

#include "combat/fighter/Character.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Kinds.h"

namespace {
// The installed filter, recognisable so that the stop removes only its own.
struct InvulnerableHook {
    InvulnerableEffect* effect;
    float operator()(AttributeInstance& a, double v, ObjectKey s, engine::SceneObject* o) const {
        return effect->OnEarlyModifyValue(a, v, s, o);
    }
};
}  // namespace

float InvulnerableEffect::OnEarlyModifyValue(AttributeInstance&, double, ObjectKey, engine::SceneObject*) { return 0; }

void InvulnerableEffect::OnStart() {
    EffectControllerCommon::OnStart();
    Character* target = AffectedCharacter();
    StatHolder* stats = target ? target->StatHolder() : nullptr;
    if (!stats) return;
    stats->OnEarlyModifyValue = InvulnerableHook{this};
    installed_ = true;
}

void InvulnerableEffect::OnStop() {
    EffectControllerCommon::OnStop();
    if (!installed_) return;
    installed_ = false;
    Character* target = AffectedCharacter();
    StatHolder* stats = target ? target->StatHolder() : nullptr;
    if (!stats) return;
    auto* hook = stats->OnEarlyModifyValue.target<InvulnerableHook>();
    if (hook && hook->effect == this) stats->OnEarlyModifyValue = nullptr;
}

void InvulnerableEffect::describe(engine::FieldList<InvulnerableEffect>& f) { f.base<EffectControllerCommon>(); }

ENGINE_KIND(InvulnerableEffect);
