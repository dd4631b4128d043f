/*
 * Lists the attachment point's id and drawn radius as fields for the engine.
 */
#include "combat/nodes/NodeObject.h"

#include "engine/data/Kinds.h"

void NodeObject::describe(engine::FieldList<NodeObject>& f) {
    f.field("nodeID", &NodeObject::nodeID);
    f.field("sizeGizmos", &NodeObject::sizeGizmos);
}

ENGINE_KIND(NodeObject);
