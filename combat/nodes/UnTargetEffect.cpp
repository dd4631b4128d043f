/*
 * Makes a fighter untargetable and fast, with the settings to restore shared by every running
 * instance in the static holds_ map. Each instance remembers its own fighter in held_, which
 * OnStop uses to find the shared entry.
 */
#include "combat/nodes/UnTargetEffect.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"

void UnTargetEffect::OnStart() {
    EffectControllerCommon::OnStart();
    Character* target = AffectedCharacter();
    if (!target) return;
    auto* movement = target->getComponent<CharacterMovement>();
    Hold& hold = holds_[engine::Ref<Character>(target)];
    // Only the first hold saves the settings; a second would save the values already overwritten
    // below.
    if (hold.count++ == 0) {
        hold.targetAble = target->IsTargetAble;
        hold.rootMotion = movement && movement->rootMotionMove;
    }
    target->IsTargetAble = false;
    if (movement) {
        movement->rootMotionMove = false;
        movement->AddMultipleSpeed(2);
    }
    held_ = target;
}

void UnTargetEffect::OnStop() {
    EffectControllerCommon::OnStop();
    if (!held_.wasSet()) return;
    const engine::Ref<Character> key = held_;
    held_ = engine::Ref<Character>();
    auto it = holds_.find(key);
    if (it == holds_.end()) return;
    // Copied before the count drops and the entry may be erased. Its count is the old one: 2 means
    // another hold remains, 1 means this was the last.
    const Hold hold = it->second;
    if (--it->second.count <= 0) holds_.erase(it);
    Character* target = key.get();
    if (!target) return;
    auto* movement = target->getComponent<CharacterMovement>();
    if (movement) movement->RemoveMultipleSpeed(2);
    if (hold.count > 1) return;  // another one still holds the fighter
    target->IsTargetAble = hold.targetAble;
    if (movement) movement->rootMotionMove = hold.rootMotion;
}

void UnTargetEffect::ClearHolds() { holds_.clear(); }

void UnTargetEffect::describe(engine::FieldList<UnTargetEffect>& f) { f.base<EffectControllerCommon>(); }

ENGINE_KIND(UnTargetEffect);

[[maybe_unused]] static const bool holdsReset = (engine::World::onReset(&UnTargetEffect::ClearHolds), true);
