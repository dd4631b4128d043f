#include "home/HomeSceneLoader.h"

#include <string>
#include <vector>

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

std::vector<HomeSceneLoader::Part>& parts() {
    static std::vector<HomeSceneLoader::Part> list;
    return list;
}

}  // namespace

void HomeSceneLoader::Build(engine::SceneBuild& build) {
    if (const auto* hud = find("GlobalHUD")) {
        engine::SceneObject& hudRoot = build.instantiate(*hud);
        for (Part part : parts()) part(hudRoot);
    }
    if (const auto* home = find("HomeObject")) build.instantiate(*home);
}

bool HomeSceneLoader::AddPart(Part part) {
    parts().push_back(part);
    return true;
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
