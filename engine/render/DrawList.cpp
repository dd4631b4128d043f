/*
 * Builds a frame by appending commands in call order, while texts and rich-text runs go to two
 * side lists that the commands refer to by index. Indices stay right while those lists grow, where
 * pointers would not. All three lists must be cleared together, since an index means nothing
 * without its list.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

void DrawList::clear() {
    commands_.clear();
    strings_.clear();
    runs_.clear();
}

void DrawList::shape(const DrawQuad& quad, DrawShape shape, const Color& color, float outline) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawCommand::Kind::Shape;
    c.shape = shape;
    c.quad = quad;
    c.color = color;
    c.outline = outline;
}

void DrawList::rect(const Rect& rect, const Color& color, float outline) {
    shape(quadOf(rect), DrawShape::Rect, color, outline);
}

void DrawList::filled(const DrawQuad& quad, DrawShape shape, const Color& color, DrawFill fill, float amount,
                      bool fromOtherEnd) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawCommand::Kind::Shape;
    c.shape = shape;
    c.quad = quad;
    c.color = color;
    c.fill = fill;
    // An amount outside the range is pulled in: 1.3 becomes 1 and -0.2 becomes 0.
    c.fillAmount = std::clamp(amount, 0.0f, 1.0f);
    c.fillOrigin = fromOtherEnd;
}

void DrawList::text(const DrawQuad& quad, std::string plain, const std::vector<RichTextRun>& runs, float fontSize,
                    const Color& color, TextHAlign h, TextVAlign v) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawCommand::Kind::Text;
    c.quad = quad;
    c.color = color;
    c.fontSize = fontSize;
    c.hAlign = h;
    c.vAlign = v;
    c.text = static_cast<uint32_t>(strings_.size());
    strings_.push_back(std::move(plain));
    // The start must be taken before the runs are appended. With 5 runs held and 2 given, the
    // command gets runs 5 and runCount 2, which covers entries 5 and 6.
    c.runs = static_cast<uint32_t>(runs_.size());
    c.runCount = static_cast<uint32_t>(runs.size());
    runs_.insert(runs_.end(), runs.begin(), runs.end());
}

void DrawList::label(const DrawQuad& quad, std::string plain, float fontSize, const Color& color) {
    RichTextRun run;
    // Copied, because the string itself is moved into the text list by the call below.
    run.text = plain;
    text(quad, std::move(plain), {run}, fontSize, color, TextHAlign::Center, TextVAlign::Middle);
    // text() has just appended this command, so it is the last one. The flag is what makes texts()
    // and hasText() pass over it.
    commands_.back().label = true;
}

void DrawList::pushClip(const Rect& rect) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = DrawCommand::Kind::PushClip;
    c.clip = rect;
}

void DrawList::popClip() { commands_.emplace_back().kind = DrawCommand::Kind::PopClip; }

std::vector<std::string> DrawList::texts() const {
    std::vector<std::string> out;
    for (const DrawCommand& c : commands_)
        if (c.kind == DrawCommand::Kind::Text && !c.label) out.push_back(strings_[c.text]);
    return out;
}

bool DrawList::hasText(std::string_view plain) const {
    return std::any_of(commands_.begin(), commands_.end(), [&](const DrawCommand& c) {
        return c.kind == DrawCommand::Kind::Text && !c.label && strings_[c.text] == plain;
    });
}

DrawQuad DrawList::quadOf(const Rect& r) {
    return {Vector2(r.xMin(), r.yMin()), Vector2(r.xMin(), r.yMax()), Vector2(r.xMax(), r.yMax()),
            Vector2(r.xMax(), r.yMin())};
}

Rect DrawList::boundsOf(const DrawQuad& q) {
    // Starting from a corner instead of zero keeps the origin out of the bounds of a quad that
    // lies away from it.
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const Vector2& p : q) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::minMaxRect(x0, y0, x1, y1);
}

}  // namespace engine
