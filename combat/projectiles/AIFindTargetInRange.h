#pragma once
// The node behaviour that chooses whom an ability or a projectile aims at. It keeps a short
// list of target fighters and tells every change of it to the target receivers on its object
// and below (descending OrderComponent), then to its configured listeners.
//
// Candidates are the battle's live enemies; a node whose owner stands on the "Enemy" layer
// aims at the battle's hero instead, whatever the mode. A candidate is never chosen when it
// stands beyond depth z 10, is dead, not targetable, planned to die, out of range (with
// checkRange), ignored by the node or already held. On a tie the earlier enemy wins. The
// Random mode applies neither the range, the ignore list nor the held test (z = 10 itself
// is excluded there), so it may pick a fighter already held.
//
// Every frame held targets that died, are planned to die, are ignored or whose object is gone
// are dropped; range is not checked again. With updateContinuous the list is then topped up;
// one top-up adds at most half the free places, rounded up.
//
// Receivers may add or remove targets of this finder while they are told: the finder tells a
// snapshot of its receivers and walks its held list by index, checking it again after each
// call. A flipped object (negative X scale) has a negative radius and finds nothing in range.

#include <memory>
#include <vector>

#include "combat/projectiles/AIFindTargetInRangeData.h"
#include "combat/projectiles/IReceiveTarget.h"
#include "combat/nodes/CombatNodeBehavior.h"
#include "data/stats/IUpdateData.h"
#include "engine/core/Signal.h"
#include "framework/DynamicArray.h"

namespace engine {
template <class T>
class FieldList;
}

class Character;
class StatHolder;

namespace engine {
class SceneObject;
}

using SceneObjectEvent = engine::WiredEvent<engine::SceneObject*>;

class AIFindTargetInRange : public CombatNodeBehavior, public IUpdateData {
public:
    static constexpr int RandomCapacity = 100;
    static constexpr float TargetableDepth = 10;

    std::shared_ptr<AIFindTargetInRangeData> findTargetData = AIFindTargetInRangeData::Default();
    SceneObjectEvent onAddTarget;
    SceneObjectEvent onRemoveTarget;
    std::vector<engine::Ref<Character>> targetFoundCollection;
    std::vector<engine::Ref<IReceiveTarget>> receiveTargets;
    std::unique_ptr<DynamicArray<engine::Ref<Character>>> randomEnemies;

    float RangeRadius();
    const std::vector<engine::Ref<engine::SceneObject>>* IgnoreObjects();
    bool IsFullTarget();
    int CountTarget();
    std::vector<engine::Ref<Character>>& TargetFoundCollection() { return targetFoundCollection; }
    void TargetFoundCollection(std::vector<engine::Ref<Character>> value) { targetFoundCollection = std::move(value); }

    void ForceFindTarget();
    void TryFindAnotherTarget();
    // Refused when the fighter is dead.
    void AddTarget(Character* target);
    void ForceTarget(Character* target);
    // Makes the fighter the only target, unless it is already held.
    void ForceAddTarget(Character* target);
    void RemoveTarget(Character* target);
    void RemoveAllTarget();

    Character* FindClosetThisPoint(const engine::Vector3& point, float radius);
    Character* FindLowestHP(const engine::Vector3& point, float radius);
    Character* FindHighestHP(const engine::Vector3& point, float radius);
    Character* FindFarthestThisPoint(const engine::Vector3& point, float radius);
    Character* FindRandom();

    // Receivers are components; anything else cannot be tracked and is refused.
    void AddReceiveTarget(IReceiveTarget* receiver);
    void RemoveReceiveTarget(IReceiveTarget* receiver);

    void RefreshData() {}
    void UpdateData() override {}

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    static void describe(engine::FieldList<AIFindTargetInRange>& f);

    // A shared setting read with a node's stats, leaving the setting itself unbound.
    static double ReadWith(const RPGValue& value, IStatContainer* stats);

private:
    enum class Score { Nearest, LowestHealth, HighestHealth, Farthest };
    // With ownRange the radius is the node's RangeRadius, read only once a candidate needs it.
    Character* Scan(const engine::Vector3& point, float radius, Score score, bool ownRange = false);
    // ForceFindTarget; true when it added a target.
    bool FindOnce();
    size_t appended_ = 0;  // targets added so far
    bool IsHeld(const Character* target) const;
    bool Ignored(const engine::SceneObject& object);
    void Append(Character& target);
    void TellAdded(engine::SceneObject* object);
    void TellRemoved(engine::SceneObject* object);
    ::StatHolder* RangeStats();
    void SortReceivers();
};
