#include "BattleTest.h"

#include "battle/GlobalBattleVariable.h"
#include "combat/abilities/AbilityBar.h"
#include "combat/abilities/CharacterAbilityController.h"
#include "combat/fighter/CharacterItem.h"
#include "combat/nodes/HealthBehavior.h"
#include "combat/nodes/RPGUltis.h"
#include "data/CharacterInstanceSaveVariable.h"
#include "data/GameDataVariable.h"
#include "data/TrovekUtility.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/SceneObject.h"
#include "engine/state/SharedVariable.h"
#include "engine/storage/SaveStore.h"
#include "home/HomeScene.h"
#include "home/TransitionLoading.h"

namespace battle_test {

void BattleTest::SetUp() {
    WorldTest::SetUp();
    engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
    engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    hub_ = GlobalVariables::Instance().get();
    ASSERT_NE(hub_, nullptr);
}

void BattleTest::TearDown() {
    WorldTest::TearDown();
    engine::SaveStore::setCurrent(nullptr);
}

GameData& BattleTest::save() const { return *hub_->Record(); }

Trovek::LevelData& BattleTest::levels() const { return *Trovek::LevelData::Instance(); }

HomeScene& BattleTest::home() {
    if (!home_) {
        engine::SceneObject& root = engine::SceneObject::create("HomeObject");
        HomeScene& scene = engine::SceneObject::create("Home", root.transform()).addComponent<HomeScene>();
        auto& assets = engine::AssetDatabase::current();
        scene.GameDataVariable = hub_->gameDataVariable;
        scene.variableInBattle = hub_->mainCharacterDataVariable;
        scene.selectCharacter = assets.find<engine::SharedVariable<std::string>>("SelectCharacter");
        scene.selectCharacter->value("Knight");
        // The overlay hides the home root during a battle and shows it again on the way home.
        Ixel::Orvo::TransitionLoading::Instance()->homeObject = &root;
        // The run is at home already: its first transition (with the analytics wait) and its
        // first launch are over.
        Ixel::Orvo::TransitionLoading::lastScene = "HomeScene";
        engine::SaveStore::current().save(Ixel::Orvo::TransitionLoading::FirstGameKey, false);
        home_ = &scene;
    }
    return *home_;
}

void BattleTest::enterBattle(BattleMode mode) {
    HomeScene& scene = home();  // made first: a new home scene starts in the normal mode
    hub_->battleMode(mode);
    scene.Play();
    // The overlay covers the screen for half a second of real time, then the load happens at
    // the start of a frame and the scene starts in it.
    for (int frame = 0; frame < 120 && !engine::World::current().findScene("GameScene"); ++frame) step();
}

Trovek::GameBattleManager& BattleTest::battle() const { return *Trovek::GameBattleManager::Instance(); }

Trovek::EnemySpawner& BattleTest::spawner() const { return *Trovek::EnemySpawner::Instance(); }

Character& BattleTest::hero() const { return *Trovek::GlobalBattleVariable::MainPlayer; }

Trovek::WaveInfo BattleTest::simpleWave(int count, const std::string& kind) {
    Trovek::SpawnLoopInfo loop;
    loop.randomEnemy = Trovek::ProbabilityEnemy(kind, 1);
    loop.spawnCount = count;
    loop.cycleCount = 1;
    loop.countLoop = 1;
    loop.intervalTime = {1, 1};
    loop.delayLoop = {1, 1};
    Trovek::WaveInfo wave;
    wave.spawnLoopInfos.push_back(loop);
    return wave;
}

void BattleTest::kill(int position) {
    Character* enemy = battle().enemies[position].get();
    ASSERT_NE(enemy, nullptr);
    enemy->getComponent<HealthBehavior>()->Die();
}

void BattleTest::killAllEnemies() {
    while (battle().enemies.Count() > 0) kill(battle().enemies.Count() - 1);
}

void BattleTest::disarmHero() {
    if (auto* abilities = hero().AbilityController()) abilities->DisableAbility();
}

void BattleTest::expectAligned() const {
    const Trovek::GameBattleManager& b = battle();
    ASSERT_EQ(b.currentIndex, b.enemies.Count());
    ASSERT_EQ(b.transformMove.size(), static_cast<size_t>(b.currentIndex));
    for (int i = 0; i < b.enemies.Count(); ++i) {
        Character* enemy = b.enemies[i].get();
        ASSERT_NE(enemy, nullptr) << i;
        EXPECT_EQ(enemy->IndexMove, i);
        EXPECT_EQ(b.transformMove[static_cast<size_t>(i)].get(), &enemy->transform()) << i;
        EXPECT_TRUE(b.agentsEnemy[static_cast<size_t>(i)].filled) << i;
    }
}

}  // namespace battle_test
