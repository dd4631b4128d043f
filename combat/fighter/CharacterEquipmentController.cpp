/*
 * Turns equipped inventory stacks into stat modifiers, item effects, weapon abilities and animator
 * flags, and takes them off again. The stack's address ties it together: EquipItem passes it as
 * the source of what it adds, and UnEquipItem removes by that same source. slotEquip lists what is
 * worn now. When the owner dies, OnChangeState moves the worn stacks to cacheSlot, and OnRevive
 * equips them again from there.
 */
#include "combat/fighter/CharacterEquipmentController.h"

#include <algorithm>

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/CharacterAbilityController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterEquipmentConfig.h"
#include "combat/fighter/WeaponItem.h"
#include "combat/nodes/CombatRoot.h"
#include "data/DataLog.h"
#include "data/TrovekDamageWeapon.h"
#include "data/inventory/CharacterEquipmentItem.h"
#include "data/inventory/EquipmentItem.h"
#include "data/inventory/IBaseUseItemController.h"
#include "data/inventory/IOwnerInventory.h"
#include "data/inventory/ItemInstance.h"
#include "data/inventory/RPGUltis.h"
#include "data/inventory/SlotInventory.h"
#include "data/stats/StatHolder.h"
#include "data/stats/StatModType.h"
#include "data/stats/StatModifer.h"
#include "data/stats/StatModiferConfig.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"

namespace {

// A stack without extended data counts as level 0.
int LevelOf(const SlotInventory& slot) { return slot.dataExtend ? slot.dataExtend->Level() : 0; }

// The value starts from 0.0 and gets its size from the progress object and the level. EquipItem
// gives this bonus to the stats of a weapon's abilities, not to the fighter's own.
StatModiferConfig WeaponDamage(int level) {
    StatModiferConfig config;
    config.stat.StatID = "Attack";
    config.stat.valueConfig = std::make_shared<ProgressValue>(0.0, std::make_shared<TrovekDamageWeapon>());
    config.statModType = StatModType::PercentAdd;
    config.Level(level);
    return config;
}

}  // namespace

// Compares addresses, so two stacks of the same item count as different equipment.
bool CharacterEquipmentController::IsEquipped(const SlotInventory* slot) const {
    return std::any_of(slotEquip.begin(), slotEquip.end(), [&](const auto& s) { return s.get() == slot; });
}

engine::SceneObject* CharacterEquipmentController::GraphicOf(const SlotInventory* slot) const {
    for (const auto& [stack, graphic] : graphics)
        if (stack.get() == slot) return graphic.get();
    return nullptr;
}

IOwnerInventory* CharacterEquipmentController::OwnerInventory() const {
    const Character* owner = CharacterOnwer.get();
    return owner ? owner->sceneObject().getComponent<IOwnerInventory>() : nullptr;
}

void CharacterEquipmentController::EquipItem(const std::shared_ptr<SlotInventory>& slot) {
    // Equipping a worn stack again would add its modifiers and effects twice.
    if (!slot || IsEquipped(slot.get())) return;
    auto* item = slot->GetItem<EquipmentItem>();
    if (!item) {
        DataLog::warnOnce("Equipment: no equipment item " + slot->item + " " + slot->category);
        return;
    }
    Character* owner = CharacterOnwer.get();
    StatHolder* stats = owner ? owner->StatHolder() : nullptr;
    IOwnerInventory* inventoryOwner = OwnerInventory();
    // Listed before any effect or item use runs, so a call that comes back here with the same
    // stack stops at the guard above.
    slotEquip.push_back(slot);

    std::vector<StatModiferConfig> bonuses = item->CharacterStatsBooster();
    if (auto* hero = dynamic_cast<CharacterEquipmentItem*>(item)) {
        const int r = slot->Rank();
        const int r1 = slot->Rank1();
        const int level = LevelOf(*slot);
        for (auto& bonus : hero->GetBoosters(r, r1)) bonuses.push_back(std::move(bonus));
        if (std::optional<StatModiferConfig> main = hero->GetMainBooster(r, r1)) {
            bonuses.push_back(*main);
            const double n = main->GetNumberAtLevel(level);
            // Each base booster yields one more bonus: the main booster's number at this level is
            // put through the base modifier, and the result replaces the value in a copy of the
            // main config. The copy keeps the main booster's stat and modifier type, so two base
            // boosters give three bonuses in all with the main one.
            for (const RankBoosterConfig* base : hero->GetBaseBoosters(r, r1)) {
                StatModiferConfig derived = *main;
                derived.stat.valueConfig = std::make_shared<ProgressValue>(
                    base->baseModifier.GetValueModified(static_cast<float>(n), level), nullptr);
                bonuses.push_back(std::move(derived));
            }
        }
        for (const RankBoosterConfig* booster : hero->GetControllerBoosters(r, r1)) {
            if (!booster->controller) continue;
            // Each wearer runs its own copy; the item's prototype is never bound to anyone.
            std::shared_ptr<IBaseUseItemController> effect = booster->controller->Clone();
            effect->InstanceObject(nullptr);
            effect->Init(inventoryOwner, item, slot);
            if (inventoryOwner) {
                inventoryOwner->AddUseItemController(effect);
            } else {
                // With no inventory owner to hold the effect, it is started and ended at once.
                effect->OnStart();
                effect->OnDestroy();
            }
        }
    }
    SetAnimationBool(*slot, true);

    for (const StatModiferConfig& bonus : bonuses) {
        // The clone carries the stack as its source, which lets UnEquipItem strip all of these
        // bonuses with one call.
        std::shared_ptr<StatModifer> modifier = bonus.Clone(slot.get());
        if (slot->dataExtend) modifier->Level = slot->dataExtend->Level();
        if (stats) stats->AddStatModifer(bonus.StatID(), modifier);
    }

    // From here on the extended data is an ItemInstance: null or data of another type is replaced
    // by a new one, and its level drives the weapon damage and the added abilities. Pointers to
    // the replaced data must not be kept across this line.
    if (!dynamic_cast<ItemInstance*>(slot->dataExtend.get())) slot->dataExtend = std::make_unique<ItemInstance>();
    const int level = slot->dataExtend->Level();
    const StatModiferConfig damage = WeaponDamage(level);

    if (item->useIfExistInventory && !item->GetUseItemControllers(slot.get()).empty())
        RPG::Scripts::Inventory::RPGUltis::UseItem(item, inventoryOwner, nullptr, slot);

    if (auto* weapon = dynamic_cast<WeaponItem*>(item)) {
        CharacterAbilityController* skills = owner ? owner->AbilityController() : nullptr;
        for (const auto& ref : weapon->abilities) {
            AbilityItem* ability = ref.get();
            AbilityController* added = skills && ability ? skills->AddAbility(ability, slot, level) : nullptr;
            CombatRoot* root = added ? added->CombatRoot() : nullptr;
            StatHolder* abilityStats = root ? root->StatHolder() : nullptr;
            // An ability without a combat root or stats stays added but gets no damage bonus.
            if (!abilityStats) continue;
            // Each ability gets its own clone, so a weapon with two abilities puts one separate
            // modifier into each ability's stats.
            std::shared_ptr<StatModifer> bonus = damage.Clone(slot.get());
            bonus->Level = level;
            abilityStats->AddStatModifer(damage.stat.StatID, bonus);
        }
    }
    if (owner) owner->RefreshData();
}

// Does not require the stack to be worn: a stack waiting in cacheSlot is dropped from there too.
// The ability objects are destroyed only after their modifiers are removed, since the stats are
// reached through them.
void CharacterEquipmentController::UnEquipItem(const std::shared_ptr<SlotInventory>& slot) {
    if (!slot) return;
    Character* owner = CharacterOnwer.get();
    CharacterAbilityController* skills = owner ? owner->AbilityController() : nullptr;
    const ObjectKey source(slot.get());
    std::vector<engine::Ref<AbilityController>> removed;
    if (skills) removed = skills->RemoveAbility(slot.get());
    for (const auto& ref : removed)
        if (AbilityController* ability = ref.get())
            if (CombatRoot* root = ability->CombatRoot())
                if (StatHolder* abilityStats = root->StatHolder()) abilityStats->RemoveAllStatModifierFromSource(source);

    SetAnimationBool(*slot, false);

    for (const auto& ref : removed)
        if (AbilityController* ability = ref.get()) {
            engine::SceneObject& object = ability->sceneObject();
            // Detached and switched off first, so the ability has left the fighter's hierarchy
            // before it is destroyed.
            object.transform().setParent(nullptr);
            object.setActive(false);
            engine::Object::destroy(&object);
        }

    for (auto it = graphics.begin(); it != graphics.end(); ++it)
        if (it->first == slot) {
            if (engine::SceneObject* graphic = it->second.get()) engine::Object::destroy(graphic);
            // The erase invalidates the iterator, so the loop has to stop right after it.
            graphics.erase(it);
            break;
        }

    std::erase_if(slotEquip, [&](const auto& s) { return s == slot; });
    // A stack that leaves while the fighter is dead is not put back at the revive.
    std::erase_if(cacheSlot, [&](const auto& s) { return s == slot; });
    if (StatHolder* stats = owner ? owner->StatHolder() : nullptr) stats->RemoveAllStatModifierFromSource(source);

    if (IOwnerInventory* inventoryOwner = OwnerInventory())
        for (const auto& effect : inventoryOwner->GetUseItemController(slot.get()))
            inventoryOwner->RemoveUseItemController(effect);
}

void CharacterEquipmentController::RefreshData() {
    CharacterAbility::RefreshData();
    Character* owner = CharacterOnwer.get();
    StatHolder* stats = owner ? owner->StatHolder() : nullptr;
    // Walks a copy, so a change to slotEquip during the loop cannot disturb it. Rewriting the
    // levels in place lets a levelled-up stack strengthen its existing modifiers without being
    // equipped again.
    for (const auto& slot : std::vector(slotEquip)) {
        if (slot->dataExtend && stats)
            for (const auto& modifier : stats->GetAllStatModifierWithSource(slot.get()))
                modifier->Level = slot->dataExtend->Level();
        SetAnimationBool(*slot, true);
    }
}

void CharacterEquipmentController::OnChangeState() {
    CharacterAbility::OnChangeState();
    const Character* owner = CharacterOnwer.get();
    if (!owner || !owner->IsDead) return;
    // A copy is needed because UnEquipItem erases from slotEquip. Further state changes while dead
    // find that list empty and do nothing.
    const std::vector<std::shared_ptr<SlotInventory>> equipped = slotEquip;
    for (size_t i = equipped.size(); i-- > 0;) {
        UnEquipItem(equipped[i]);
        // Must follow UnEquipItem, which erases the stack from cacheSlot. Walking backwards turns
        // worn A, B, C into cached C, B, A.
        cacheSlot.push_back(equipped[i]);
    }
}

void CharacterEquipmentController::OnRevive() {
    // The cache is emptied before anything is equipped, so no stack is restored twice. Walking it
    // backwards undoes the reversal made at death: cached C, B, A is equipped as A, B, C.
    const std::vector<std::shared_ptr<SlotInventory>> cached = std::move(cacheSlot);
    cacheSlot.clear();
    for (size_t i = cached.size(); i-- > 0;)
        if (!IsEquipped(cached[i].get())) EquipItem(cached[i]);
}

void CharacterEquipmentController::SetAnimationBool(const SlotInventory& slot, bool value) {
    auto* item = slot.GetItem<EquipmentItem>();
    Character* owner = CharacterOnwer.get();
    // An item with no flag name leaves the animator alone.
    if (item && owner && !item->animationBool.empty()) owner->SetBool(item->animationBool, value);
}

void CharacterEquipmentController::describe(engine::FieldList<CharacterEquipmentController>& f) {
    f.base<CharacterAbility>();
}


ENGINE_KIND(CharacterEquipmentController);
