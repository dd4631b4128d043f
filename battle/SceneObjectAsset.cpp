/*
 * Hands a template to a callback, either straight from the direct reference or after an
 * asynchronous load.
 */
#include "battle/SceneObjectAsset.h"

#include "framework/AssetRefExtension.h"

namespace Trovek {

void SceneObjectAsset::LoadAsset(std::function<void(engine::ObjectTemplate*)> callback) {
    // Calling an empty std::function would throw, so a missing callback ends here and no load is
    // started.
    if (!callback) return;
    if (engine::ObjectTemplate* direct = value.get()) {
        callback(direct);
        return;
    }
    if (valueAsset.key().empty()) return;
    AssetRefExtension::LoadAsyncAssets<engine::ObjectTemplate>(valueAsset, std::move(callback));
}

void SceneObjectAsset::describe(engine::FieldList<SceneObjectAsset>& f) {
    f.field("value", &SceneObjectAsset::value);
    f.field("valueAsset", &SceneObjectAsset::valueAsset);
}

}  // namespace Trovek
