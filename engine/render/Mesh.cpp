/*
 * Copies, measures and empties mesh data; the bounds are a stored value that does not follow edits
 * to the vertices until recalculateBounds runs.
 */
#include "engine/render/Mesh.h"

namespace engine {

std::unique_ptr<Mesh> Mesh::copyOf(const Mesh& source) {
    auto m = std::make_unique<Mesh>(source.name() + " Instance");
    m->vertices = source.vertices;
    m->normals = source.normals;
    m->colors = source.colors;
    m->uv = source.uv;
    m->triangles = source.triangles;
    // Copied, not worked out again, so bounds that were set by hand carry over.
    m->bounds_ = source.bounds_;
    return m;
}

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::min(lo, v);
        hi = Vector3::max(hi, v);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::clear() {
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
    bounds_ = Bounds();
}

}  // namespace engine
