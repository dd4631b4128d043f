/*
 * Splits a label's string into runs and estimates its size from them. runs() gives text, sprites
 * and line breaks, from the tag parser or by cutting at newlines; line count and width are both
 * summed from that list, so they agree on where lines end.
 */
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {
namespace {

// Code points, not bytes, so accented texts measure like plain ones.
int glyphs(const std::string& s) {
    int n = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped: "é" is two bytes but counts
    // once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

void Text::text(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    setLayoutDirty();
}

std::vector<RichTextRun> Text::runs() const {
    if (richText) return RichText::parse(text_);
    std::vector<RichTextRun> out;
    size_t start = 0;
    while (true) {
        const size_t nl = text_.find('\n', start);
        RichTextRun r;
        r.text = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Empty pieces are left out but their breaks are kept: "a\n\nb" gives a, break, break, b.
        if (!r.text.empty()) out.push_back(r);
        if (nl == std::string::npos) break;
        RichTextRun br;
        br.kind = RichTextRun::Kind::LineBreak;
        out.push_back(br);
        start = nl + 1;
    }
    return out;
}

std::string Text::plainText() const {
    if (!richText) return text_;
    return RichText::plainText(text_);
}

int Text::lineCount() const {
    int lines = 1;
    for (const auto& r : runs()) lines += r.kind == RichTextRun::Kind::LineBreak;
    return lines;
}

float Text::preferredWidth() const {
    float widest = 0.0f, line = 0.0f;
    for (const auto& r : runs()) {
        // A run's absolute size wins over its scale. At size 36, "abc" measures 3 × 18 = 54 and a
        // sprite a full 36.
        const float size = r.size ? *r.size : fontSize * r.sizeScale;
        if (r.kind == RichTextRun::Kind::LineBreak) {
            widest = std::max(widest, line);
            line = 0.0f;
        } else if (r.kind == RichTextRun::Kind::Sprite) {
            line += size;
        } else {
            line += static_cast<float>(glyphs(r.text)) * size * 0.5f;
        }
    }
    return std::max(widest, line);
}

// Uses the base font size for each line, whatever sizes the runs have: two lines at 36 give 86.4.
// Empty text still counts as one line.
float Text::preferredHeight() const { return static_cast<float>(lineCount()) * fontSize * 1.2f; }

}  // namespace engine
