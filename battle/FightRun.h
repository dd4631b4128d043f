#pragma once
// A fight set up from loaded content, without a level: the selected hero of the starting save
// record, with its equipped weapons, stands at the origin; rows of enemies (the listed kinds in
// turn) stand down the field beyond the targetable depth and walk toward it. The run plays the
// battle's part: it owns the battle controller, gives every enemy its movement slot, runs the
// batch move each frame, takes the dead off the enemy list and renumbers the slots.
//
// The run works in the current world, whose asset database must hold the content. It seeds the
// engine's generator and steps the world on a fixed delta; a world on a manual wall clock has
// it advanced with every frame. Two runs with the same settings in fresh worlds are identical.
// Like a battle scene it provides the "Global" time group when there is none, and while it
// lives projectiles do not touch one another (the layer pair is put back afterwards).
//
// A fight is finished when every enemy is dead (victory), the hero is dead (defeat) or the
// time limit is reached. With `endless`, every dead enemy is replaced by a new one of its kind
// at the back rows, so the fight keeps its enemy count until the time limit.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

class Character;

namespace Trovek {

class GameBattleManager;

struct FightSettings {
    int enemyCount = 30;
    std::vector<std::string> enemyKinds{"Goblin", "SkeletonArcher"};
    int enemyLevel = 1;
    // Enemies stand in rows of `perRow`, the first row at depth `firstRow`.
    int perRow = 6;
    float firstRow = 11.0f;
    float rowSpacing = 1.5f;
    float columnSpacing = 1.5f;
    float delta = 1.0f / 60.0f;
    float timeLimit = 120.0f;
    uint32_t seed = 1;
    // The save record asset; its selected hero fights.
    std::string record = "MainGameData";
    bool endless = false;
    // Multiplies every enemy's health: stands that keep them alive under fire.
    double enemyHealthScale = 1.0;
    // The hero's health is put back to full every frame.
    bool heroImmortal = false;
};

enum class FightOutcome { Running, Victory, Defeat, TimeUp };

class FightRun {
public:
    // Builds the battle controller, the hero and the enemies. Throws engine::DataError when
    // the content lacks the record, its hero or an enemy kind.
    explicit FightRun(FightSettings settings = {});
    ~FightRun();
    FightRun(const FightRun&) = delete;
    FightRun& operator=(const FightRun&) = delete;

    // One frame of the fixed delta; nothing once finished.
    void step();
    // Steps until finished.
    FightOutcome run();

    int enemiesAlive() const;
    // Projectile bodies in flight, of every side.
    int projectilesLive() const;
    double heroHealth() const;
    // Game time since the start.
    float time() const;
    int kills() const { return kills_; }
    int frames() const { return frames_; }
    FightOutcome outcome() const { return outcome_; }
    bool finished() const { return outcome_ != FightOutcome::Running; }
    Character* hero() const;
    const FightSettings& settings() const { return settings_; }

private:
    struct State;
    void spawnEnemy(int index, float depth);
    void onEnemyDeath(Character* enemy);
    void updateOutcome();

    FightSettings settings_;
    std::unique_ptr<State> state_;
    int kills_ = 0;
    int frames_ = 0;
    int spawned_ = 0;
    FightOutcome outcome_ = FightOutcome::Running;
};

}  // namespace Trovek
