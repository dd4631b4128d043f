#pragma once
// Holds the mesh a mesh renderer on the same object shows: a shared asset, or the filter's
// own copy once mesh() was asked for.

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class FieldList;

class MeshFilter : public Component {
public:
    Mesh* sharedMesh() const;
    void sharedMesh(Mesh* value);
    // The filter's own copy of the shared mesh (an empty mesh when none is set); made once.
    Mesh* mesh();

    static void describe(FieldList<MeshFilter>& f);

private:
    Ref<Mesh> shared_;
    std::unique_ptr<Mesh> own_;
};

}  // namespace engine
