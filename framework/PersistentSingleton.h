#pragma once
// Base of a manager that lives for the whole run: `class TimeKeeper : public
// PersistentSingleton<TimeKeeper>`. The first instance survives scene loads; a later copy
// destroys its own scene object (logged); asking for one when none exists creates it.
//
// A subclass that overrides onCreate calls claimInstance() and stops its own start-up when
// it returns false: that component is a duplicate whose object is going away, and running
// the rest of its start-up (loading the save, attaching listeners) would disturb the live
// instance.

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/TypeName.h"

template <class T>
class PersistentSingleton : public engine::Component {
public:
    inline static engine::Ref<T> _instance;

    // True once this component's creation step has made it the instance. Nothing reads it.
    bool _enabled = false;

    // Never absent after it returns: when the slot is absent, looks up a T in the loaded
    // scenes and, when there is none, creates an unnamed object holding a new T (whose
    // creation step makes it the instance and marks it to survive loads). The lookup sees
    // inactive objects too: a scene being built activates its roots one after the other, and
    // an earlier root asking first must find the configured manager of a later one.
    static engine::Ref<T> Instance() {
        if (!_instance) {
            engine::World& world = engine::World::current();
            _instance = world.findObjectOfType<T>(true);
            if (!_instance) _instance = &engine::SceneObject::create().addComponent<T>();
        }
        return _instance;
    }

    // The slot as it is, without a lookup.
    static engine::Ref<T> InstanceRaw() { return _instance; }

protected:
    void onCreate() override { claimInstance(); }

    // The creation step. Returns false only when another component already is the
    // instance: this component's scene object is then destroyed at the end of the frame and
    // the caller must not go on with its start-up. Outside play nothing happens (true).
    //
    // A component that a lookup made the instance before its creation step ran is kept
    // like any first instance: it is marked to survive loads too, so the next load does not
    // lose it (and, for the time registry, its configured groups).
    bool claimInstance() {
        engine::World& world = engine::World::current();
        if (!world.isPlaying()) return true;
        T* self = static_cast<T*>(this);
        if (_instance && _instance.get() != self) {
            engine::Log::warning(std::string("PersistentSingleton: a second ") + shortTypeName(typeid(T)) + " on \"" +
                                 sceneObject().name() + "\" removes its object; \"" +
                                 _instance->sceneObject().name() + "\" stays the instance");
            engine::Object::destroy(&sceneObject());
            return false;
        }
        _instance = self;
        world.markSurvive(sceneObject());
        _enabled = true;
        return true;
    }
};
