#pragma once
// A template held directly or loaded on demand: `value` when set, else the asset behind
// `valueAsset`.

#include <functional>

#include "engine/assets/AssetReference.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Fields.h"

namespace Trovek {

class SceneObjectAsset {
public:
    engine::Ref<engine::ObjectTemplate> value;
    engine::AssetReference valueAsset;

    // Calls back with `value` at once when it is set; otherwise when `valueAsset` has loaded
    // (at once when it already has). A reference that names nothing, or no template, calls
    // back with null; with neither set nothing is called.
    void LoadAsset(std::function<void(engine::ObjectTemplate*)> callback);

    bool IsSet() const { return value || !valueAsset.key().empty(); }

    static void describe(engine::FieldList<SceneObjectAsset>& f);
};

}  // namespace Trovek
