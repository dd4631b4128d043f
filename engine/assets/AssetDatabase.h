#pragma once
// The assets of the running game: content loaded from JSON files (see content/README.md) and
// assets made by code. The database owns them; they live until the world ends.
//
// Loading a folder (or one file, or a text):
//   1. every *.json file under the folder, in byte order of their relative paths; in a file,
//      its assets in written order: this is the load order
//   2. each asset is made from its "$type" (a registered asset kind) and its fields read once
//      to learn its id (references may still point ahead)
//   3. ids are registered: a duplicate id, in the load or against an earlier one, stops it
//   4. the fields are read again with every reference resolved
//   5. onAfterLoad of every new asset, in load order ("the last loaded is the instance":
//      a type that records itself in onAfterLoad ends with the asset loaded last), then
//      onEnable of every new asset, in load order
// Bad content (JSON that does not parse, an unknown kind, a dangling reference, a duplicate
// id, a value of the wrong type) throws DataError naming the file and the field, and nothing
// of that load stays. A hook that throws is logged and the load goes on.
// At the end (the world's teardown) every asset gets onDisable, the last loaded first.
//
// Lookups: by id (the key references use), by name (the file-level name), or by label
// ("$labels" in content).

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetReference.h"
#include "engine/data/CodecContext.h"
#include "engine/scene/World.h"

namespace engine {

class AssetDatabase final : public WorldSystem, public AssetIndex {
public:
    AssetDatabase();
    ~AssetDatabase() override;

    // The database of the current world.
    static AssetDatabase& current();

    void loadFolder(const std::filesystem::path& folder);
    void loadFile(const std::filesystem::path& file);
    // One file's text; `file` names it in messages.
    void loadText(std::string_view text, std::string file);

    // An asset made by code: registered under its id, then onEnable (no onAfterLoad: no
    // configured data was applied). A duplicate id throws ArgumentError.
    template <class T>
    T& add(std::unique_ptr<T> asset) {
        T& ref = *asset;
        adopt(std::move(asset));
        return ref;
    }
    template <class T, class... Args>
    T& create(std::string name, Args&&... args) {
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        asset->name(std::move(name));
        return add(std::move(asset));
    }

    Asset* findById(std::string_view id) const;
    Asset* findByName(std::string_view name) const;
    // By id, else by name: the key on-demand references hold.
    Asset* find(std::string_view key) const;
    template <class T>
    T* find(std::string_view key) const {
        return dynamic_cast<T*>(find(key));
    }
    // Every asset of type T, in load order.
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (const auto& a : assets_)
            if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
        return out;
    }
    std::vector<Asset*> withLabel(std::string_view label) const;
    size_t count() const { return assets_.size(); }
    // The file an asset came from ("" for assets made by code).
    std::string fileOf(const Asset& asset) const;

    // On-demand loads: done at the start of the next frame, or at once when waited for.
    AssetLoadHandle loadAsync(std::string key);
    AssetLoadHandle loadLabelAsync(std::string label);
    void complete(AssetLoadHandle& handle);

    Object* findAsset(std::string_view id) const override { return findById(id); }
    void onPhase(FramePhase phase) override;

private:
    struct Source {
        std::string file;
        std::string text;
    };
    void load(std::vector<Source> sources);
    void adopt(std::unique_ptr<Asset> asset);

    std::vector<std::unique_ptr<Asset>> assets_;  // load order
    std::map<std::string, Asset*, std::less<>> byId_;
    std::map<const Asset*, std::string> files_;
    std::map<const Asset*, std::vector<std::string>> labels_;
    // Ids of a load in progress, visible to its own references.
    const std::map<std::string, Asset*, std::less<>>* pending_ = nullptr;
    std::vector<AssetLoadHandle> waiting_;
};

}  // namespace engine
