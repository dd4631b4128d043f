/*
 * Registers the marker component and exposes its renderer and animator references to content.
 */
#include "framework/ui/CullingObject.h"

#include "engine/data/Kinds.h"

void CullingObject::describe(engine::FieldList<CullingObject>& f) {
    f.field("_renderer", &CullingObject::_renderer);
    f.field("animator", &CullingObject::animator);
}

ENGINE_KIND(CullingObject);
