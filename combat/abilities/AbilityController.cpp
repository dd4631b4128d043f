/*
 * Builds an ability object from its item's shared settings, then relays calls to the object's own
 * kind and passive part. Owner and stats come from the CombatRoot found on the same object. Two
 * switches work side by side: activity of the scene object reaches the clones through onEnable and
 * onDisable, while enableAbility governs the node behaviours and the kind's start and stop. Target
 * calls pass through a small cache that all controllers share.
 */
#include "combat/abilities/AbilityController.h"

#include <array>
#include <memory>

#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/CombatNodeBehavior.h"
#include "combat/nodes/CombatRoot.h"
#include "data/stats/IStatController.h"
#include "data/stats/IUpdateData.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

CombatRoot* AbilityController::CombatRoot() {
    // A failed look-up is not remembered: while the reference is empty, each call searches again.
    if (!combatRoot) combatRoot = getComponent<::CombatRoot>();
    return combatRoot.get();
}

Character* AbilityController::Owner() {
    ::CombatRoot* root = CombatRoot();
    return root ? root->Owner() : nullptr;
}

bool AbilityController::IsNode() {
    ::CombatRoot* root = CombatRoot();
    return root && root->IsNode();
}

Character* AbilityController::SelectedTarget() const {
    return abilityControler ? abilityControler->SelectedTarget() : nullptr;
}

void AbilityController::SelectedTarget(Character* value) {
    if (abilityControler) abilityControler->SelectedTarget(value);
}

engine::Vector3 AbilityController::TargetPoint() const {
    return abilityControler ? abilityControler->TargetPoint() : engine::Vector3{};
}

void AbilityController::TargetPoint(const engine::Vector3& value) {
    if (abilityControler) abilityControler->TargetPoint(value);
}

void AbilityController::Initialization(::AbilityItem* item) {
    if (!item) return;
    abilityConfig = item->abilityType;
    if (!instancePassiveAbility && item->passiveAbility) instancePassiveAbility = item->passiveAbility->Clone();
    if (instancePassiveAbility) {
        instancePassiveAbility->AbilityController(this);
        instancePassiveAbility->CombatRoot(CombatRoot());
        // A passive-only item returns before the object is switched off and on below, so the
        // passive part is started here rather than left to onEnable.
        instancePassiveAbility->OnEnable();
    }
    // A controller reused for an item without an active part drops its earlier kind here.
    if (!abilityConfig || !item->isActiveAbility) {
        abilityControler = nullptr;
        return;
    }
    ActiveAbilitySetup& config = *abilityConfig;
    // The offset is relative to a parent; an ability without one stays where its creator put it.
    if (transform().parent()) transform().localPosition(config.offsetPosition);

    ::CombatRoot* root = CombatRoot();
    // Read against this ability's stats without binding the shared set-up to them.
    RPGValue scaleValue = config.scaleGraphic;
    const double scale = scaleValue.GetValue(root ? root->StatHolder() : nullptr);

    if (!abilityControler && config.abilityTypeInfo) {
        abilityControler = config.abilityTypeInfo->Clone();
        abilityControler->controller(this);
    }

    // This stays null for Free, and also when the owner or its model is absent; the graphic is
    // then instantiated without a parent.
    engine::Transform* graphicParent = nullptr;
    Character* owner = Owner();
    switch (config.graphicParentSpaceMode) {
        case SpaceMode::OwnerModel:
            if (owner && owner->modelCharacter) graphicParent = &owner->modelCharacter->transform();
            break;
        case SpaceMode::Owner:
            if (owner) graphicParent = &owner->transform();
            break;
        case SpaceMode::Local: graphicParent = &transform(); break;
        case SpaceMode::Free: break;
    }
    const engine::ObjectTemplate* graphicTemplate = config.graphic.get();
    // The parent chosen above matters only for a new graphic. One kept from an earlier build stays
    // under the parent it has.
    if (!Graphic && graphicTemplate) Graphic = &graphicTemplate->instantiate(graphicParent);
    if (engine::SceneObject* graphic = Graphic.get()) {
        if (graphicTemplate) {
            // Scaling starts from the template, not from the graphic's present scale, so repeated
            // builds do not compound: a template scale of 2 with a factor of 0.5 gives 1 every
            // time.
            graphic->transform().localScale(graphicTemplate->localScale() * static_cast<float>(scale));
            graphic->name(graphicTemplate->rootName());
        }
        graphic->transform().localPosition(config.offsetGraphic);
    }

    if (abilityControler) abilityControler->Initialization();
    // The object stays inactive until the last line, so that when it is switched on again the
    // configured kind, the extra components and the impact settings are already in place.
    sceneObject().setActive(false);
    if (abilityControler) abilityControler->Initialization(&config);
    for (const auto& component : config.extraComponents)
        if (component) component->SetUp(this);
    if (root && config.impactAndCollisionSetUp) {
        root->impactConfigure = config.impactAndCollisionSetUp->impactConfigure;
        root->impactType = config.impactAndCollisionSetUp->impactType;
    }
    // This switches the node behaviours off directly, leaving enableAbility as it is and sending
    // the kind no stop. For a pooled object, OnDespawn has already seen to both through
    // EnableAbility(false).
    OnDisableAbility();
    sceneObject().setActive(true);
}

void AbilityController::EnableAbility(bool value) {
    const bool previous = enableAbility;
    // The flag is stored before the kind is told, so a kind that asks for the same value again
    // during its start or stop returns at the comparison below instead of starting or stopping
    // twice.
    enableAbility = value;
    if (previous == value) return;
    if (value) {
        OnEnableAbility();
        if (abilityControler) abilityControler->InternalAbilityStart();
    } else {
        OnDisableAbility();
        if (abilityControler) abilityControler->InternalAbilityStop();
    }
}

// The behaviours are gathered at each call, so one added later keeps its own state until the next
// switch.
void AbilityController::OnEnableAbility() {
    for (CombatNodeBehavior* behaviour : getComponents<CombatNodeBehavior>()) behaviour->enabled(true);
}

void AbilityController::OnDisableAbility() {
    for (CombatNodeBehavior* behaviour : getComponents<CombatNodeBehavior>()) behaviour->enabled(false);
}

void AbilityController::TriggerAbility() {
    if (abilityControler) abilityControler->TriggerAbility();
}

void AbilityController::TriggerAbility(const engine::Vector3& position) {
    if (abilityControler) abilityControler->TriggerAbility(position);
}

void AbilityController::TriggerAbility(CombatNode* node) {
    if (abilityControler) abilityControler->TriggerAbility(node);
}

// Stops the kind alone: enableAbility and the node behaviours keep their state, so a later
// EnableAbility(false) still counts as a change and sends the stop again.
void AbilityController::StopAbility() {
    if (abilityControler) abilityControler->InternalAbilityStop();
}

void AbilityController::DestroyAbility() {
    if (abilityControler) abilityControler->AbilityDestroy();
}

// Refreshes from the inside out: the kind first, then the object's IUpdateData components, then
// each stat instance held by the root. ResetData on its own covers only the middle step.
void AbilityController::RefreshData() {
    if (abilityControler) abilityControler->RefreshData();
    ResetData();
    if (::CombatRoot* root = CombatRoot())
        if (StatHolder* stats = root->StatHolder())
            for (auto& stat : stats->statsInstance)
                if (stat) stat->OnRefreshData();
}

void AbilityController::ResetData() {
    for (IUpdateData* data : getComponents<IUpdateData>()) data->UpdateData();
}

namespace {
// The cross-cast walks the kind's whole hierarchy and is asked at every target change; a kind's
// answer never changes. The weak handle pins the kind's control block, so an entry is never
// taken for a later kind at the same address.
struct AbilityKindReceiver {
    std::weak_ptr<IAbilityController> kind;
    const IAbilityController* raw = nullptr;
    IReceiveTarget* receiver = nullptr;
};
// One table for all controllers, used without a lock, so target calls have to stay on one thread.
std::array<AbilityKindReceiver, 8> abilityKindReceivers;
size_t abilityKindReceiverNext = 0;

IReceiveTarget* KindReceiver(const std::shared_ptr<IAbilityController>& kind) {
    if (!kind) return nullptr;
    for (const AbilityKindReceiver& entry : abilityKindReceivers)
        if (entry.raw == kind.get() && !entry.kind.owner_before(kind) && !kind.owner_before(entry.kind))
            return entry.receiver;
    // A null result is stored as well, so a kind that takes no targets also pays for the cast only
    // once while its entry lasts.
    IReceiveTarget* receiver = dynamic_cast<IReceiveTarget*>(kind.get());
    abilityKindReceivers[abilityKindReceiverNext] = {kind, kind.get(), receiver};
    // Slots are overwritten in turn, 0 to 7 and then 0 again. A ninth kind replaces the first,
    // which simply pays for the cast again when next asked.
    abilityKindReceiverNext = (abilityKindReceiverNext + 1) % abilityKindReceivers.size();
    return receiver;
}
}  // namespace

void AbilityController::AddTargets(const std::vector<engine::SceneObject*>& targets) {
    if (IReceiveTarget* kind = KindReceiver(abilityControler)) kind->AddTargets(targets);
}

void AbilityController::AddTarget(engine::SceneObject* target) {
    if (IReceiveTarget* kind = KindReceiver(abilityControler)) kind->AddTarget(target);
}

void AbilityController::RemoveTarget(engine::SceneObject* target) {
    if (IReceiveTarget* kind = KindReceiver(abilityControler)) kind->RemoveTarget(target);
}

void AbilityController::onEnable() {
    if (abilityControler) abilityControler->OnEnable();
    // The IsEnable test keeps a passive part already started by Initialization from being started
    // a second time.
    if (instancePassiveAbility && !instancePassiveAbility->IsEnable()) instancePassiveAbility->OnEnable();
}

// Runs in the reverse order of onEnable, so the passive part is switched off while the kind is
// still on.
void AbilityController::onDisable() {
    if (instancePassiveAbility) instancePassiveAbility->OnDisable();
    if (abilityControler) abilityControler->OnDisable();
}

void AbilityController::onUpdate() {
    if (abilityControler) abilityControler->Update();
    if (instancePassiveAbility) instancePassiveAbility->Update();
}

void AbilityController::onDestroy() {
    // The graphic may hang under the owner, the owner's model or nothing at all, so destroying
    // this object would not always take it along.
    if (engine::SceneObject* graphic = Graphic.get()) engine::Object::destroy(graphic);
    if (abilityControler) abilityControler->OnDestroy();
}

// Only the animations are described; identity, clones and graphic are given to each instance at
// run time.
void AbilityController::describe(engine::FieldList<AbilityController>& f) {
    f.field("animations", &AbilityController::animations);
}

void AbilityAnimationState::describe(engine::FieldList<AbilityAnimationState>& f) {
    f.field("state", &AbilityAnimationState::state);
    f.field("feedbackState", &AbilityAnimationState::feedbackState);
}

ENGINE_KIND_NAMED(AbilityController, "AbilityController");
