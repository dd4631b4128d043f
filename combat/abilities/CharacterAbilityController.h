#pragma once
// The fighter module that owns all abilities of one fighter: those of its kind (and of the
// fighter template), built once per fighter object, and those granted at run time by weapons
// and equipment stacks, buff cards and abilities that spawn abilities on their owner. Each
// ability is a child object with an AbilityController and a CombatRoot whose stat container
// falls back to the fighter's. Abilities are kept in the order they were added; the fighter
// switches them on and off with itself; the AI and the battle trigger, aim and stop them.
//
// Stats of an ability at a level L, for each stat configuration in order: a Flat modifier
// (source: the root) on the root's own controller of that stat, or, when the root has none
// of its own (none at all, or only the fighter's through the link), a new controller of the
// stat initialised at L and appended to the root's container.
//
// The on-screen list (AbilityBar::abilities) is emptied when the main fighter initialises and
// gets one entry per kind ability of the main fighter; every granted ability of any fighter
// takes the first entry whose ability is gone, or is appended. Entries hold handles, so an
// entry outliving its ability reads as absent.
//
// Indices outside 0..count-1 (negative ones included) are ignored. A template that places
// ability objects (initializationControllerAbilities) gets their roots linked to the fighter
// and the controllers listed, but they are not built, since building needs an item.

#include <memory>
#include <string>
#include <vector>

#include "combat/fighter/CharacterAbility.h"
#include "combat/fighter/IHeathController.h"
#include "engine/math/Vector3.h"

class AbilityController;
class AbilityItem;
class CombatRoot;
class SlotInventory;
class StatConfig;

class CharacterAbilityController : public CharacterAbility, public IHeathController {
public:
    std::vector<engine::Ref<AbilityItem>> initializationAbilities;
    std::vector<engine::Ref<AbilityController>> initializationControllerAbilities;
    std::vector<engine::Ref<AbilityController>> controllerAbilities;

    const std::vector<engine::Ref<AbilityController>>& AllAbilityController() const { return controllerAbilities; }
    bool IsInitialization() const { return isInitialization_; }
    void IsInitialization(bool value) { isInitialization_ = value; }
    // The ability at that index; null outside the list or when it is gone.
    AbilityController* AbilityAt(int index) const;

    void Initialization() override;
    void EnableAbility() override;
    void DisableAbility() override;
    // Re-levels every stack-granted ability (a weapon: its Level + 1; other items: the stack's
    // level), then refreshes every ability.
    void RefreshData() override;
    void SelectTarget(Character* character) override;
    void SelectTarget(int index, Character* character);
    void SetTargetPoint(const engine::Vector3& point);
    void TriggerAll();
    void TriggerPointAll(const engine::Vector3& point);
    void TriggerAbilityIndex(int index);
    void StopAll();
    bool IsPlayingAny() const;
    bool AnyValidRange() const;

    // Builds and starts one ability granted by a stack: a weapon stack's ability takes the
    // weapon's stats at its Level + 1 and the weapon as blackboard (each named template of it
    // pooled 3 times in "Common"); otherwise the item's stats at `rank`. Its Key is the item's
    // ID, "-", the fighter object's instance number and the weapon's ID (none without one).
    AbilityController* AddAbility(AbilityItem* ability, std::shared_ptr<SlotInventory> slot, int rank);
    // The same for any other source (a buff card, an ability made on the owner), or none.
    AbilityController* AddAbility(AbilityItem* ability, std::shared_ptr<void> sourceObject, int rank);
    // Takes out, last first, every ability granted by that very source; their objects are
    // left as they are for the caller.
    std::vector<engine::Ref<AbilityController>> RemoveAbility(const void* source);
    // Takes out every ability, last first, switching each object off.
    std::vector<engine::Ref<AbilityController>> RemoveAllAbility();

    // The stack that granted the ability; null when it was not a stack.
    SlotInventory* SlotOf(const AbilityController* ability) const;

    // Every ability stops and forgets its targets.
    void OnDeath() override;
    // Every ability refreshes its data.
    void OnRevive() override;
    void OnChangeHeath(double, double, Character*, CombatRoot*) override {}

    static void describe(engine::FieldList<CharacterAbilityController>& f);

private:
    struct StackSource {
        engine::Ref<AbilityController> ability;
        std::shared_ptr<SlotInventory> slot;
    };

    AbilityController* Build(AbilityItem* ability, std::shared_ptr<void> sourceObject,
                             std::shared_ptr<SlotInventory> slot, int rank);
    engine::Transform& ParentFor(const AbilityItem& ability, const SlotInventory* slot);
    CombatRoot& LinkRoot(AbilityController& controller, bool dependent);
    static void ApplyStats(CombatRoot& root, const std::vector<std::shared_ptr<StatConfig>>& stats, int level);
    void Forget(const AbilityController* ability);

    bool isInitialization_ = false;
    std::vector<StackSource> stacks_;
};
