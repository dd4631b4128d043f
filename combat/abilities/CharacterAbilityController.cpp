/*
 * Builds, drives and removes the abilities of one fighter. Items become running abilities in
 * Initialization, for those the fighter starts with, and in Build, for granted ones; both create
 * an object, link its root, apply stats and only then initialise the controller. The bulk calls
 * walk controllerAbilities, while stacks_ records which stack granted an ability so that
 * RefreshData can re-level it, and the global ability bar holds the entries for display. Removal
 * runs the inner controller's OnDestroy and then Forget, which clears the bar entry and the stack
 * record along with the list.
 */
#include "combat/abilities/CharacterAbilityController.h"

#include <algorithm>

#include "combat/abilities/AbilityActiveData.h"
#include "combat/abilities/AbilityBar.h"
#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/IAbilityWeapon.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterEquipmentController.h"
#include "combat/fighter/CharacterItem.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/NodeObject.h"
#include "data/inventory/IExtendData.h"
#include "data/inventory/SlotInventory.h"
#include "data/stats/IStatController.h"
#include "data/stats/StatConfig.h"
#include "data/stats/StatHolder.h"
#include "data/stats/StatItem.h"
#include "data/stats/StatModType.h"
#include "data/stats/StatModifer.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/PoolExtension.h"

namespace {

constexpr int BlackBoardPoolSize = 3;

// Null covers both an empty slot and an item that is no weapon, because dynamic_cast passes a null
// pointer through. Callers read null as "use the non-weapon rules".
IAbilityWeapon* WeaponOf(const SlotInventory* slot) {
    return slot ? dynamic_cast<IAbilityWeapon*>(slot->GetItem()) : nullptr;
}

// The first NodeObject on the graphic or its active children; with an id, the first of that id.
engine::Transform* NodeUnder(engine::SceneObject& graphic, const std::string& parentNode) {
    for (NodeObject* node : graphic.getComponentsInChildren<NodeObject>())
        if (parentNode.empty() || node->nodeID == parentNode) return &node->transform();
    return nullptr;
}

}  // namespace

AbilityController* CharacterAbilityController::AbilityAt(int index) const {
    // The sign is tested before the cast, since -1 converted to size_t would turn into a huge
    // index instead of a negative one.
    if (index < 0 || static_cast<size_t>(index) >= controllerAbilities.size()) return nullptr;
    return controllerAbilities[static_cast<size_t>(index)].get();
}

void CharacterAbilityController::Initialization() {
    CharacterAbility::Initialization();
    Character* owner = CharacterOnwer.get();
    const bool main = owner && owner->IsMain();
    if (main) AbilityBar::abilities.clear();
    // Building is a one-time step: another pass would append the same abilities to
    // controllerAbilities again.
    if (isInitialization_) return;

    for (const auto& placed : initializationControllerAbilities) {
        AbilityController* controller = placed.get();
        if (!controller) continue;
        LinkRoot(*controller, false);
        controllerAbilities.emplace_back(controller);
    }

    // The kind's list is copied so that the template's abilities can be appended without changing
    // the characterItem. The order fixes the indices: with one placed controller, two kind
    // abilities and one template ability, all of them built, the template's is at index 3.
    std::vector<engine::Ref<AbilityItem>> items;
    if (owner)
        if (CharacterItem* kind = owner->characterItem.get()) items = kind->abilities;
    items.insert(items.end(), initializationAbilities.begin(), initializationAbilities.end());

    const int rank = owner && owner->data ? owner->data->rank : 0;
    std::vector<std::shared_ptr<AbilityActiveData>> shown;
    for (const auto& ref : items) {
        AbilityItem* item = ref.get();
        if (!item || !item->abilityType) continue;
        engine::SceneObject& object = engine::SceneObject::create(item->name(), transform());
        AbilityController* controller = item->abilityType->Init(object);
        if (!controller) continue;
        // The root must be linked before ApplyStats, which works on the root's stat container and
        // has to tell its own stats from those found through the link to the fighter. Stats in
        // turn go in before the controller's Initialization, so they are present when it runs.
        CombatRoot& root = LinkRoot(*controller, item->isDenpendent);
        ApplyStats(root, item->stats, rank);
        controller->Initialization(item);
        controller->AbilityItem = item;
        controllerAbilities.emplace_back(controller);
        if (main) {
            auto entry = std::make_shared<AbilityActiveData>();
            entry->controller = controller;
            entry->Ability = item;
            shown.push_back(std::move(entry));
        }
        controller->RefreshData();
    }
    // Entries reach the bar only after the loop, in build order, when each of their controllers
    // has been initialised and refreshed.
    for (auto& entry : shown) AbilityBar::abilities.add(entry);
    isInitialization_ = true;
}

void CharacterAbilityController::EnableAbility() {
    CharacterAbility::EnableAbility();
    // The loop walks a copy of the list, because an ability that adds or removes abilities while
    // being switched would otherwise invalidate the iteration. Handles whose ability is gone give
    // null and are skipped. The other bulk calls use the same pattern.
    for (const auto& ability : std::vector(controllerAbilities))
        if (AbilityController* a = ability.get()) a->EnableAbility(true);
}

void CharacterAbilityController::DisableAbility() {
    CharacterAbility::DisableAbility();
    for (const auto& ability : std::vector(controllerAbilities))
        if (AbilityController* a = ability.get()) a->EnableAbility(false);
}

void CharacterAbilityController::RefreshData() {
    for (const auto& ref : std::vector(controllerAbilities)) {
        AbilityController* ability = ref.get();
        if (!ability) continue;
        // Abilities without a stack, such as those of the kind or of a buff card, skip this block
        // and keep their stat levels; they are only refreshed.
        if (SlotInventory* slot = SlotOf(ability)) {
            int level = 0;
            // A weapon at Level 4 gives stat level 5, the same offset Build uses, so a refresh
            // without a level change keeps the levels. An item that is neither a weapon nor has
            // extend data gets level 0.
            if (IAbilityWeapon* weapon = WeaponOf(slot)) level = weapon->Level() + 1;
            else if (slot->dataExtend) level = slot->dataExtend->Level();
            if (CombatRoot* root = ability->CombatRoot())
                if (StatHolder* stats = root->StatHolder())
                    for (auto& controller : stats->StatInstances()) {
                        // This is a local copy; the new level takes effect only when the instance
                        // is handed back through the setter.
                        StatInstance instance = controller->dataStatInstance();
                        instance.levelStat = level;
                        controller->dataStatInstance(instance);
                    }
        }
        // The refresh comes after the re-levelling so that the ability works from the new levels.
        ability->RefreshData();
    }
}

void CharacterAbilityController::SelectTarget(Character* character) {
    for (const auto& ability : std::vector(controllerAbilities))
        if (AbilityController* a = ability.get()) a->SelectedTarget(character);
}

void CharacterAbilityController::SelectTarget(int index, Character* character) {
    if (AbilityController* a = AbilityAt(index)) a->SelectedTarget(character);
}

void CharacterAbilityController::SetTargetPoint(const engine::Vector3& point) {
    for (const auto& ability : std::vector(controllerAbilities))
        if (AbilityController* a = ability.get()) a->TargetPoint(point);
}

void CharacterAbilityController::TriggerAll() {
    for (const auto& ability : std::vector(controllerAbilities))
        if (AbilityController* a = ability.get()) a->TriggerAbility();
}

void CharacterAbilityController::TriggerPointAll(const engine::Vector3& point) {
    for (const auto& ability : std::vector(controllerAbilities))
        if (AbilityController* a = ability.get()) a->TriggerAbility(point);
}

void CharacterAbilityController::TriggerAbilityIndex(int index) {
    if (AbilityController* a = AbilityAt(index)) a->TriggerAbility();
}

void CharacterAbilityController::StopAll() {
    for (const auto& ability : std::vector(controllerAbilities))
        if (AbilityController* a = ability.get()) a->StopAbility();
}

bool CharacterAbilityController::IsPlayingAny() const {
    return std::any_of(controllerAbilities.begin(), controllerAbilities.end(), [](const auto& ref) {
        const AbilityController* a = ref.get();
        const AbilityStateHolder* state = a && a->abilityControler ? a->abilityControler->State() : nullptr;
        // An ability that is still preparing already counts as playing. One without an inner
        // controller or a state counts as idle, and an empty list gives false.
        return state && (state->CurrentState == StateAbility::Playing || state->CurrentState == StateAbility::Preparing);
    });
}

bool CharacterAbilityController::AnyValidRange() const {
    return std::any_of(controllerAbilities.begin(), controllerAbilities.end(), [](const auto& ref) {
        const AbilityController* a = ref.get();
        return a && a->abilityControler && a->abilityControler->ValidRange();
    });
}

AbilityController* CharacterAbilityController::AddAbility(AbilityItem* ability, std::shared_ptr<SlotInventory> slot,
                                                          int rank) {
    // A stack is its own source. The untyped handle shares ownership with the slot and keeps its
    // address, so RemoveAbility finds the ability when given that same SlotInventory pointer. It
    // is made before the slot is moved into Build.
    std::shared_ptr<void> source = slot;
    return Build(ability, std::move(source), std::move(slot), rank);
}

AbilityController* CharacterAbilityController::AddAbility(AbilityItem* ability, std::shared_ptr<void> sourceObject,
                                                          int rank) {
    // Without a slot the ability never enters stacks_, so its stats stay at the given rank when
    // RefreshData runs.
    return Build(ability, std::move(sourceObject), nullptr, rank);
}

AbilityController* CharacterAbilityController::Build(AbilityItem* ability, std::shared_ptr<void> sourceObject,
                                                     std::shared_ptr<SlotInventory> slot, int rank) {
    if (!ability || !ability->abilityType) return nullptr;
    IAbilityWeapon* weapon = WeaponOf(slot.get());
    // The weapon interface is cast across to the item base to reach its ID; a weapon that is not a
    // BaseAbstractItem adds nothing to the key.
    auto* weaponItem = weapon ? dynamic_cast<BaseAbstractItem*>(weapon) : nullptr;

    engine::SceneObject& object = engine::SceneObject::create(ability->name(), ParentFor(*ability, slot.get()));
    AbilityController* controller = ability->abilityType->Init(object);
    if (!controller) return nullptr;
    controller->sourceObject = sourceObject;

    Character* owner = CharacterOnwer.get();
    // No separator stands before the weapon's ID: item "Fire" on fighter object 42 with weapon
    // "W7" gives "Fire-42W7". Without an owner the number is 0, as in "Fire-0".
    controller->Key = ability->ID + "-" + std::to_string(owner ? owner->sceneObject().instanceId() : 0) +
                      (weaponItem ? weaponItem->ID : std::string());
    controller->sceneObject().name(controller->Key);

    CombatRoot& root = LinkRoot(*controller, ability->isDenpendent);
    // With a weapon the rank argument plays no part and the item's own stats are not applied;
    // Level 0 gives stat level 1.
    if (weapon) ApplyStats(root, weapon->StatConfigs(), weapon->Level() + 1);
    else ApplyStats(root, ability->stats, rank);

    controller->Initialization(ability);
    controller->AbilityItem = ability;
    controllerAbilities.emplace_back(controller);
    // The record shares ownership of the stack, keeping it alive until Forget drops it.
    if (slot) stacks_.push_back({controller, slot});

    // The weapon is set first so that the blackboard read back below is the weapon's. An ability
    // without a weapon runs through the same loop with whatever blackboard its inner controller
    // reports. Names that do not yield a template are skipped.
    if (weapon && controller->abilityControler) controller->abilityControler->BlackBoard(weapon);
    if (IBlackBoard* board = controller->abilityControler ? controller->abilityControler->BlackBoard() : nullptr)
        for (const std::string& name : board->AllElement())
            if (auto* prefab = board->GetObjet<engine::ObjectTemplate>(name))
                PoolExtension::CreatOrExpandPool(prefab, PoolExtension::CommonPoolName, BlackBoardPoolSize);

    auto entry = std::make_shared<AbilityActiveData>();
    entry->source = sourceObject;
    entry->sourceSlot = slot;
    entry->controller = controller;
    entry->Ability = ability;
    auto& list = AbilityBar::abilities;
    // An entry is free when it is null or its Ability reads as null. With entries A, free, B the
    // new one goes to index 1 and B keeps its place; when none is free, -1 leads to an append.
    int free = -1;
    for (int i = 0; i < list.count(); ++i)
        if (!list[i] || !list[i]->Ability) {
            free = i;
            break;
        }
    if (free >= 0) list.set(free, entry);
    else list.add(entry);

    // Enabling comes last, once the ability is fully built and listed, and is skipped if it is
    // already enabled.
    if (!controller->EnableAbility()) controller->EnableAbility(true);
    return controller;
}

// Chooses where the ability object hangs: a matching node on the graphic shown for the slot, else
// that graphic itself, else this controller's transform when there is no slot, owner, equipment
// controller or graphic. The abilityType is used unchecked, so the caller must have tested it, as
// Build does.
engine::Transform& CharacterAbilityController::ParentFor(const AbilityItem& ability, const SlotInventory* slot) {
    if (slot)
        if (Character* owner = CharacterOnwer.get())
            if (auto* equipment = owner->sceneObject().getComponent<CharacterEquipmentController>())
                if (engine::SceneObject* graphic = equipment->GraphicOf(slot)) {
                    engine::Transform* node = NodeUnder(*graphic, ability.abilityType->parentNode);
                    return node ? *node : graphic->transform();
                }
    return transform();
}

CombatRoot& CharacterAbilityController::LinkRoot(AbilityController& controller, bool dependent) {
    engine::SceneObject& object = controller.sceneObject();
    // A root already on the object is reused, so linking does not add a second one.
    CombatRoot* root = object.getComponent<CombatRoot>();
    if (!root) root = &object.addComponent<CombatRoot>();
    Character* owner = CharacterOnwer.get();
    root->Initialization(owner);
    if (StatHolder* stats = root->StatHolder()) {
        stats->IsDependent(dependent);
        stats->ParentLinked(owner ? owner->StatHolder() : nullptr);
    }
    return *root;
}

void CharacterAbilityController::ApplyStats(CombatRoot& root, const std::vector<std::shared_ptr<StatConfig>>& stats,
                                            int level) {
    StatHolder* container = root.StatHolder();
    if (!container) return;
    for (const auto& config : stats) {
        if (!config) continue;
        IStatController* existing = container->GetStat(config->StatID);
        // GetStat can return the fighter's controller through the parent link. Comparing
        // containers picks out the root's own; otherwise the modifier would land on the fighter's
        // stat and reach beyond this ability.
        if (existing && existing->StatContainer() == container) {
            // Two configurations of one stat worth 10 and 5 at this level end up as a controller
            // made from the first and a Flat modifier of 5 from the second, so their order
            // matters.
            auto modifier = std::make_shared<StatModifer>(
                std::make_shared<ProgressValue>(static_cast<float>(config->GetValueAtLevel(level))), StatModType::Flat,
                ObjectKey(&root));
            existing->AddStatModifer(std::move(modifier));
            continue;
        }
        StatItem* item = config->statItem();
        if (!item) continue;
        // The root gets its own clone, so its level and modifiers are kept apart from the StatItem
        // that other abilities may use.
        std::unique_ptr<IStatController> controller = item->CloneController();
        controller->InitData(container, StatInstance{config->StatID, level}, config);
        controller->PercentIfSubStat(config->percent);
        container->StatInstances().push_back(std::move(controller));
    }
}

std::vector<engine::Ref<AbilityController>> CharacterAbilityController::RemoveAbility(const void* source) {
    std::vector<engine::Ref<AbilityController>> removed;
    if (!source) return removed;
    // Going backwards means an erase shifts only entries already visited. Testing before the
    // decrement lets the unsigned index stop at 0 and makes an empty list skip the loop.
    for (size_t i = controllerAbilities.size(); i-- > 0;) {
        // The handle is copied because the erase destroys the one in the list, and the result
        // still needs it.
        engine::Ref<AbilityController> ref = controllerAbilities[i];
        AbilityController* ability = ref.get();
        // Sources are compared by address, so an equal but separate object does not match. Entries
        // whose ability is gone stay in the list.
        if (!ability || ability->sourceObject.get() != source) continue;
        if (ability->abilityControler) ability->abilityControler->OnDestroy();
        controllerAbilities.erase(controllerAbilities.begin() + static_cast<std::ptrdiff_t>(i));
        Forget(ability);
        removed.push_back(ref);
    }
    return removed;
}

std::vector<engine::Ref<AbilityController>> CharacterAbilityController::RemoveAllAbility() {
    std::vector<engine::Ref<AbilityController>> removed;
    for (size_t i = controllerAbilities.size(); i-- > 0;) {
        engine::Ref<AbilityController> ref = controllerAbilities[i];
        controllerAbilities.erase(controllerAbilities.begin() + static_cast<std::ptrdiff_t>(i));
        // Handles whose ability is already gone are returned too, so the result can contain
        // entries that read as null.
        removed.push_back(ref);
        AbilityController* ability = ref.get();
        if (!ability) continue;
        if (ability->abilityControler) ability->abilityControler->OnDestroy();
        Forget(ability);
        ability->sceneObject().setActive(false);
    }
    return removed;
}

// Drops the bar entry and the stack record of an ability being removed. An ability without either,
// such as a kind ability of a fighter other than the main one, simply finds no match.
void CharacterAbilityController::Forget(const AbilityController* ability) {
    auto& list = AbilityBar::abilities;
    for (int i = 0; i < list.count(); ++i)
        if (list[i] && list[i]->controller == ability) {
            // Removing shifts the later indices, so the loop ends at once; the build paths add one
            // entry per ability.
            list.removeAt(i);
            break;
        }
    std::erase_if(stacks_, [&](const StackSource& s) { return s.ability == ability; });
}

SlotInventory* CharacterAbilityController::SlotOf(const AbilityController* ability) const {
    // The returned pointer is borrowed from the record, so it should not be kept past the removal
    // of the ability.
    for (const StackSource& s : stacks_)
        if (s.ability == ability) return s.slot.get();
    return nullptr;
}

void CharacterAbilityController::OnDeath() {
    // Nothing is taken off the list here, which leaves the abilities in place for OnRevive to
    // refresh.
    for (const auto& ability : std::vector(controllerAbilities))
        if (AbilityController* a = ability.get()) a->DestroyAbility();
}

void CharacterAbilityController::OnRevive() {
    for (const auto& ability : std::vector(controllerAbilities))
        if (AbilityController* a = ability.get()) a->RefreshData();
}


// Only the two starting lists are registered as fields; controllerAbilities and stacks_ are filled
// at run time.
void CharacterAbilityController::describe(engine::FieldList<CharacterAbilityController>& f) {
    f.base<CharacterAbility>();
    f.field("initializationAbilities", &CharacterAbilityController::initializationAbilities);
    f.field("initializationControllerAbilities", &CharacterAbilityController::initializationControllerAbilities);
}

ENGINE_KIND(CharacterAbilityController);
