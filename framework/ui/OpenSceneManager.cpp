/*
 * Asks the current scene manager to load the named scene asynchronously in single mode.
 */
#include "framework/ui/OpenSceneManager.h"

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneManager.h"

void OpenSceneManager::OpenScene(const std::string& name) {
    engine::SceneManager::current().loadSceneAsync(name, engine::LoadSceneMode::Single);
}

ENGINE_KIND(OpenSceneManager);
