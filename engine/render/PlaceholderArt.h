#pragma once
// The game ships no art files: every sprite, model and sound clip is drawn or played as a
// placeholder described in content (an asset of kind "PlaceholderArt"): a colour, a shape and
// a label per sprite or model id, a pitch and a length per clip id. Ids not described get a
// default, with a colour of their own taken from the id, so different things still look apart.

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

struct PlaceholderLook {
    Color color = Color::white();
    DrawShape shape = DrawShape::RoundedRect;
    std::string label;      // drawn on the shape; empty draws none
    bool described = false; // false: the default for an id content does not describe
};

struct PlaceholderTone {
    float pitch = 660.0f;   // Hz
    float seconds = 0.12f;
    bool described = false;
};

class PlaceholderArt {
public:
    // The looks of the current world's content (every PlaceholderArt asset loaded, later
    // assets overriding earlier ids).
    static const PlaceholderLook& sprite(std::string_view id);
    static const PlaceholderLook& model(std::string_view id);
    static PlaceholderTone clip(std::string_view id);
    // The default look of an undescribed id: its own colour, a rounded rectangle, no label.
    static PlaceholderLook fallback(std::string_view id);
};

}  // namespace engine
