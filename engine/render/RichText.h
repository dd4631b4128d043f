#pragma once
// The rich-text tags texts use, parsed for layout and drawing: <color=...>…</color> (a
// colour name, quoted or not, or "#RRGGBB[AA]"), <size=N> or <size=N%>…</size>,
// <sprite name="x"> (also <sprite=x>), <b>, <i> and line breaks ("\n"). A text is stored as
// given; an unknown or broken tag stays literal text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct RichTextRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;                 // Text runs
    std::string sprite;               // Sprite runs: the sprite's name
    std::optional<Color> color;       // innermost open <color>, if any
    float sizeScale = 1.0f;           // from <size=N%>
    std::optional<float> size;        // from <size=N>, in points
    bool bold = false;
    bool italic = false;

    bool operator==(const RichTextRun&) const = default;
};

class RichText {
public:
    static std::vector<RichTextRun> parse(std::string_view text);
    // The characters a reader sees: tags removed, sprites left out, line breaks kept.
    static std::string plainText(std::string_view text);
    // A colour name ("red", "white", ...) or an HTML colour; nullopt when unknown.
    static std::optional<Color> parseColor(std::string_view value);
};

}  // namespace engine
