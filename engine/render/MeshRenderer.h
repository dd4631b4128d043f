#pragma once
// Shows the mesh of the mesh filter on its object.

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    // The filter's mesh bounds; empty without a filter or mesh.
    Bounds localBounds() const override;
};

}  // namespace engine
