#include "home/ShopConfigElement.h"

void ShopConfigElement::describe(engine::FieldList<ShopConfigElement>& f) {
    f.field("reward", &ShopConfigElement::reward);
    f.field("item", &ShopConfigElement::item);
    f.field("priceFrom", &ShopConfigElement::priceFrom);
    f.field("priceTo", &ShopConfigElement::priceTo);
}
