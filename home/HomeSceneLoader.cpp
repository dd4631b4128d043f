#include "home/HomeSceneLoader.h"

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace {

const engine::ObjectTemplate* find(const char* name) {
    const auto* found = engine::AssetDatabase::current().find<engine::ObjectTemplate>(name);
    if (!found) engine::Log::error(std::string("HomeScene: the content has no template \"") + name + "\"");
    return found;
}

}  // namespace

void HomeSceneLoader::Build(engine::SceneBuild& build) {
    if (const auto* hud = find("GlobalHUD")) build.instantiate(*hud);
    if (const auto* home = find("HomeObject")) {
        engine::SceneObject& root = build.instantiate(*home);
        // Screens of their own files (label "HomeScreen") live under the home root, so they
        // hide with it during a battle.
        for (engine::Asset* asset : engine::AssetDatabase::current().withLabel(ScreenLabel))
            if (const auto* screen = dynamic_cast<const engine::ObjectTemplate*>(asset))
                screen->instantiate(&root.transform());
    }
}

bool HomeSceneLoader::Boot() {
    const auto* manager = find("GameManager");
    const auto* overlay = find("TransitionLoading");
    if (!manager || !overlay) return false;
    engine::SceneManager::current().addBuilder(SceneName, Build);
    manager->instantiate();
    overlay->instantiate();
    return true;
}
