#pragma once
// Base of the renderers: an enabled flag (the component's), bounds, shared materials, the
// renderer's own material copies and a material property block. Render data only; a front
// end draws it. The kind of renderer is its C++ type (dynamic_cast).

#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class FieldList;

// Configured: sortingOrder, sortingLayerId, sharedMaterials (kind "Renderer" and its
// derived kinds); own copies and the property block are made at run time.
class Renderer : public Component {
public:
    int sortingOrder = 0;
    int sortingLayerId = 0;

    // World-space box around the renderer's local bounds.
    Bounds bounds() const;
    virtual Bounds localBounds() const { return {}; }

    // Shared materials: assets, not owned. Setting them drops the renderer's copies.
    std::vector<Material*> sharedMaterials() const;
    void sharedMaterials(const std::vector<Material*>& value);
    Material* sharedMaterial() const;
    void sharedMaterial(Material* value) { sharedMaterials(value ? std::vector<Material*>{value} : std::vector<Material*>{}); }

    // The renderer's own copies, made from the shared materials on first use and kept
    // (later calls return the same copies).
    std::vector<Material*> materials();
    Material* material();  // the first own copy; null without materials
    bool hasOwnMaterials() const { return !own_.empty(); }

    // Copies the renderer's block into `out` (an empty block when it has none).
    void getPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void setPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    bool hasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // Lists the renderer with the world's SceneRenderers while enabled; an override calls these.
    void onEnable() override;
    void onDisable() override;

    static void describe(FieldList<Renderer>& f);

private:
    friend class SceneRenderers;
    int sceneSlot_ = -1;
    std::vector<Ref<Material>> shared_;
    std::vector<std::unique_ptr<Material>> own_;
    MaterialPropertyBlock block_;
};

}  // namespace engine
