#pragma once
// A battle from the game's content, entered the way the home scene enters one: the hand-over
// copies the selected hero, the loading overlay adds the battle scene, its controller starts.
// Tests change the loaded content (waves, stats, the save record) before entering.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/EnemySpawner.h"
#include "battle/GameBattleManager.h"
#include "battle/LevelData.h"
#include "combat/fighter/Character.h"
#include "data/BattleMode.h"
#include "data/GameData.h"
#include "data/GlobalVariables.h"
#include "engine/core/EventBus.h"
#include "support/WorldTest.h"

class HomeScene;

namespace battle_test {

// Every event of one type raised on the bus, with the frame it came in.
template <class E>
class Recorder : public engine::IBusListener<E> {
public:
    Recorder() { engine::EventBus::Subscribe<E>(this); }
    ~Recorder() override { engine::EventBus::Unsubscribe<E>(this); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    void OnBusEvent(const E& e) override {
        events.push_back(e);
        gameSeconds.push_back(engine::World::current().time().time);
        realSeconds.push_back(engine::World::current().time().unscaledTime);
    }
    std::vector<E> events;
    std::vector<double> gameSeconds;
    std::vector<double> realSeconds;
};

class BattleTest : public testing_support::WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    GlobalVariables& hub() const { return *hub_; }
    GameData& save() const;
    Trovek::LevelData& levels() const;
    // The home scene's controller, made on first use under the home root.
    HomeScene& home();
    // The hand-over for this mode, then the frames until the battle scene has started.
    void enterBattle(BattleMode mode = BattleMode::Normal);
    Trovek::GameBattleManager& battle() const;
    Trovek::EnemySpawner& spawner() const;
    Character& hero() const;
    // One wave of `count` enemies of a kind, all at once, for every zone.
    static Trovek::WaveInfo simpleWave(int count, const std::string& kind = "Goblin");
    void beginWave() { engine::EventBus::Raise(Trovek::NextWaveEvent{}); }
    // Kills the enemy at a list position through its health.
    void kill(int position);
    void killAllEnemies();
    // Switches the hero's weapons off, so that only the test kills.
    void disarmHero();
    // enemies[i].IndexMove == i, the slot's transform is the enemy's, and the table counts
    // exactly the live enemies.
    void expectAligned() const;

private:
    GlobalVariables* hub_ = nullptr;
    HomeScene* home_ = nullptr;
};

}  // namespace battle_test
