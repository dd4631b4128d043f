#pragma once
// One price line of the hero screens: "have/need" and the item's icon.

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PriceUI : public engine::Component {
public:
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Image> iconPrice;

    void Show(bool shown) { sceneObject().setActive(shown); }

    static void describe(engine::FieldList<PriceUI>& f);
};
