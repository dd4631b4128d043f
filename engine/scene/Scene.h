#pragma once
// A loaded scene: a named set of top-level objects. New parentless objects go to the
// active scene; objects marked to survive loads live in the world's persistent scene.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class SceneObject;

class Scene final : public Object {
public:
    explicit Scene(std::string name, bool persistent = false) : Object(std::move(name)), persistent_(persistent) {}
    ~Scene() override;

    bool isLoaded() const { return loaded_; }
    bool persistent() const { return persistent_; }
    size_t rootCount() const { return roots_.size(); }
    std::vector<SceneObject*> rootObjects() const;

private:
    friend class World;
    friend class SceneObject;
    friend class Transform;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    bool loaded_ = true;
    bool persistent_ = false;
};

}  // namespace engine
