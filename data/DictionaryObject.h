#pragma once
// State-keyed entries of a data asset: one display name, description, icon or model per
// named state ("Default", "UI", "BlackWhite", "BackgroundUI", "Target", "Ability").
//
// An engine-object entry holds either the object itself or an on-demand reference to it;
// while the game runs, an entry without its object loads the referenced one synchronously
// (the result is not stored back into `value`).

#include <string>

#include "data/DataLog.h"
#include "data/LocalizeString.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"

template <class T>
class DictionaryObject {
public:
    std::string state;
    T value{};

    DictionaryObject() = default;
    explicit DictionaryObject(std::string state_, T value_ = T{}) : state(std::move(state_)), value(std::move(value_)) {}
    DictionaryObject(const DictionaryObject&) = default;
    DictionaryObject& operator=(const DictionaryObject&) = default;
    virtual ~DictionaryObject() = default;

    virtual T Value() const { return value; }
    virtual void Value(const T& v) { value = v; }

    static void describe(engine::FieldList<DictionaryObject>& f) {
        f.field("state", &DictionaryObject::state);
        f.field("value", &DictionaryObject::value);
    }
};

template <class T>
class DictionaryEngineObject : public DictionaryObject<engine::Ref<T>> {
public:
    using DictionaryObject<engine::Ref<T>>::DictionaryObject;
    using DictionaryObject<engine::Ref<T>>::Value;

    // Loading through it keeps the handle of the load it started.
    mutable engine::AssetReference assetRef;

    engine::Ref<T> Value() const override {
        if (this->value) return this->value;
        if (!engine::World::current().isPlaying() || !assetRef.runtimeKeyIsValid()) return {};
        engine::Asset* loaded = loadNow(assetRef);
        T* typed = dynamic_cast<T*>(loaded);
        if (loaded && !typed)
            DataLog::warnOnce("the asset \"" + assetRef.key() + "\" of an entry \"" + this->state + "\" is not a " +
                              engine::typeName(typeid(T)));
        return engine::Ref<T>(typed);
    }

    static void describe(engine::FieldList<DictionaryEngineObject>& f) {
        f.template base<DictionaryObject<engine::Ref<T>>>();
        f.field("assetRef", &DictionaryEngineObject::assetRef);
    }

private:
    // The reference's own load when it has one (waiting for it when unfinished), else a new one.
    static engine::Asset* loadNow(engine::AssetReference& reference) {
        engine::AssetLoadHandle handle = reference.handle();
        if (!handle.isValid()) handle = reference.loadAsync();
        return handle.isDone() ? handle.result() : handle.waitForCompletion();
    }
};

using DictionarySprite = DictionaryEngineObject<engine::Sprite>;
using DictionarySceneObject = DictionaryEngineObject<engine::ObjectTemplate>;
using DictionaryLocalizeString = DictionaryObject<RPG::Scripts::Core::LocalizeString>;
