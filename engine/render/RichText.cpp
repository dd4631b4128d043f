/*
 * Splits a tagged string into runs that carry the style in force where they stand. parse() walks
 * the text, gathers literal characters in a buffer and hands each candidate tag to applyTag(),
 * which changes the open styles or yields a sprite run. A recognised tag first flushes the buffer
 * under the style from before it, while a rejected one joins the buffer as plain characters.
 * plainText() goes through the same parser, so both agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <cctype>
#include <charconv>

namespace engine {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower() is undefined for negative values, which bytes above 127 can be
    // where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view unquote(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    // The size check keeps a lone quote from matching itself as both ends. Mismatched quotes stay
    // in the value, so a colour written that way is then not found.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

bool parseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole string has to be a number: "12px" stops at the p and fails.
    return ec == std::errc() && p == s.data() + s.size();
}

// The tags open at one point of the text. Colours and sizes are stacks because closing a tag must
// bring back the outer value; bold and italic have no value to restore, so a count is enough.
struct Style {
    std::vector<Color> colors;
    std::vector<std::pair<float, std::optional<float>>> sizes;  // scale, absolute
    int bold = 0;
    int italic = 0;
};

RichTextRun styled(const Style& s, RichTextRun::Kind kind) {
    RichTextRun r;
    r.kind = kind;
    if (!s.colors.empty()) r.color = s.colors.back();
    // The innermost size replaces the outer one and does not multiply with it: 50% inside an
    // absolute 20 gives scale 0.5 and no absolute size.
    if (!s.sizes.empty()) {
        r.sizeScale = s.sizes.back().first;
        r.size = s.sizes.back().second;
    }
    r.bold = s.bold > 0;
    r.italic = s.italic > 0;
    return r;
}

// Applies a tag's effect; false when the tag is not one we know (it stays literal).
bool applyTag(std::string_view tag, Style& s, std::vector<RichTextRun>& out) {
    const std::string name = lower(tag.substr(0, tag.find_first_of("= ")));
    if (name == "/color") {
        // A closing tag with nothing open is refused, so it shows up as literal text.
        if (s.colors.empty()) return false;
        s.colors.pop_back();
        return true;
    }
    if (name == "/size") {
        if (s.sizes.empty()) return false;
        s.sizes.pop_back();
        return true;
    }
    if (name == "b" || name == "i") {
        (name == "b" ? s.bold : s.italic)++;
        return true;
    }
    if (name == "/b" || name == "/i") {
        int& n = name == "/b" ? s.bold : s.italic;
        if (n == 0) return false;
        --n;
        return true;
    }
    if (name == "color") {
        const size_t eq = tag.find('=');
        if (eq == std::string_view::npos) return false;
        auto c = RichText::parseColor(unquote(tag.substr(eq + 1)));
        if (!c) return false;
        s.colors.push_back(*c);
        return true;
    }
    if (name == "size") {
        const size_t eq = tag.find('=');
        if (eq == std::string_view::npos) return false;
        std::string_view v = unquote(tag.substr(eq + 1));
        float value = 0;
        if (!v.empty() && v.back() == '%') {
            // "50%" becomes a scale of 0.5; a bare "%" leaves an empty string, which parseFloat()
            // refuses.
            if (!parseFloat(v.substr(0, v.size() - 1), value)) return false;
            s.sizes.push_back({value / 100.0f, std::nullopt});
        } else {
            if (!parseFloat(v, value)) return false;
            s.sizes.push_back({1.0f, value});
        }
        return true;
    }
    if (name == "sprite") {
        // Skips the six letters of the tag name, leaving the attributes with their leading space
        // or equals sign.
        std::string_view rest = tag.substr(6);
        std::string sprite;
        const size_t key = lower(rest).find("name=");
        // The search runs on a lower-case copy but the name is cut from the original, so it keeps
        // its case. The offsets agree because lower() changes bytes one for one.
        if (key != std::string::npos) {
            std::string_view v = rest.substr(key + 5);
            if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
                // The search starts after the opening quote. A quoted name may hold spaces; an
                // unquoted one ends at the first space.
                const size_t close = v.find(v.front(), 1);
                if (close == std::string_view::npos) return false;
                sprite = std::string(v.substr(1, close - 1));
            } else {
                sprite = std::string(v.substr(0, v.find(' ')));
            }
        } else if (!rest.empty() && rest.front() == '=') {
            sprite = std::string(unquote(rest.substr(1)));
        } else {
            return false;
        }
        RichTextRun r = styled(s, RichTextRun::Kind::Sprite);
        r.sprite = std::move(sprite);
        out.push_back(std::move(r));
        return true;
    }
    return false;
}

}  // namespace

std::optional<Color> RichText::parseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') return Color::fromHtml(value);
    const std::string n = lower(value);
    struct Named {
        const char* name;
        Color color;
    };
    // Matched without regard to case. Note that "green" is the half-bright shade and "lime" is
    // Color::green().
    static const Named names[] = {
        {"red", Color::red()},       {"green", Color(0.0f, 0.5f, 0.0f)}, {"blue", Color::blue()},
        {"white", Color::white()},   {"black", Color::black()},          {"yellow", Color::yellow()},
        {"cyan", Color::cyan()},     {"magenta", Color::magenta()},      {"orange", Color(1.0f, 0.647f, 0.0f)},
        {"purple", Color(0.5f, 0.0f, 0.5f)}, {"grey", Color::gray()},    {"gray", Color::gray()},
        {"lime", Color::green()},
    };
    for (const auto& e : names)
        if (n == e.name) return e.color;
    return std::nullopt;
}

std::vector<RichTextRun> RichText::parse(std::string_view text) {
    std::vector<RichTextRun> out;
    Style style;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        RichTextRun r = styled(style, RichTextRun::Kind::Text);
        r.text = std::move(pending);
        // A moved-from string has unspecified content, so it is emptied explicitly before it is
        // reused.
        pending.clear();
        out.push_back(std::move(r));
    };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            flush();
            out.push_back(styled(style, RichTextRun::Kind::LineBreak));
            ++i;
            continue;
        }
        if (c == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                // When applyTag() returns false it has touched neither the style nor the sprites,
                // so falling through needs no undo. A new tag must keep to that and fail before it
                // changes anything.
                Style before = style;
                std::vector<RichTextRun> sprites;
                if (applyTag(tag, style, sprites)) {
                    // The style change applies from here on; text before it keeps the old style.
                    Style after = style;
                    style = before;
                    flush();
                    style = after;
                    for (auto& r : sprites) out.push_back(std::move(r));
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is taken as literal and the scan resumes right after it. In
        // "<<b>x" the first bracket stays text, and the tag after it still makes the x bold.
        pending.push_back(c);
        ++i;
    }
    flush();
    return out;
}

std::string RichText::plainText(std::string_view text) {
    std::string out;
    for (const auto& r : parse(text)) {
        if (r.kind == RichTextRun::Kind::Text) out += r.text;
        else if (r.kind == RichTextRun::Kind::LineBreak) out += '\n';
    }
    return out;
}

}  // namespace engine
