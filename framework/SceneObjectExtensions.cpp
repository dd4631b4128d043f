/*
 * Walks hierarchies and component lists to set layers, remove children and report types. Type
 * reporting takes two steps: one method collects type indexes, another turns them into short
 * names.
 */
#include "framework/SceneObjectExtensions.h"

#include <typeinfo>

#include "engine/scene/World.h"
#include "framework/TypeName.h"

void SceneObjectExtensions::SetLayerRecursively(engine::SceneObject& object, int layer) {
    object.visit([layer](engine::SceneObject& o) {
        o.layer(layer);
        // Returning true for each object keeps the visit going down the hierarchy.
        return true;
    });
}

void SceneObjectExtensions::DestroyAllChildren(engine::SceneObject& object) {
    engine::World& world = engine::World::current();
    engine::Transform& t = object.transform();
    if (world.isPlaying()) {
        // Destruction is only requested, so the children stay attached during the loop and the
        // index reaches each one.
        for (int i = 0; i < t.childCount(); ++i) engine::Object::destroy(&t.child(i).sceneObject());
        return;
    }
    // Children leave at once here, so the loop keeps taking child 0; a rising index would skip
    // every second child.
    while (t.childCount() > 0) {
        const int before = t.childCount();
        world.destroyNow(t.child(0).sceneObject());
        if (t.childCount() >= before) break;  // a child already being destroyed elsewhere
    }
}

engine::SceneObject* SceneObjectExtensions::findInActiveObject(
    const std::vector<engine::Ref<engine::SceneObject>>& list) {
    for (const auto& r : list)
        if (engine::SceneObject* o = r.get(); o && !o->activeSelf()) return o;
    return nullptr;
}

std::vector<std::type_index> SceneObjectExtensions::getAllComponentStringType(const engine::SceneObject* object) {
    std::vector<std::type_index> types;
    if (!object) return types;
    // typeid on a reference to a polymorphic object gives its concrete class, not Component.
    for (size_t i = 0; i < object->componentCount(); ++i) types.emplace_back(typeid(object->componentAt(i)));
    return types;
}

std::vector<std::string> SceneObjectExtensions::convertStrings(const std::vector<std::type_index>& types) {
    std::vector<std::string> names;
    names.reserve(types.size());
    for (const auto& t : types) names.push_back(shortTypeName(t));
    return names;
}
