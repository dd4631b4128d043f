#pragma once
// A named attachment point on a model: weapon abilities hang under the node whose id matches.
#include <string>

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

class NodeObject : public engine::Component {
public:
    std::string nodeID;
    // Radius of the sphere drawn for it while authoring.
    float sizeGizmos = 0.1f;

    static void describe(engine::FieldList<NodeObject>& f);
};
