#pragma once
// The fighter module that turns equipped items into effects on the fighter: it is the equip
// behaviour of the fighter's inventory, which calls EquipItem and UnEquipItem as marked items
// enter and leave it (board weapons reach the hero this way).
//
// EquipItem(slot) (nothing for a stack already equipped, or whose item cannot be found):
//   1. the stack is listed; the item's stat bonuses are collected, for hero equipment also
//      its rank bonuses, its main bonus and one constant bonus per base booster computed
//      from the main bonus's display number; each hero-equipment use effect is cloned,
//      bound to the owner, item and stack and handed to the inventory owner
//   2. the item's animator bool (any equipment item) goes true
//   3. every bonus is added to the fighter (source: the stack; level: the stack's level)
//   4. a stack without an ItemInstance gets one of level 1, before anything reads its level
//   5. an item used on entry is used at once
//   6. a weapon: each of its abilities is added to the fighter, each with its own "Attack"
//      PercentAdd bonus of the weapon damage formula at the stack's level (the bonus raises
//      the ability, not the fighter); the bonus keeps that level while equipped
//   7. the fighter refreshes
// UnEquipItem(slot): the stack's abilities leave (with their bonuses) and their objects are
// destroyed; the animator bool goes false; its graphic goes; the stack leaves the list, its
// bonuses leave the fighter and its use effects leave the inventory owner.
// Death takes every stack off (last first) into cacheSlot; a revive puts them on again in
// their first order and empties cacheSlot, so a stack that left meanwhile is not put back.

#include <memory>
#include <utility>
#include <vector>

#include "combat/fighter/CharacterAbility.h"
#include "combat/fighter/IHeathController.h"
#include "data/inventory/IEquipBehavior.h"
#include "engine/scene/SceneObject.h"

class IOwnerInventory;
class SlotInventory;

class CharacterEquipmentController : public CharacterAbility, public IEquipBehavior, public IHeathController {
public:
    std::vector<std::shared_ptr<SlotInventory>> slotEquip;
    // A graphic shown for an equipped stack; nothing in the game fills it.
    std::vector<std::pair<std::shared_ptr<SlotInventory>, engine::Ref<engine::SceneObject>>> graphics;
    std::vector<std::shared_ptr<SlotInventory>> cacheSlot;

    void EquipItem(const std::shared_ptr<SlotInventory>& slot) override;
    void UnEquipItem(const std::shared_ptr<SlotInventory>& slot) override;
    engine::SceneObject& sceneObject() const override { return Component::sceneObject(); }

    // The graphic of that stack; null when none.
    engine::SceneObject* GraphicOf(const SlotInventory* slot) const;
    bool IsEquipped(const SlotInventory* slot) const;
    // The inventory owner on the fighter's object; null when none.
    IOwnerInventory* OwnerInventory() const;

    // Modifiers from equipped stacks take the stacks' current levels; animator bools go true.
    void RefreshData() override;
    void OnChangeState() override;

    void OnDeath() override {}
    void OnRevive() override;
    void OnChangeHeath(double, double, Character*, CombatRoot*) override {}

    static void describe(engine::FieldList<CharacterEquipmentController>& f);

private:
    void SetAnimationBool(const SlotInventory& slot, bool value);
};
