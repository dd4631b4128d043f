#pragma once
// Loading the asset behind an on-demand reference, at once or with a callback.
//
// LoadAssets: the reference's own load when it has one (its result when done, else waiting
// for it), otherwise a new load through the reference, waited for. Blocks the main thread
// until the asset is ready (the store is in memory, so this is short). Nothing is cached or
// released here: the reference's load keeps the asset.
//
// LoadAsyncAssets: the callback runs at once when the reference's load is already done,
// otherwise when it (or a new load started here) completes; an empty callback does nothing.
//
// Results are checked, never cast blindly: an asset of another type than T gives null, with
// an error line naming the reference and both types. A key that names nothing gives null.

#include <functional>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetReference.h"
#include "framework/TypeName.h"

class AssetRefExtension {
public:
    template <class T>
    static T* LoadAssets(engine::AssetReference& reference) {
        return checked<T>(reference, load(reference));
    }

    template <class T>
    static void LoadAsyncAssets(engine::AssetReference& reference, std::function<void(T*)> callback) {
        if (!callback) {
            // Nothing to tell, but a load that was not started still starts, as it would otherwise.
            if (!reference.handle().isValid()) reference.loadAsync();
            return;
        }
        std::string key = reference.key();
        loadThen(reference, [key = std::move(key), callback = std::move(callback)](engine::Asset* asset) {
            callback(checked<T>(key, asset));
        });
    }

    // The untyped steps the typed forms share.
    static engine::Asset* load(engine::AssetReference& reference);
    static void loadThen(engine::AssetReference& reference, std::function<void(engine::Asset*)> done);

private:
    template <class T>
    static T* checked(const engine::AssetReference& reference, engine::Asset* asset) {
        return checked<T>(reference.key(), asset);
    }
    template <class T>
    static T* checked(const std::string& key, engine::Asset* asset) {
        if (!asset) return nullptr;
        if (T* typed = dynamic_cast<T*>(asset)) return typed;
        reportWrongType(key, typeName(typeid(*asset)), typeName<T>());
        return nullptr;
    }
    static void reportWrongType(const std::string& key, const std::string& found, const std::string& wanted);
};
