/*
 * Paints every graphic in a list with one colour, either directly or multiplied onto a base colour
 * remembered per graphic.
 */
#include "framework/ui/GroupColorUI.h"

#include <algorithm>

#include "engine/data/Kinds.h"

void GroupColorUI::Color(const engine::Color& value) {
    // Stored so that onEnable can apply the same colour again.
    color = value;
    apply(value);
}

void GroupColorUI::apply(const engine::Color& c) {
    for (const auto& ref : graphics) {
        engine::Graphic* g = ref.get();
        if (!g) continue;
        if (!mul) {
            g->color(c);
            continue;
        }
        auto seen = std::find_if(cacheColor.begin(), cacheColor.end(),
                                 [&](const CacheGraphicColor& e) { return e.key == ref; });
        // The base must be captured before the write below: a base of 0.5 coloured twice with 0.5
        // stays at 0.25 instead of falling to 0.125.
        if (seen == cacheColor.end()) {
            cacheColor.push_back({ref, g->color()});
            seen = cacheColor.end() - 1;
        }
        g->color(seen->color * c);
    }
}

void GroupColorUI::describe(engine::FieldList<GroupColorUI>& f) {
    f.field("graphics", &GroupColorUI::graphics);
    f.field("mul", &GroupColorUI::mul);
    f.field("color", &GroupColorUI::color);
}

ENGINE_KIND(GroupColorUI);
