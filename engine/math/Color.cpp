/*
 * Converts colours to and from hex text through 8-bit channels, so parsing text that was written
 * with alpha gives back the same four bytes.
 */
#include "engine/math/Color.h"

namespace engine {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::fromHtml(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha is preset because six digits fill only the first three bytes: "#FF8000" gives 255,
    // 128, 0, 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    // The length is 6 or 8 here, so text[i + 1] stays in range.
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
}

std::string Color::toHtml(bool withAlpha) const {
    static constexpr char digits[] = "0123456789ABCDEF";
    const Color32 c(*this);
    const std::uint8_t channels[4] = {c.r, c.g, c.b, c.a};
    std::string text = "#";
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        // High nibble first: 128 gives 8, then 0, so "80".
        text += digits[channels[i] >> 4];
        text += digits[channels[i] & 0x0F];
    }
    return text;
}

}  // namespace engine
