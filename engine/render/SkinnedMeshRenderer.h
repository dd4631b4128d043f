#pragma once
// A mesh deformed by bones. Headless it keeps the mesh, the bones and the local bounds the
// model was authored with.

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

template <class T>
class FieldList;

class SkinnedMeshRenderer : public Renderer {
public:
    Mesh* sharedMesh() const { return mesh_.get(); }
    // Also takes the mesh's bounds as the local bounds.
    void sharedMesh(Mesh* value);

    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;
    Bounds authoredBounds;

    Bounds localBounds() const override { return authoredBounds; }

    static void describe(FieldList<SkinnedMeshRenderer>& f);

private:
    Ref<Mesh> mesh_;
};

}  // namespace engine
