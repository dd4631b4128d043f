#pragma once
// Base of a configuration asset with one instance per type: `class GameConfig : public
// GlobalConfig<GameConfig>`. The instance is the asset of that type whose content loaded
// last; before any load it is absent. Nothing here searches for, loads or creates a
// configuration: it exists because content that was loaded holds it.
//
// Only content loads count: an asset made by code gets no after-load step, so it is not the
// instance (a test or tool that builds one by hand calls onAfterLoad itself). The slot is a
// weak handle and is never cleared; it reads absent once the asset is gone with its world.
//
// The engine has no before-save callback for assets, so there is no empty one to seal here.

#include <string>

#include "framework/BaseGlobalConfig.h"

template <class T>
class GlobalConfig : public BaseGlobalConfig {
public:
    inline static engine::Ref<T> instance;

    // The slot as it is: no lookup, no loading, no creation.
    static engine::Ref<T> Instance() { return instance; }

    // The after-load step: this asset becomes the instance. The asset database runs it in
    // load order, so the last one loaded wins.
    void onAfterLoad() override { instance = static_cast<T*>(this); }

protected:
    GlobalConfig() = default;
    explicit GlobalConfig(std::string name) : BaseGlobalConfig(std::move(name)) {}

    // For configurations made automatically; nothing calls it yet.
    virtual void OnConfigAutoCreated() {}
};
