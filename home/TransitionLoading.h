#pragma once
// The one loading overlay through which the home and battle scenes are loaded and unloaded;
// it lives for the whole run. At the end of its first frame it boots the game into the home
// scene (on the very first launch straight on into a battle, the home root hidden); a battle
// adds "GameScene" beside the home scene and hides the home root, and the way home unloads
// "GameScene" and shows the root again. Each transition covers the screen for at least 0.5 s
// of real time before and after the load, then sets the time scale to 1, or to the battle
// speed factor after a load into a "game" scene.
//
// The first transition of a run waits for analytics to be ready, at most 5 s of real time
// (a time scale of 0 cannot hold it), and is the only one that reports the loading screen.
// One transition at a time: a load asked for while one runs is refused and logged. Only the
// way home may cut short the closing cover of a transition into another scene (a battle that
// cannot go on leaves at its start).
//
// Save key: "FirstGame" (bool, default true), false once the first launch has handled it.

#include <string>

#include "battle/ISceneTransition.h"
#include "engine/data/Fields.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "framework/PersistentSingleton.h"
#include "framework/ui/UIElement.h"

namespace Ixel::Orvo {

class TransitionLoading : public PersistentSingleton<TransitionLoading>, public Trovek::ISceneTransition {
public:
    static constexpr const char* HomeSceneName = "HomeScene";
    static constexpr const char* HomeObjectName = "HomeObject";
    static constexpr const char* FirstGameKey = "FirstGame";
    static constexpr float CoverSeconds = 0.5f;
    static constexpr float AnalyticsWaitSeconds = 5.0f;

    engine::Ref<UIElement> container;
    // The scene of the last finished load; empty until the first transition of the run loaded.
    inline static std::string lastScene;
    // The home scene's root; found by its name when unset.
    engine::Ref<engine::SceneObject> homeObject;

    // Starts the transition and returns at once; refused (logged) while one runs.
    void LoadScene(const std::string& scene, engine::LoadSceneMode mode) override;
    // A transition runs: nothing may start another (nor charge for one).
    bool IsLoading() const { return loading_; }
    // The running instance is loading; false without one.
    static bool Busy();

    void onCreate() override;
    void onStart() override;
    void onDisable() override;

    static void describe(engine::FieldList<TransitionLoading>& f);

private:
    engine::Routine Boot();
    engine::Routine Loading(std::string scene, engine::LoadSceneMode mode);
    void cameraSpace(bool camera);

    bool loading_ = false;
    // The running transition's scene work is done; only its closing cover is left.
    bool loaded_ = false;
    std::string current_;
    engine::RoutineHandle routine_;
};

}  // namespace Ixel::Orvo
