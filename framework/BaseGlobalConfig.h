#pragma once
// Common base of every global configuration asset (see GlobalConfig.h). No fields and no
// hooks of its own; only subclasses are ever made.

#include <string>

#include "engine/assets/Asset.h"

class BaseGlobalConfig : public engine::Asset {
protected:
    BaseGlobalConfig() = default;
    explicit BaseGlobalConfig(std::string name) : engine::Asset(std::move(name)) {}
};
