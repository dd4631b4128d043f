#pragma once
// What one frame shows, as a flat list of draw commands in the game's screen pixels
// (Screen::width() x Screen::height(), origin bottom-left, y up: the coordinates of the UI
// model and of pointer events). The UI and scene drawers fill it, a window's rasteriser
// draws it in order (later commands on top), and tests read it without any window.
//
// Shapes are quads given by their four corners, so rotated and scaled objects keep their
// look; an ellipse, diamond or triangle is drawn inside its quad. Texts carry their parsed
// rich-text runs: the rasteriser, which has the font, lays them out in their quad.
// Clips nest: a push intersects with the clip above it, a pop restores it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/RichText.h"

namespace engine {

enum class DrawShape : uint8_t { Rect, RoundedRect, Ellipse, Diamond, Triangle };
enum class TextHAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };
// How much of a shape shows (a filled image, a health bar): the part kept from `fillOrigin`.
enum class DrawFill : uint8_t { Full, Horizontal, Vertical, Radial };

// Corners in order: bottom-left, top-left, top-right, bottom-right (RectTransform's order).
using DrawQuad = std::array<Vector2, 4>;

struct DrawCommand {
    enum class Kind : uint8_t { Shape, Text, PushClip, PopClip };
    Kind kind = Kind::Shape;
    DrawShape shape = DrawShape::Rect;
    DrawFill fill = DrawFill::Full;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    bool fillOrigin = false;   // false: from left / bottom / clockwise from top; true: the other way
    bool label = false;        // texts: a placeholder's label (art, not text the game shows)
    DrawQuad quad{};
    Color color = Color::white();   // multiplied into the runs' own colours for texts
    float outline = 0.0f;     // > 0: only an outline this many pixels wide
    float fillAmount = 1.0f;  // 0..1 with a fill other than Full
    float fontSize = 0.0f;    // texts: pixels
    uint32_t text = 0;        // texts: index into DrawList::strings()
    uint32_t runs = 0;        // texts: first run in DrawList::runs()
    uint32_t runCount = 0;
    Rect clip{};              // PushClip: the clip rectangle
};

class DrawList {
public:
    void clear();

    void shape(const DrawQuad& quad, DrawShape shape, const Color& color, float outline = 0.0f);
    void rect(const Rect& rect, const Color& color, float outline = 0.0f);
    // A partly shown shape: `amount` of it from its origin.
    void filled(const DrawQuad& quad, DrawShape shape, const Color& color, DrawFill fill, float amount,
                bool fromOtherEnd = false);
    // A text laid out in `quad`; `plain` is what the player reads (the frame's text list).
    void text(const DrawQuad& quad, std::string plain, const std::vector<RichTextRun>& runs, float fontSize,
              const Color& color, TextHAlign h = TextHAlign::Left, TextVAlign v = TextVAlign::Top);
    // A placeholder's label in its quad, centred: drawn like a text, left out of texts().
    void label(const DrawQuad& quad, std::string plain, float fontSize, const Color& color);
    void pushClip(const Rect& rect);
    void popClip();

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<std::string>& strings() const { return strings_; }
    const std::vector<RichTextRun>& runs() const { return runs_; }
    // The plain texts drawn this frame, in drawing order (placeholder labels left out).
    std::vector<std::string> texts() const;
    // True when a text equal to `plain` is drawn this frame.
    bool hasText(std::string_view plain) const;

    static DrawQuad quadOf(const Rect& rect);
    // The axis-aligned bounds of a quad.
    static Rect boundsOf(const DrawQuad& quad);

private:
    std::vector<DrawCommand> commands_;
    std::vector<std::string> strings_;
    std::vector<RichTextRun> runs_;
};

}  // namespace engine
