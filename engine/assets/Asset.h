#pragma once
// Base of configuration and data assets: shared objects loaded with the game (or made by
// code), never copied at run time. An asset has a name (the file-level name) and an id (the
// lookup key references use); the id is the name unless content gives "$id" or the type
// overrides id() (data assets return their own `ID` field).
//
// Hooks, called by the asset database (see AssetDatabase.h for the order):
//   onAfterLoad  configured data was applied (content load); not run for assets made by code
//   onEnable     the asset is loaded and in use
//   onDisable    the asset is being unloaded

#include <string>

#include "engine/scene/Object.h"

namespace engine {

class Asset : public Object {
public:
    Asset() = default;
    explicit Asset(std::string name) : Object(std::move(name)) {}

    virtual std::string id() const { return id_.empty() ? name() : id_; }
    void setId(std::string value) { id_ = std::move(value); }

    virtual void onAfterLoad() {}
    virtual void onEnable() {}
    virtual void onDisable() {}

private:
    std::string id_;
};

}  // namespace engine
