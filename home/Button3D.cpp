/*
 * Exposes clickEvent as a data field and registers the component kind.
 */
#include "home/Button3D.h"

#include "engine/data/Kinds.h"

void Button3D::describe(engine::FieldList<Button3D>& f) { f.field("clickEvent", &Button3D::clickEvent); }

ENGINE_KIND(Button3D);
