// The loading overlay over stand-in scenes: the first boot, a second launch, into a battle
// and back, the first transition's analytics wait on real time and one transition at a time.

#include <gtest/gtest.h>

#include "battle/GameBattleManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Time.h"
#include "framework/ui/UIElement.h"
#include "home/HudTest.h"
#include "home/TransitionLoading.h"
#include "services/Manager.h"

namespace hud_test {
namespace {

using Ixel::Orvo::TransitionLoading;

// Runs the loading overlay through whole transitions over two empty scenes whose builders stand in
// for the real home and battle. SetUp registers those builders and puts the overlay on an object
// with a panel beneath it; each test then moves frames and seconds on and reads which scenes are
// loaded, whether the home root is active, the time scale and the analytics events. The saved
// first-game flag decides the route, so a test that wants the home scene must store it before its
// first step.
class TransitionLoadingTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        auto& scenes = engine::SceneManager::current();
        // The counter and the kept root let a test tell a home scene that was hidden and shown
        // again from one that was built twice.
        scenes.addBuilder("HomeScene", [this](engine::SceneBuild& b) {
            ++homeBuilds;
            root = &b.root("HomeObject");
        });
        scenes.addBuilder("GameScene", [](engine::SceneBuild& b) { b.root("Arena"); });
        engine::SceneObject& object = engine::SceneObject::create("Overlay");
        panel = &engine::SceneObject::create("Panel", object.transform()).addComponent<UIElement>();
        overlay = &object.addComponent<TransitionLoading>();
        overlay->container = panel;
    }
    void TearDown() override {
        // The factor is set through a static call and one test raises it to 1.5, so it goes back
        // to 1 before the next test.
        Trovek::GameBattleManager::FactorTimeScale(1);
        HudTest::TearDown();
    }
    void analyticsReady() { engine::SceneObject::create("App").addComponent<Manager>().analyticsIsReady = true; }
    bool loaded(const char* scene) { return world().findScene(scene) != nullptr; }
    engine::SceneObject* homeRoot() { return root.get(); }
    // Start and end share one event name, so one reported transition counts as 2.
    int loadingEvents() {
        int count = 0;
        for (const auto& e : analytics->events) count += e.name == "loading_screen";
        return count;
    }

    UIElement* panel = nullptr;
    TransitionLoading* overlay = nullptr;
    int homeBuilds = 0;
    engine::Ref<engine::SceneObject> root;
};

TEST_F(TransitionLoadingTest, TheFirstLaunchWaitsForAnalyticsOnRealTimeThenGoesStraightIntoABattle) {
    engine::Time::timeScale(0);  // a stopped game cannot hold the first wait
    step();
    EXPECT_TRUE(overlay->IsLoading());
    EXPECT_TRUE(panel->IsActive());
    // The checks at 5 s and at 6.2 s bracket the wait: nothing is loaded at the first, and both
    // scenes are there by the second.
    stepSeconds(5.0f);
    EXPECT_FALSE(loaded("HomeScene")) << "analytics is never ready: the full 5 s of real time";
    stepSeconds(1.2f);
    EXPECT_TRUE(loaded("HomeScene"));
    EXPECT_TRUE(loaded("GameScene"));
    ASSERT_NE(homeRoot(), nullptr);
    EXPECT_FALSE(homeRoot()->activeSelf());
    // The fallback is true, so only a stored false passes; a key that was never written would fail
    // here.
    EXPECT_FALSE(engine::SaveStore::current().load(TransitionLoading::FirstGameKey, true));
    EXPECT_FALSE(overlay->IsLoading());
    EXPECT_FALSE(panel->IsActive());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the last load was the home scene's";
    EXPECT_EQ(TransitionLoading::lastScene, "HomeScene");
    EXPECT_EQ(loadingEvents(), 2) << "start and end, still sent";
}

TEST_F(TransitionLoadingTest, ASecondLaunchShowsHomeAndBattlesComeAndGoBesideIt) {
    engine::SaveStore::current().save(TransitionLoading::FirstGameKey, false);
    analyticsReady();
    step();
    stepSeconds(1.2f);
    ASSERT_FALSE(overlay->IsLoading()) << "analytics ready: no wait";
    EXPECT_TRUE(homeRoot()->activeSelf());
    EXPECT_FALSE(loaded("GameScene"));
    EXPECT_EQ(loadingEvents(), 2);

    Trovek::GameBattleManager::FactorTimeScale(1.5f);
    overlay->LoadScene("GameScene", engine::LoadSceneMode::Additive);
    // Sent while the first request is still running, so it has to be turned down; a second battle
    // would make the scene count below 4 instead of 3.
    overlay->LoadScene("GameScene", engine::LoadSceneMode::Additive);
    EXPECT_TRUE(log().containsSubstring("refused"));
    log().clear();
    stepSeconds(1.2f);
    EXPECT_TRUE(loaded("GameScene"));
    EXPECT_EQ(world().loadedScenes().size(), 3u) << "home, one battle, the persistent scene";
    EXPECT_FALSE(homeRoot()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.5f);

    // Single mode still keeps the home scene: the battle goes, the build count stays at 1 and the
    // hidden root is switched on again.
    overlay->LoadScene("HomeScene", engine::LoadSceneMode::Single);
    stepSeconds(1.2f);
    EXPECT_FALSE(loaded("GameScene"));
    EXPECT_EQ(homeBuilds, 1) << "the home scene is not loaded again";
    EXPECT_TRUE(homeRoot()->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(loadingEvents(), 2) << "only the first transition reports";

    overlay->LoadScene("HomeScene", engine::LoadSceneMode::Single);  // already home
    stepSeconds(1.2f);
    EXPECT_TRUE(homeRoot()->activeSelf());
    EXPECT_EQ(homeBuilds, 1);
}

}  // namespace
}  // namespace hud_test
