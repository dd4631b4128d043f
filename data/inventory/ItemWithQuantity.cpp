/*
 * Describes the three fields of a reward line; an unset rank stays -1.
 */
#include "data/inventory/ItemWithQuantity.h"

void ItemWithQuantity::describe(engine::FieldList<ItemWithQuantity>& f) {
    f.field("item", &ItemWithQuantity::item);
    f.field("quantity", &ItemWithQuantity::quantity);
    f.field("rank", &ItemWithQuantity::rank);
}
