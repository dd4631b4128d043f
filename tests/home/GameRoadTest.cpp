// The road of a run through the real scenes: the first launch goes straight into a battle,
// the battle is won and the game comes home with the new progress and the feature it
// unlocked, a battle is played for energy, and the next launch starts at home.

#include <gtest/gtest.h>

#include "battle/GameBattleManager.h"
#include "battle/ISceneTransition.h"
#include "data/CharacterInstanceSaveVariable.h"
#include "data/TrovekUtility.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "home/HomeScene.h"
#include "home/HomeSceneLoader.h"
#include "home/HudTest.h"
#include "home/LockFeature.h"
#include "home/TransitionLoading.h"

namespace hud_test {
namespace {

class GameRoadTest : public HudTest {
protected:
    bool loaded(const char* scene) { return world().findScene(scene) != nullptr; }
    engine::SceneObject& homeRoot() { return HomeScene::InstanceRaw()->transform().parent()->sceneObject(); }
    std::string shown(const std::string& path) {
        return homeRoot().transform().find(path)->sceneObject().getComponent<engine::Text>()->text();
    }
    bool unlockedLook(GAME_FEATURE feature) {
        LockFeature* button = LockFeature::Find(feature);
        return button && button->toggleFeature->isOn();
    }
    void launch() {
        ASSERT_TRUE(HomeSceneLoader::Boot());
        stepSeconds(6.5f);  // analytics never becomes ready here: the first wait is 5 s
        ASSERT_FALSE(Ixel::Orvo::TransitionLoading::Busy());
    }
};

TEST_F(GameRoadTest, FromTheFirstLaunchThroughABattleAndBackToTheNextLaunch) {
    launch();
    ASSERT_TRUE(loaded("HomeScene"));
    ASSERT_TRUE(loaded("GameScene")) << "the very first launch starts in a battle";
    EXPECT_TRUE(Trovek::GameBattleManager::Instance());
    EXPECT_FALSE(homeRoot().activeSelf());
    EXPECT_EQ(hub().mainCharacterDataVariable->value().characterID, "Knight");
    EXPECT_EQ(hub().Energy(), 30) << "the first battle is free";
    EXPECT_FALSE(unlockedLook(GAME_FEATURE::HERO));

    // The test driver wins chapter 1 the way the victory popup leaves it, then leaves.
    record().BestZone = 2;
    record().BestWave = 0;
    hub().currentChapter->value(2);
    engine::AssetDatabase::current().find<engine::SharedVariable<int>>("CurrentSelectChapter")->value(2);
    TrovekUtility::IsWinGame(true);
    world().findObjectOfType<Trovek::ISceneTransition>()->LoadScene("HomeScene", engine::LoadSceneMode::Single);
    stepSeconds(1.5f);
    EXPECT_FALSE(loaded("GameScene"));
    EXPECT_FALSE(Trovek::GameBattleManager::Instance());
    EXPECT_TRUE(homeRoot().activeSelf());
    EXPECT_EQ(shown("Main/Chapter/Name").rfind("Chapter 2", 0), 0u) << shown("Main/Chapter/Name");
    EXPECT_TRUE(unlockedLook(GAME_FEATURE::HERO)) << "reached in chapter 1";
    EXPECT_TRUE(unlockedLook(GAME_FEATURE::TALENT)) << "chapter 2 from its first wave";
    EXPECT_FALSE(unlockedLook(GAME_FEATURE::HUNT));
    EXPECT_TRUE(saved().IsFeatureUnlocked(GAME_FEATURE::HERO));

    // A battle for energy, from the play button (the last gain just now: time spent at the
    // cap would count after the spend and refill it at once).
    record().lastTimeEnergy = TrovekUtility::Now();
    HomeScene::InstanceRaw()->playButton->onClick.invoke();
    EXPECT_EQ(hub().Energy(), 25);
    stepSeconds(1.5f);
    EXPECT_TRUE(loaded("GameScene"));
    EXPECT_FALSE(homeRoot().activeSelf());
    EXPECT_EQ(saved().mainGameInventory->GetQuantity("Energy", "Currency"), 25);

    // The next launch starts at home.
    resetWorld();
    loadContent();
    launch();
    EXPECT_TRUE(loaded("HomeScene"));
    EXPECT_FALSE(loaded("GameScene"));
    EXPECT_TRUE(homeRoot().activeSelf());
    EXPECT_TRUE(unlockedLook(GAME_FEATURE::HERO));
}

}  // namespace
}  // namespace hud_test
