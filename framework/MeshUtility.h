#pragma once

#include <memory>

#include "engine/render/Mesh.h"

class MeshUtility {
public:
    // A flat fan in the x-y plane: the apex at the origin (vertex 0) and 101 arc points
    // (vertices 1..101) at (cos θ, sin θ, 0) × radius for θ from 0 to `angle` degrees in 100
    // equal steps; 100 triangles (0, i − 1, i) for i = 2..101; every normal the forward axis
    // and every colour white.
    static std::unique_ptr<engine::Mesh> GenerateArchMesh(float radius, float angle);
};
