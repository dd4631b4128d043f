#pragma once
// The rules of weapon pieces: making offers and the starting weapon, pickup, highlighting
// while dragging, dropping (merge first, then placement with eviction), attaching and
// detaching with the battle inventory, merging and taps. Sits beside the board manager.

#include <vector>

#include "battle/InteractableObjectType.h"
#include "battle/RequireRewardVideo.h"
#include "battle/Vector2Int.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Sabrel::UI::Battle {
class WeaponConfig;
class WeaponUI;
}  // namespace Sabrel::UI::Battle

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class Inventory;

namespace Trovek {

class InteractableObjectManager;
class ScriptableEventWeaponConfig;

class WeaponUIHandler : public engine::Component {
public:
    using WeaponUI = Sabrel::UI::Battle::WeaponUI;
    using WeaponConfig = Sabrel::UI::Battle::WeaponConfig;

    engine::Ref<engine::Transform> _interactableObjectHolder;
    engine::Ref<engine::Transform> _pickupInteractableObjectHolder;
    // Raised with a tapped weapon's configuration (the weapon detail popup listens).
    engine::Ref<ScriptableEventWeaponConfig> showWeaponDetailEvent;
    // The next offers' configurations, front first (the cheat panel fills it).
    inline static std::vector<WeaponConfig*> overrideWeapon;

    InteractableObjectManager* Manager() const;

    // A pooled piece becomes a new offer: a random unlocked root of that rarity (any rarity
    // when none), at the level. False (logged) when no unlocked root exists at all.
    bool InitializeAndAddWeapon(WeaponUI& piece, Sabrel::UI::Battle::InteractableObjectType type,
                                RequireRewardVideo require, int level);
    void CreateWeaponOnBattleBegin();
    void OnWeaponPickup(WeaponUI& piece);
    void OnWeaponDrag(std::vector<int>& highlight, Vector2Int coordinate, const std::vector<Vector2Int>& offsets);
    void OnWeaponDrop(WeaponUI& piece, const engine::Vector3& position);
    void OnClickWeapon(WeaponUI& piece);
    void AttachWeaponToSlot(WeaponUI& piece, const engine::Vector3& snap, const std::vector<int>& cells);
    void DetachWeaponsFromAllSlots(const std::vector<int>& cells);
    void DetachWeaponFromLayout(WeaponUI& piece);
    bool HandleMergeWeapon(WeaponConfig* config, WeaponUI& piece);
    static WeaponUI* FindNearestWeapon(const std::vector<engine::Ref<WeaponUI>>& list, const WeaponUI& piece);
    static bool RectOverlapCheck(const engine::RectTransform& a, const engine::RectTransform& b);
    static bool CheckWeaponMergeable(const WeaponUI& from, const WeaponUI& to);
    void MergeWeapon(WeaponUI& consumed, WeaponUI& upgraded);
    void ReleaseWeapon(WeaponUI& piece);
    // Moves a piece between the lists of its old and new configuration ids.
    void Reindex(WeaponUI& piece, const std::string& oldId);
    // Adds the equipped entry of the piece's configuration, or takes it away.
    void Equip(WeaponUI& piece);
    // Takes the entry away; with announce, raises EquipWeaponConfigEvent (false).
    void Unequip(WeaponUI& piece, bool announce = true);
    void Init() {}
    void UpdateStatBattle() {}
    void BeginBattle() { CreateWeaponOnBattleBegin(); }

    static void describe(engine::FieldList<WeaponUIHandler>& f);

    // Every cell linked to a weapon shows Filled again.
    void refillLinkedCells();

private:
    void attachIfFits(WeaponUI& piece, Vector2Int anchor);
};

}  // namespace Trovek
