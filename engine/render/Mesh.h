#pragma once
// Mesh data: vertices with optional normals, colours and texture coordinates, and triangles
// as index triples. An asset (kind "Mesh"; its bounds are worked out when it loads); a mesh
// filter can hold a shared mesh or its own copy.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
class FieldList;

class Mesh final : public Asset {
public:
    explicit Mesh(std::string name = "Mesh") : Asset(std::move(name)) {}
    static std::unique_ptr<Mesh> copyOf(const Mesh& source);

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<int> triangles;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    // Bounds of the vertices as last recalculated (zero-sized at the origin when empty).
    const Bounds& bounds() const { return bounds_; }
    void bounds(const Bounds& value) { bounds_ = value; }
    void recalculateBounds();
    void clear();

    void onAfterLoad() override { recalculateBounds(); }
    static void describe(FieldList<Mesh>& f);

private:
    Bounds bounds_;
};

}  // namespace engine
