/*
 * Turns requests to load or unload a scene by name into SceneOperation records and carries them
 * out in perform. Asynchronous requests wait in queued_ for the next BeginFrame phase; synchronous
 * ones run at once outside a frame and otherwise wait in atEndOfFrame_ for EndOfFrame. A load
 * makes the new scene active, runs its builder, then activates the roots that SceneBuild
 * collected. Each performed operation ends in finish, which marks it done and tells its listeners.
 */
#include "engine/scene/SceneManager.h"

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Constructed at the first call, so registrations made during static initialisation work whatever
// order the source files are initialised in.
std::vector<std::pair<std::string, SceneBuilder>>& processBuilders() {
    static std::vector<std::pair<std::string, SceneBuilder>> builders;
    return builders;
}

// A name appears at most once in a list: registering it again replaces the builder in place.
void put(std::vector<std::pair<std::string, SceneBuilder>>& list, std::string name, SceneBuilder builder) {
    for (auto& [n, b] : list)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    list.emplace_back(std::move(name), std::move(builder));
}

}  // namespace

SceneObject& SceneBuild::root(std::string name, bool active) {
    // The object goes to the world's active scene, not to scene_ directly, so this relies on
    // perform having made the new scene active. The wanted active state is kept beside the object
    // until the builder returns.
    SceneObject& o = SceneObject::create(std::move(name), false);
    roots_.emplace_back(Ref<SceneObject>(&o), active);
    return o;
}

SceneObject& SceneBuild::instantiate(const ObjectTemplate& prefab, bool active) {
    SceneObject& o = prefab.instantiate(nullptr, false);
    roots_.emplace_back(Ref<SceneObject>(&o), active);
    return o;
}

Scene* SceneOperation::scene() const { return scene_.get(); }

SceneManager& SceneManager::current() { return World::current().system<SceneManager>(); }

void SceneManager::registerBuilder(std::string name, SceneBuilder builder) {
    put(processBuilders(), std::move(name), std::move(builder));
}

void SceneManager::addBuilder(std::string name, SceneBuilder builder) { put(builders_, std::move(name), std::move(builder)); }

const SceneBuilder* SceneManager::builder(std::string_view name) const {
    for (const auto& [n, b] : builders_)
        if (n == name) return &b;
    for (const auto& [n, b] : processBuilders())
        if (n == name) return &b;
    return nullptr;
}

bool SceneManager::hasBuilder(std::string_view name) const { return builder(name) != nullptr; }

std::shared_ptr<SceneOperation> SceneManager::loadSceneAsync(std::string name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>();
    op->name_ = std::move(name);
    op->mode_ = mode;
    // Checked now, so an unknown name fails without waiting for a frame. completed is not raised
    // on this path: the caller has to look at isDone or failed.
    if (!builder(op->name_)) {
        op->error_ = "no scene is registered as \"" + op->name_ + "\"";
        Log::error("scene load: " + op->error_);
        op->done_ = true;
        return op;
    }
    queued_.push_back(op);
    return op;
}

// The name is not checked yet, because an earlier operation in the queue may still load that
// scene.
std::shared_ptr<SceneOperation> SceneManager::unloadSceneAsync(std::string name) {
    auto op = std::make_shared<SceneOperation>();
    op->name_ = std::move(name);
    op->load_ = false;
    queued_.push_back(op);
    return op;
}

Scene* SceneManager::loadScene(std::string name, LoadSceneMode mode) {
    auto op = loadSceneAsync(std::move(name), mode);
    if (!op->isDone()) {
        // loadSceneAsync has already queued the operation; left there, it would be performed again
        // at the next BeginFrame.
        std::erase(queued_, op);
        if (World::current().inFrame()) {
            atEndOfFrame_.push_back(op);
            return nullptr;
        }
        perform(*op);
    }
    return op->scene();
}

bool SceneManager::unloadScene(std::string_view name) {
    if (World::current().inFrame()) {
        if (!World::current().findScene(name)) return false;
        auto op = std::make_shared<SceneOperation>();
        op->name_ = std::string(name);
        op->load_ = false;
        atEndOfFrame_.push_back(std::move(op));
        return true;
    }
    SceneOperation op;
    op.name_ = std::string(name);
    op.load_ = false;
    perform(op);
    return !op.failed();
}

bool SceneManager::setActiveScene(std::string_view name) {
    World& world = World::current();
    Scene* scene = world.findScene(name);
    if (!scene) return false;
    world.setActiveScene(*scene);
    return true;
}

void SceneManager::perform(SceneOperation& op) {
    World& world = World::current();
    if (!op.load_) {
        Scene* scene = world.findScene(op.name_);
        if (!scene) {
            op.error_ = "no loaded scene is named \"" + op.name_ + "\"";
            Log::error("scene unload: " + op.error_);
        } else {
            world.unloadScene(*scene);
            world.guarded("sceneUnloaded", [&] { sceneUnloaded.invoke(op.name_); });
        }
        finish(op);
        return;
    }

    const SceneBuilder* build = builder(op.name_);
    if (!build) {
        op.error_ = "no scene is registered as \"" + op.name_ + "\"";
        Log::error("scene load: " + op.error_);
        finish(op);
        return;
    }
    if (op.mode_ == LoadSceneMode::Single) {
        // Gathered as Refs first, since unloading may change the set of loaded scenes and a
        // sceneUnloaded handler may itself unload one of them; get() then gives null and it is
        // skipped.
        std::vector<Ref<Scene>> others;
        for (Scene* s : world.loadedScenes())
            if (!s->persistent()) others.emplace_back(s);
        for (auto& s : others)
            if (Scene* scene = s.get()) {
                const std::string name = scene->name();
                world.unloadScene(*scene);
                world.guarded("sceneUnloaded", [&] { sceneUnloaded.invoke(name); });
            }
    }
    Ref<Scene> previous;
    if (op.mode_ == LoadSceneMode::Additive) previous.reset(&world.activeScene());
    Scene& scene = world.createScene(op.name_);
    world.setActiveScene(scene);
    op.scene_ = &scene;

    SceneBuild context(scene);
    try {
        (*build)(context);
    } catch (const std::exception& e) {
        // A throwing builder does not undo the load: the scene stays, the roots made so far are
        // activated below and sceneLoaded is still raised.
        op.error_ = e.what();
        Log::error("exception in the builder of the scene \"" + op.name_ + "\": " + e.what());
    }
    for (auto& [root, active] : context.roots_)
        if (SceneObject* o = root.get(); o && active) o->setActive(true);

    // Restored only after the roots are activated, so parentless objects created by their enable
    // hooks still land in the new scene. If the previous scene is gone, the new one stays active.
    if (op.mode_ == LoadSceneMode::Additive && previous && previous.get() != &scene) world.setActiveScene(*previous);
    world.guarded("sceneLoaded", [&] { sceneLoaded.invoke(scene, op.mode_); });
    finish(op);
}

void SceneManager::finish(SceneOperation& op) {
    op.done_ = true;
    World::current().guarded("scene operation", [&] { op.completed.invoke(); });
    op.completed.clear();
}

void SceneManager::onPhase(FramePhase phase) {
    // Asked at every phase of every frame, nearly always with nothing to do: that answer comes
    // first, with the work (and its setup) kept out of line.
    const bool endOfFrame = phase == FramePhase::EndOfFrame;
    if (endOfFrame ? atEndOfFrame_.empty() : phase != FramePhase::BeginFrame || queued_.empty()) [[likely]]
        return;
    [this, endOfFrame]() __attribute__((noinline)) {
        if (endOfFrame) {
            // A builder or hook run here may ask for more: those follow in turn.
            for (int round = 0; round < 16 && !atEndOfFrame_.empty(); ++round) {
                std::vector<std::shared_ptr<SceneOperation>> batch;
                // Swapped out so that perform can append to atEndOfFrame_ while the batch is
                // walked. Work still waiting after 16 rounds stays for the next EndOfFrame, so
                // builders that keep asking for loads cannot hold up the frame forever.
                batch.swap(atEndOfFrame_);
                for (auto& op : batch) perform(*op);
            }
            return;
        }
        std::vector<std::shared_ptr<SceneOperation>> batch;
        batch.swap(queued_);  // operations asked for during this work wait for the next frame
        for (auto& op : batch) perform(*op);
    }();
}

}  // namespace engine
