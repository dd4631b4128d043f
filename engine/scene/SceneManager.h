#pragma once
// Scenes by name. There are no scene files: a scene is a builder (a function registered
// under the scene's name) that makes the scene's objects from code and content.
//
// Loading (asynchronous: the work happens at the start of the next frame; a routine waits
// with a named WaitForOperation):
//   1. single mode: every loaded scene but the persistent one is unloaded first (objects
//      marked to survive stay)
//   2. the scene is created and is the active scene while its builder runs; in single mode it
//      stays active, in additive mode the previous active scene is active again afterwards
//   3. the builder makes its roots with build.root(...) / build.instantiate(...): they are
//      made inactive and activated after the builder returns, in creation order, so the
//      creation and enable hooks of the whole scene run once every object of it exists
//   4. the operation is done, sceneLoaded is raised; first-active steps (onStart) follow in
//      the same frame, before the first per-frame step of those components
// Unloading runs the disable hook, then the destroy hook, of each component of the scene;
// handles to its objects read as absent afterwards.
// Builders registered with this world (addBuilder) come before process-wide ones
// (registerBuilder, or ENGINE_SCENE at static initialisation).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"

namespace engine {

class ObjectTemplate;
class Scene;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

// What a builder gets: the scene being built and a way to make its roots.
class SceneBuild {
public:
    explicit SceneBuild(Scene& scene) : scene_(scene) {}
    Scene& scene() const { return scene_; }
    SceneObject& root(std::string name, bool active = true);
    SceneObject& instantiate(const ObjectTemplate& prefab, bool active = true);

private:
    friend class SceneManager;
    Scene& scene_;
    std::vector<std::pair<Ref<SceneObject>, bool>> roots_;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

class SceneOperation {
public:
    const std::string& sceneName() const { return name_; }
    bool isLoad() const { return load_; }
    bool isDone() const { return done_; }
    // 0 until the work is done, then 1.
    float progress() const { return done_ ? 1.0f : 0.0f; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // The loaded scene (absent before the load and after the scene unloads).
    Scene* scene() const;
    // Raised once, when the operation is done.
    Signal<> completed;

private:
    friend class SceneManager;
    std::string name_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    bool load_ = true;
    bool done_ = false;
    std::string error_;
    Ref<Scene> scene_;
};

// `WaitForOperation done{op}; co_await done;`: resumes in the routine phase of the frame the
// operation is done. Named like WaitUntil (a temporary holding a shared pointer is freed twice
// by g++ 12 when awaited).
struct WaitForOperation {
    explicit WaitForOperation(std::shared_ptr<const SceneOperation> op)
        : until{[op = std::move(op)] { return !op || op->isDone(); }} {}
    WaitUntil until;
    WaitUntil::Awaiter operator co_await() const& noexcept { return until.operator co_await(); }
    WaitUntil::Awaiter operator co_await() const&& = delete;
};

class SceneManager final : public WorldSystem {
public:
    static SceneManager& current();

    static void registerBuilder(std::string name, SceneBuilder builder);
    void addBuilder(std::string name, SceneBuilder builder);
    bool hasBuilder(std::string_view name) const;

    // An unknown name gives an operation that is already done and failed (logged).
    std::shared_ptr<SceneOperation> loadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneOperation> unloadSceneAsync(std::string name);
    // The same work at once; the loaded scene, or null for an unknown name. Called inside a
    // frame (from a hook, a routine or a handler, whose object the work may free) the work
    // is done at the end of the frame instead: loadScene then returns null, unloadScene
    // whether the scene is there to unload.
    Scene* loadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    bool unloadScene(std::string_view name);

    // New parentless objects go to the active scene; false when no scene has the name.
    bool setActiveScene(std::string_view name);

    Signal<Scene&, LoadSceneMode> sceneLoaded;
    Signal<const std::string&> sceneUnloaded;

    void onPhase(FramePhase phase) override;
    uint32_t framePhases() const override { return phaseBit(FramePhase::BeginFrame) | phaseBit(FramePhase::EndOfFrame); }

private:
    const SceneBuilder* builder(std::string_view name) const;
    void perform(SceneOperation& op);
    void finish(SceneOperation& op);

    std::vector<std::pair<std::string, SceneBuilder>> builders_;
    std::vector<std::shared_ptr<SceneOperation>> queued_;
    std::vector<std::shared_ptr<SceneOperation>> atEndOfFrame_;  // synchronous calls made in a frame
};

}  // namespace engine

#define ENGINE_SCENE(Name, Builder)                                                                   \
    [[maybe_unused]] static const bool ENGINE_DETAIL_SCENE_CONCAT(engineScene_, __COUNTER__) =         \
        (::engine::SceneManager::registerBuilder(Name, Builder), true)
#define ENGINE_DETAIL_SCENE_CONCAT2(a, b) a##b
#define ENGINE_DETAIL_SCENE_CONCAT(a, b) ENGINE_DETAIL_SCENE_CONCAT2(a, b)
