/*
 * Reports layout sizes from plain fields, except the preferred width, which is measured from
 * another rectangle at each call.
 */
#include "home/RectElementLayout.h"

#include "engine/data/Kinds.h"

float RectElementLayout::preferredWidth() const {
    const engine::RectTransform* measured = rect.get();
    // Nothing is cached, so a resized rectangle counts at the next query; without one the answer
    // is -1, the default of the unset size fields.
    return measured ? measured->rect().width : -1.0f;
}

void RectElementLayout::describe(engine::FieldList<RectElementLayout>& f) {
    f.field("rect", &RectElementLayout::rect);
    f.field("minWidth", &RectElementLayout::_minWidth);
    f.field("flexibleWidth", &RectElementLayout::_flexibleWidth);
    f.field("minHeight", &RectElementLayout::_minHeight);
    f.field("preferredHeight", &RectElementLayout::_preferredHeight);
    f.field("flexibleHeight", &RectElementLayout::_flexibleHeight);
    f.field("layoutPriority", &RectElementLayout::_layoutPriority);
}

ENGINE_KIND(RectElementLayout);
