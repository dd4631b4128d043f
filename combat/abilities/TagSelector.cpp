/*
 * Searches the hierarchy below an owner recursively and remembers the hit, so repeated lookups
 * cost nothing while the anchor lives.
 */
#include "combat/abilities/TagSelector.h"

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

engine::SceneObject* TagSelector::FindSceneObjectInChildWithTag(engine::SceneObject* parent, std::string_view tag,
                                                                std::string_view name) {
    if (!parent) return nullptr;
    engine::Transform& transform = parent->transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        engine::SceneObject& child = transform.child(i).sceneObject();
        // A child is tested before its subtree, and the starting parent is never tested. If child
        // A has a matching child A1 and A's next sibling B matches too, A1 wins.
        if (child.compareTag(tag) && (name.empty() || child.name() == name)) return &child;
        if (engine::SceneObject* found = FindSceneObjectInChildWithTag(&child, tag, name)) return found;
    }
    return nullptr;
}

engine::SceneObject* TagSelector::GetAnchor(engine::SceneObject* owner, bool /*cache*/) {
    // The kept anchor is returned even when another owner is passed. A failed search keeps null,
    // so the next call searches again.
    if (engine::SceneObject* cached = cacheObject.get()) return cached;
    cacheObject = FindSceneObjectInChildWithTag(owner, tagObjectSpaceMode, nameObject);
    return cacheObject.get();
}

void TagSelector::describe(engine::FieldList<TagSelector>& f) {
    f.field("tagObjectSpaceMode", &TagSelector::tagObjectSpaceMode);
    f.field("nameObject", &TagSelector::nameObject);
}
