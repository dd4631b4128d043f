#pragma once
// Base of the global configuration assets: `class GameDatabase : public
// GlobalConfig<GameDatabase>`. Each configuration type has one static instance, the asset of
// that type whose data finished loading last. Nothing searches for, loads or creates a
// configuration: it exists because something loaded references it (content, the game manager).
//
// The slot is a weak handle: once the asset is unloaded it reads as absent; it is never
// cleared otherwise.

#include "engine/assets/Asset.h"
#include "engine/scene/Object.h"

class BaseGlobalConfig : public engine::Asset {
public:
    using engine::Asset::Asset;
};

template <class T>
class GlobalConfig : public BaseGlobalConfig {
public:
    using BaseGlobalConfig::BaseGlobalConfig;

    // Absent until an asset of T has loaded.
    inline static engine::Ref<T> instance;

    // The slot as it is: no lookup, no loading, no creation.
    static engine::Ref<T> Instance() { return instance; }

    // The after-load step: the asset loaded last is the instance. Assets made by code get no
    // after-load step from the asset database; whoever makes one calls this.
    void onAfterLoad() override { instance = static_cast<T*>(this); }

protected:
    virtual void OnConfigAutoCreated() {}
};
