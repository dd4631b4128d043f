#pragma once
// Helpers on scene objects and their components: find-or-add, liveness, layers, children,
// parent and interface searches, and small list scans.

#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

class SceneObjectExtensions {
public:
    // The object's T, added when it has none.
    template <class T>
    static T& GetOrAddComponent(engine::SceneObject& object) {
        return object.getOrAddComponent<T>();
    }
    template <class T>
    static T& GetOrAddComponent(engine::Component& component) {
        return component.sceneObject().getOrAddComponent<T>();
    }

    // True when the handle was never set or its object is destroyed. An object whose
    // destruction is only requested still counts as present until the end of the frame.
    template <class T>
    static bool IsDestroyed(const engine::Ref<T>& reference) {
        return !reference;
    }

    // The object's layer, then every descendant's, depth first in child order.
    static void SetLayerRecursively(engine::SceneObject& object, int layer);

    // While playing, requests destruction of every child (done at the end of the frame);
    // while authoring, destroys the children at once.
    static void DestroyAllChildren(engine::SceneObject& object);

    // With includeSelf the object's own T first; then the nearest ancestor's T, whether
    // active or not; null when there is none.
    template <class T>
    static T* GetComponentInParents(const engine::SceneObject& object, bool includeSelf) {
        if (includeSelf)
            if (T* own = object.getComponent<T>()) return own;
        for (engine::Transform* p = object.transform().parent(); p; p = p->parent())
            if (T* found = p->sceneObject().getComponent<T>()) return found;
        return nullptr;
    }

    // The components of the object (or of it and its active descendants) that implement T.
    // T has to be a polymorphic type; anything else is refused at compile time.
    template <class T>
    static std::vector<T*> GetInterfaces(const engine::SceneObject& object) {
        static_assert(std::is_polymorphic_v<T>, "Specified type is not an interface!");
        return object.getComponents<T>();
    }
    template <class T>
    static std::vector<T*> GetInterfacesInChildren(const engine::SceneObject& object) {
        static_assert(std::is_polymorphic_v<T>, "Specified type is not an interface!");
        return object.getComponentsInChildren<T>(false);
    }
    template <class T>
    static T* GetInterface(const engine::SceneObject& object) {
        auto all = GetInterfaces<T>(object);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    static T* GetInterfaceInChildren(const engine::SceneObject& object) {
        auto all = GetInterfacesInChildren<T>(object);
        return all.empty() ? nullptr : all.front();
    }

    // Scans from the last element to the first: an element for which matchClean holds is
    // removed; the first (from the end) that match accepts is returned; T{} when none.
    template <class T, class Match, class Clean>
    static T FindAndClean(std::vector<T>& list, Match&& match, Clean&& matchClean) {
        for (size_t i = list.size(); i-- > 0;) {
            if (matchClean(list[i])) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (match(list[i])) return list[i];
        }
        return T{};
    }

    // The first live object whose own active flag is off; null when all are active.
    static engine::SceneObject* findInActiveObject(const std::vector<engine::Ref<engine::SceneObject>>& list);

    // The run-time types of the object's components, in order; empty for no object.
    static std::vector<std::type_index> getAllComponentStringType(const engine::SceneObject* object);
    // Their type names without namespaces ("Transform").
    static std::vector<std::string> convertStrings(const std::vector<std::type_index>& types);
};
