#pragma once
// The item database's way into on-demand references: the same checked synchronous load as
// AssetRefExtension::LoadAssets.

#include "framework/AssetRefExtension.h"

class AssetRefSupport {
public:
    template <class T>
    static T* LoadAssets(engine::AssetReference& reference) {
        return AssetRefExtension::LoadAssets<T>(reference);
    }
};
