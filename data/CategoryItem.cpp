/*
 * Describes the authoring path after the base item's fields.
 */
#include "data/CategoryItem.h"

void CategoryItem::describe(engine::FieldList<CategoryItem>& f) {
    f.base<BaseAbstractItem>();
    f.field("customPathItem", &CategoryItem::customPathItem);
}

ENGINE_KIND(CategoryItem);
