/*
 * Once mesh() has made a private copy, sharedMesh() returns that copy, until setting a shared mesh
 * destroys it.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshFilter::sharedMesh() const { return own_ ? own_.get() : shared_.get(); }

void MeshFilter::sharedMesh(Mesh* value) {
    own_.reset();
    shared_.reset(value);
}

Mesh* MeshFilter::mesh() {
    if (!own_) own_ = shared_ ? Mesh::copyOf(*shared_) : std::make_unique<Mesh>();
    return own_.get();
}

}  // namespace engine
