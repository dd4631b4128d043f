#pragma once
// The game ships no art files: every sprite, model and sound clip is drawn or played as a
// placeholder described in content (an asset of kind "PlaceholderArt"): a colour, a shape and
// a label per sprite or model id, a pitch and a length per clip id. Ids not described get a
// default, with a colour of their own taken from the id, so different things still look apart.
//
// Lookups read every PlaceholderArt asset of the current world's asset database, later loaded
// assets overriding earlier ids. They are cached per id and run per drawn thing per frame; the
// cache is rebuilt when a PlaceholderArt asset is loaded or unloaded, or the world changes.
// A returned look stays valid for the whole run and follows content changes from the next
// lookup on.
//
// Content is checked at load: an unknown shape name, a pitch of 0 or less, negative seconds
// or an id used twice in one list of an asset stop the load with a DataError naming the file
// and the entry.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/data/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

template <class T>
class FieldList;

struct PlaceholderLook {
    Color color = Color::white();
    DrawShape shape = DrawShape::RoundedRect;
    std::string label;       // drawn on the shape; empty draws none
    float scale = 1.0f;      // models: size against the default (bosses draw bigger)
    bool described = false;  // false: the default for an id content does not describe
};

struct PlaceholderTone {
    float pitch = 660.0f;  // Hz
    float seconds = 0.12f;
    bool described = false;
};

// One described sprite or model, as content writes it.
struct PlaceholderLookEntry {
    std::string id;
    Color color = Color::white();
    DrawShape shape = DrawShape::RoundedRect;
    std::string label;
    float scale = 1.0f;

    static void describe(FieldList<PlaceholderLookEntry>& f);
};

struct PlaceholderToneEntry {
    std::string id;
    float pitch = 660.0f;
    float seconds = 0.12f;

    static void describe(FieldList<PlaceholderToneEntry>& f);
};

class PlaceholderArt final : public Asset {
public:
    std::vector<PlaceholderLookEntry> sprites;
    std::vector<PlaceholderLookEntry> models;
    std::vector<PlaceholderToneEntry> clips;

    // The looks of the current world's content.
    static const PlaceholderLook& sprite(std::string_view id);
    static const PlaceholderLook& model(std::string_view id);
    static PlaceholderTone clip(std::string_view id);
    // The default look of an undescribed id: its own colour, a rounded rectangle, no label.
    static PlaceholderLook fallback(std::string_view id);

    // Code that edits a loaded asset's lists calls this so lookups see the change.
    static void changed();

    void onEnable() override { changed(); }
    void onDisable() override { changed(); }

    static void describe(FieldList<PlaceholderArt>& f);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::DrawShape, Rect, RoundedRect, Ellipse, Diamond, Triangle);
