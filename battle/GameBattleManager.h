#pragma once
// The controller of one battle, a scene singleton of the battle scene (absent elsewhere).
// This part holds the live enemy list and the movement table: enemies never move
// themselves; their movement writes direction, speed and pending step into their slot and
// the batch move applies every slot once per frame.
//
// Slot writes take the slot index the battle gave the enemy. A negative index (the hero, a
// dead or not yet registered enemy) and an index past the table's 200 slots are ignored, so
// a stale or bad index can never write outside the table.

#include <array>
#include <vector>

#include "battle/Agent.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "framework/DynamicArray.h"
#include "framework/Singleton.h"

class Character;

namespace Trovek {

class GameBattleManager : public Singleton<GameBattleManager> {
public:
    static constexpr int EnemyCapacity = 256;
    static constexpr int MoveSlotCount = 200;

    // Live enemies in order of addition; a death moves the last one into the hole.
    DynamicArray<engine::Ref<Character>> enemies{EnemyCapacity};

    // The movement table: slot i belongs to the enemy at position i of `enemies`, whose
    // transform is transformMove[i]; the first currentIndex slots are in use.
    std::array<Agent, MoveSlotCount> agentsEnemy{};
    std::vector<engine::Ref<engine::Transform>> transformMove;
    int currentIndex = 0;

    void SetDirection(int index, float x, float y, float z);
    void SetSpeed(int index, float speed);
    void SetDeltaPosition(int index, float x, float y, float z);

    // The batch move of one frame (dt: game-time delta; hero: the hero's position), in three
    // passes over the slots in use:
    //   1. each pending step is taken and cleared; a step against the walking direction
    //      (a knock-back) moves the enemy by the step's ground part as it is, any other step
    //      by the ground part's length times the slot's speed along the unit direction;
    //   2. overlapping enemies (3D distance below the sum of their radii) are pushed apart
    //      horizontally by dt per visit, the first of a pair only when the other one moves;
    //   3. an enemy within 1 unit of the hero is pushed away from it by dt, and none ends
    //      nearer than the hero's depth (z).
    // Slots whose transform is gone are skipped.
    void Move(float dt, const engine::Vector3& hero);

    // The battle is over when its controller goes: the combat pools are emptied.
    void onDisable() override;
    void onDestroy() override;

private:
    static bool inTable(int index) { return index >= 0 && index < MoveSlotCount; }
    engine::Transform* slotTransform(int index) const;
    int slotsInUse() const;
};

}  // namespace Trovek
