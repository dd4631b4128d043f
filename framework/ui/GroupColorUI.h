#pragma once
// One colour on a group of interface graphics. With `mul` each graphic gets the colour
// multiplied (channel by channel, alpha included) onto the colour it had when this
// component first coloured it, so repeated sets never compound and white restores it.
// The colour is applied again each time the component is enabled. Absent graphics are
// skipped.

#include <vector>

#include "engine/data/Fields.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

struct CacheGraphicColor {
    engine::Ref<engine::Graphic> key;
    engine::Color color;  // the graphic's colour when first seen
};

class GroupColorUI : public engine::Component {
public:
    std::vector<engine::Ref<engine::Graphic>> graphics;
    bool mul = false;
    engine::Color color = engine::Color::white();
    std::vector<CacheGraphicColor> cacheColor;

    engine::Color Color() const { return color; }
    void Color(const engine::Color& value);

    void onEnable() override { apply(color); }

    static void describe(engine::FieldList<GroupColorUI>& f);

private:
    void apply(const engine::Color& c);
};
