#pragma once
// Base of a manager that lives as long as its scene: `class HomeScene : public
// Singleton<HomeScene>`. The component created last is the instance; nothing survives a
// scene load and nothing is ever created on demand.
//
// The slot is a weak handle: when the instance's scene unloads it reads as absent and the
// next Instance() looks the type up again among the loaded scenes.

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "framework/TypeName.h"

template <class T>
class Singleton : public engine::Component {
public:
    // Absent at process start; never cleared when its component dies (it then reads absent).
    inline static engine::Ref<T> _instance;

    // The slot, after a lookup of an active T in the loaded scenes when the slot is absent
    // (the lookup result may itself be absent). Never creates a component. The lookup is
    // slow and repeats on every call while no T is loaded.
    static engine::Ref<T> Instance() {
        if (!_instance) _instance = engine::World::current().findObjectOfType<T>();
        return _instance;
    }

    // The slot as it is, without a lookup.
    static engine::Ref<T> InstanceRaw() { return _instance; }

protected:
    // The creation step: outside play nothing happens; otherwise this component becomes the
    // instance. An overriding subclass calls this first.
    void onCreate() override {
        if (!engine::World::current().isPlaying()) return;
        T* self = static_cast<T*>(this);
        // Two live managers would both answer bus events; that is allowed but worth a trace.
        if (T* previous = _instance.get(); previous && previous != self)
            engine::Log::warning("Singleton " + typeName<T>() + ": another live instance exists (object '" +
                                 previous->sceneObject().name() + "'); '" + sceneObject().name() +
                                 "' takes over");
        _instance = self;
    }
};
