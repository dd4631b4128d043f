/*
 * Asks the filter on each call, so a mesh swapped there counts at once.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::localBounds() const {
    auto* filter = getComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
    return mesh ? mesh->bounds() : Bounds();
}

}  // namespace engine
