/*
 * Runs scene changes as one coroutine under a cover panel. LoadScene() accepts or refuses a
 * request and records it; Loading() then covers the screen, loads or unloads, switches the home
 * root on or off and uncovers. The flag loading_ holds from acceptance to the very end, while
 * loaded_ marks that the scene work is done. The static lastScene doubles as the sign that a
 * transition has already finished in this run, which Boot() and the analytics wait both rely on.
 */
#include "home/TransitionLoading.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "battle/GameBattleManager.h"
#include "battle/GameScene.h"
#include "data/GlobalVariables.h"
#include "data/TrovekUtility.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "home/HomeScene.h"
#include "services/AppEventTrackerManager.h"
#include "services/Manager.h"

namespace Ixel::Orvo {

namespace {

// A missing manager counts as not ready, so the first load then waits out its full time limit.
bool analyticsReady() {
    const Manager* manager = Manager::instance.get();
    return manager && manager->analyticsIsReady;
}

// Works on its own lower-cased copy: "GameScene" becomes "gamescene" and matches, "HomeScene" does
// not. The unsigned char parameter matters because tolower is undefined for negative values.
bool containsGame(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("game") != std::string::npos;
}

// The static lastScene outlives the world, so it is cleared on a world reset; otherwise the next
// run would skip its boot and its first-load steps.
[[maybe_unused]] const bool transitionLoadingResetHook = (engine::World::onReset([] { TransitionLoading::lastScene.clear(); }), true);

}  // namespace

bool TransitionLoading::Busy() {
    const TransitionLoading* overlay = InstanceRaw().get();
    return overlay && overlay->loading_;
}

void TransitionLoading::onCreate() { claimInstance(); }

void TransitionLoading::onDisable() {
    // A deactivated object's routines end: a transition cut off there must not block the next.
    if (!sceneObject().activeInHierarchy()) loading_ = loaded_ = false;
}

void TransitionLoading::onStart() {
    // An instance other than the registered one must not boot, or two overlays would each load the
    // home scene.
    if (InstanceRaw().get() != this) return;
    startRoutine(Boot());
}

engine::Routine TransitionLoading::Boot() {
    // Waiting for the end of the frame lets a LoadScene() call made earlier in that frame win:
    // loading_ is then true and the boot load is skipped.
    co_await engine::WaitForEndOfFrame{};
    cameraSpace(true);
    // An overlay made on demand in a running game has nothing to boot.
    if (loading_ || !lastScene.empty()) co_return;
    LoadScene(HomeSceneName, engine::LoadSceneMode::Single);
}

void TransitionLoading::LoadScene(const std::string& scene, engine::LoadSceneMode mode) {
    if (loading_) {
        // A battle that cannot go on asks for home while its own transition finishes.
        const bool arrived = loaded_ || engine::World::current().findScene(current_) != nullptr;
        // Example: with "GameScene" current and already in the world, a request for "HomeScene"
        // passes. A request for "GameScene" while "HomeScene" is loading is refused. Looking in
        // the world as well as at loaded_ covers the moment when the scene exists but the routine
        // has not yet resumed.
        if (!(arrived && scene == HomeSceneName && current_ != HomeSceneName)) {
            engine::Log::warning("TransitionLoading: \"" + scene + "\" asked for while \"" + current_ +
                                 "\" is loading; refused");
            return;
        }
        engine::Log::info("TransitionLoading: back home before \"" + current_ + "\" was uncovered");
        // The old routine has to end here; left running, it would close the panel and clear
        // loading_ in the middle of the new transition.
        stopRoutine(routine_);
    }
    // Checked before the flags are set, since a routine that cannot run would never clear loading_
    // again.
    if (!sceneObject().activeInHierarchy()) {
        engine::Log::error("TransitionLoading: the overlay is inactive; \"" + scene + "\" not loaded");
        return;
    }
    loading_ = true;
    loaded_ = false;
    current_ = scene;
    routine_ = startRoutine(Loading(scene, mode));
}

void TransitionLoading::cameraSpace(bool camera) {
    engine::Canvas* canvas = getComponent<engine::Canvas>();
    if (!canvas) return;
    engine::Camera* global = TrovekUtility::GlobalCamera.get();
    // Without a global camera the canvas falls back to overlay mode, which needs none.
    if (camera && global) {
        canvas->renderMode(engine::RenderMode::ScreenSpaceCamera);
        canvas->worldCamera(global);
    } else {
        canvas->renderMode(engine::RenderMode::ScreenSpaceOverlay);
    }
}

// The scene name is taken by value because the coroutine outlives the call that passed the string.
engine::Routine TransitionLoading::Loading(std::string scene, engine::LoadSceneMode mode) {
    // Overlay mode keeps the cover independent of any camera while scenes come and go; camera mode
    // returns once the panel closes.
    cameraSpace(false);
    if (UIElement* panel = container.get()) panel->show();
    engine::WaitForSecondsRealtime cover{CoverSeconds};
    co_await cover;

    bool reported = false;
    if (lastScene.empty()) {
        // Real time, so a time scale of 0 cannot hold the first load.
        const double until = engine::Time::unscaledTime() + AnalyticsWaitSeconds;
        while (!analyticsReady() && engine::Time::unscaledTime() < until) co_await engine::WaitForNextFrame{};
        reported = true;
        Ixel::Pellora::AppEventTrackerManager::StartLoadScreen();
    }

    engine::SceneManager& scenes = engine::SceneManager::current();
    const bool home = scene == HomeSceneName;
    // A known home root means the home scene was loaded before, so going home needs at most an
    // unload of the battle and no second load.
    if (home && homeObject) {
        // Already home (no battle to leave): nothing to unload.
        if (engine::World::current().findScene(Trovek::GameScene::SceneName)) {
            engine::WaitForOperation unloaded{scenes.unloadSceneAsync(Trovek::GameScene::SceneName)};
            co_await unloaded;
        }
        if (engine::SceneObject* root = homeObject.get()) root->setActive(true);
    } else {
        engine::WaitForOperation loaded{scenes.loadSceneAsync(scene, mode)};
        co_await loaded;
    }
    if (reported) Ixel::Pellora::AppEventTrackerManager::EndLoadScreen();

    if (home) {
        // The search comes after the load because the root does not exist earlier.
        if (!homeObject) homeObject = engine::SceneObject::find(HomeObjectName);
        engine::SaveStore& store = engine::SaveStore::current();
        if (store.load(FirstGameKey, true)) {
            // Cleared before the battle load begins, so the next arrival at home takes the
            // ordinary branch.
            store.save(FirstGameKey, false);
            if (engine::SceneObject* root = homeObject.get()) root->setActive(false);
            // No charge, but the battle needs its hero: the selected one, as a battle from home.
            if (HomeScene* controller = HomeScene::InstanceRaw().get()) {
                if (GlobalVariables* hub = GlobalVariables::Instance().get()) hub->battleMode(BattleMode::Normal);
                controller->HandOver();
            }
            engine::WaitForOperation battle{
                scenes.loadSceneAsync(Trovek::GameScene::SceneName, engine::LoadSceneMode::Additive)};
            co_await battle;
        } else if (engine::SceneObject* root = homeObject.get()) {
            root->setActive(true);
        }
    } else if (engine::SceneObject* root = homeObject.get()) {
        root->setActive(false);
    }

    // Records the requested scene, so a first launch that goes straight into battle still counts
    // as "HomeScene" here.
    lastScene = scene;
    loaded_ = true;
    co_await cover;
    engine::Time::timeScale(1);
    if (containsGame(lastScene)) engine::Time::timeScale(Trovek::GameBattleManager::FactorTimeScale());
    if (UIElement* panel = container.get()) panel->close();
    cameraSpace(true);
    // Cleared last, so Busy() and IsLoading() stay true until the screen is uncovered.
    loading_ = false;
    loaded_ = false;
}

void TransitionLoading::describe(engine::FieldList<TransitionLoading>& f) {
    f.field("container", &TransitionLoading::container);
    f.field("homeObject", &TransitionLoading::homeObject);
}

}  // namespace Ixel::Orvo

ENGINE_KIND(Ixel::Orvo::TransitionLoading);
