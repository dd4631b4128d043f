#pragma once
// Finds an anchor object below an owner by tag (and optionally name), and keeps it.

#include <string>
#include <string_view>

#include "engine/scene/Object.h"

namespace engine {
template <class T>
class FieldList;
}

namespace engine {
class SceneObject;
}

class TagSelector {
public:
    std::string tagObjectSpaceMode;
    std::string nameObject;
    engine::Ref<engine::SceneObject> cacheObject;

    // Depth first below parent, children in index order: a child answers when its tag equals
    // tag and name is empty or equals the child's name; null when nothing matches.
    static engine::SceneObject* FindSceneObjectInChildWithTag(engine::SceneObject* parent, std::string_view tag,
                                                              std::string_view name);
    // The kept anchor while it exists, else a new search from owner (kept whatever cache says).
    engine::SceneObject* GetAnchor(engine::SceneObject* owner, bool cache);

    static void describe(engine::FieldList<TagSelector>& f);
};
