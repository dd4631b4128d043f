/*
 * Builds the battle scene by copying its content template, after making sure the time group for
 * ability timers exists, and registers that builder under the scene's name.
 */
#include "battle/GameScene.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/TimeController.h"
#include "framework/TimeKeeper.h"

namespace Trovek {

namespace {
constexpr const char* GlobalGroup = "Global";
}  // namespace

void GameScene::Build(engine::SceneBuild& build) {
    const auto* scene = engine::AssetDatabase::current().find<engine::ObjectTemplate>(SceneName);
    if (!scene) {
        engine::Log::error(std::string("GameScene: the content has no template \"") + SceneName + "\"");
        return;
    }
    // Runs before the copy is made, so the group is there before any object of the battle exists.
    ProvideTimeGroups();
    build.instantiate(*scene);
}

void GameScene::ProvideTimeGroups() {
    TimeKeeper* keeper = TimeKeeper::Instance().get();
    // Rebuilding the scene adds no second group while the keeper still has one; without a keeper
    // nothing is made.
    if (!keeper || keeper->getTimer(GlobalGroup)) return;
    // Parented to the keeper, not to the battle's objects.
    auto& group = engine::SceneObject::create(GlobalGroup, keeper->transform()).addComponent<TimeController>();
    group.nameGroup = GlobalGroup;
    keeper->timerGroup.emplace_back(&group);
}

}  // namespace Trovek

ENGINE_SCENE(Trovek::GameScene::SceneName, Trovek::GameScene::Build);
