/*
 * Passes the object's own RectTransform to the layout rebuilder on each switch; without one, mark
 * does nothing.
 */
#include "framework/ui/UILayoutRebuild.h"

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

void UILayoutRebuild::mark() {
    if (engine::RectTransform* rect = getComponent<engine::RectTransform>()) engine::LayoutRebuilder::markLayoutForRebuild(*rect);
}

ENGINE_KIND(UILayoutRebuild);
