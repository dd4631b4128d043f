#include "home/TransitionLoading.h"

#include <algorithm>
#include <cctype>

#include "battle/GameBattleManager.h"
#include "battle/GameScene.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Ixel::Orvo {

void TransitionLoading::LoadScene(const std::string& scene, engine::LoadSceneMode mode) { startRoutine(Loading(scene, mode)); }

engine::Routine TransitionLoading::Loading(std::string scene, engine::LoadSceneMode mode) {
    engine::SceneManager& scenes = engine::SceneManager::current();
    const bool home = scene == HomeSceneName;
    if (home && homeObject) {
        engine::WaitForOperation unloaded{scenes.unloadSceneAsync(Trovek::GameScene::SceneName)};
        co_await unloaded;
        if (engine::SceneObject* root = homeObject.get()) root->setActive(true);
    } else {
        engine::WaitForOperation loaded{scenes.loadSceneAsync(scene, mode)};
        co_await loaded;
    }
    if (home) {
        if (!homeObject) homeObject = engine::SceneObject::find(HomeObjectName);
        if (engine::SceneObject* root = homeObject.get()) root->setActive(true);
    } else if (engine::SceneObject* root = homeObject.get()) {
        root->setActive(false);
    }
    lastScene = scene;
    engine::Time::timeScale(1);
    std::string lower = lastScene;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("game") != std::string::npos) engine::Time::timeScale(Trovek::GameBattleManager::FactorTimeScale());
}

void TransitionLoading::describe(engine::FieldList<TransitionLoading>& f) { f.field("homeObject", &TransitionLoading::homeObject); }

}  // namespace Ixel::Orvo

ENGINE_KIND(Ixel::Orvo::TransitionLoading);
