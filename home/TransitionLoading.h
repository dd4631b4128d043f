#pragma once
// The one loading overlay through which the home and battle scenes are loaded and unloaded;
// it lives for the whole run. So far only its scene work: the battle scene is added beside
// the home scene, whose root is hidden meanwhile, and the way home unloads the battle scene
// and shows the root again; then the time scale is 1, or the battle speed factor after a
// load into a "game" scene. The overlay panel with its waits, the first boot into the home
// scene and the loading-screen analytics come with the overlay itself.

#include <string>

#include "battle/ISceneTransition.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "framework/PersistentSingleton.h"

namespace Ixel::Orvo {

class TransitionLoading : public PersistentSingleton<TransitionLoading>, public Trovek::ISceneTransition {
public:
    static constexpr const char* HomeSceneName = "HomeScene";
    static constexpr const char* HomeObjectName = "HomeObject";

    // The scene of the last finished load; empty until one finished.
    inline static std::string lastScene;
    // The home scene's root; found by its name when unset.
    engine::Ref<engine::SceneObject> homeObject;

    // Starts the transition and returns at once.
    void LoadScene(const std::string& scene, engine::LoadSceneMode mode) override;

    static void describe(engine::FieldList<TransitionLoading>& f);

private:
    engine::Routine Loading(std::string scene, engine::LoadSceneMode mode);
};

}  // namespace Ixel::Orvo
