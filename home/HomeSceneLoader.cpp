#include "home/HomeSceneLoader.h"

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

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
    const auto* home = find("HomeObject");
    if (!home) return;
    engine::SceneObject& root = build.instantiate(*home);
    // The menu tabs' pages hold the screens; a page the content lacks leaves its screen out.
    for (const auto& [screen, page] : Screens) {
        engine::Transform* holder = root.transform().find(page);
        if (!holder) {
            engine::Log::error(std::string("HomeScene: the home root has no page \"") + page + "\" for \"" + screen + "\"");
            continue;
        }
        if (const auto* found = find(screen)) found->instantiate(holder);
    }
    // The boss duel's button and panel ride on the home root, hidden with it in battle.
    // Their home buttons go before the menu pages, which cover the home screen when open.
    engine::Transform* pages = root.transform().find("Pages");
    const auto underPages = [pages](engine::SceneObject& made) {
        if (pages) made.transform().setSiblingIndex(pages->siblingIndex());
    };
    if (const auto* duel = find("BossDuel")) underPages(duel->instantiate(&root.transform(), true));
    if (const auto* hunt = find("HuntPanel")) build.instantiate(*hunt);
    // The mine's panel and its home button sit in the home root, hidden with it in battle.
    if (const auto* mine = find("DungeonMine")) underPages(mine->instantiate(&root.transform()));
    // Screens of their own files (label "HomeScreen") live under the home root, so they hide
    // with it during a battle.
    for (engine::Asset* asset : engine::AssetDatabase::current().withLabel(ScreenLabel))
        if (const auto* screen = dynamic_cast<const engine::ObjectTemplate*>(asset))
            screen->instantiate(&root.transform());
    if (const auto* daily = find("DailyReward")) daily->instantiate(&root.transform());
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
