/*
 * Exposes the price line's text and icon as named fields.
 */
#include "heroes/PriceUI.h"

#include "engine/data/Kinds.h"

void PriceUI::describe(engine::FieldList<PriceUI>& f) {
    f.field("txtPrice", &PriceUI::txtPrice);
    f.field("iconPrice", &PriceUI::iconPrice);
}

ENGINE_KIND(PriceUI);
