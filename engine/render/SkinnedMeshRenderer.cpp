/*
 * Assigning a mesh overwrites authoredBounds; assigning null leaves the earlier bounds in place.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

void SkinnedMeshRenderer::sharedMesh(Mesh* value) {
    mesh_.reset(value);
    if (value) authoredBounds = value->bounds();
}

}  // namespace engine
