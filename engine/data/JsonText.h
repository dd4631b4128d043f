#pragma once
// Byte tests the JSON reader and writer share, eight bytes a step where they can: content is
// mostly indentation and plain names, saves mostly plain text.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine::detail {

// Bytes a JSON string holds as they are: ASCII, no control byte, quote or backslash.
inline constexpr auto plainBytes = [] {
    std::array<bool, 256> t{};
    for (int ch = 0x20; ch < 0x80; ++ch) t[static_cast<size_t>(ch)] = ch != '"' && ch != '\\';
    return t;
}();

inline bool plainByte(char c) { return plainBytes[static_cast<unsigned char>(c)]; }

// The high bit of each of the eight bytes at `at` that is not plain, and maybe of bytes after
// such a byte (a borrow runs upward); the lowest one set is always the first byte not plain.
inline uint64_t notPlain(const char* at) {
    constexpr uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
    uint64_t w;
    std::memcpy(&w, at, 8);
    const uint64_t quote = w ^ (ones * '"'), slash = w ^ (ones * '\\');
    // Below 0x20, a zero byte of either comparison, or the top bit set.
    return (((w - ones * 0x20) & ~w) | ((quote - ones) & ~quote) | ((slash - ones) & ~slash) | w) & high;
}

inline bool plainWord(const char* at) { return notPlain(at) == 0; }

// Length of the leading run of plain bytes (bytes are numbered from the low end of a word).
inline size_t plainRun(std::string_view text) {
    size_t at = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; at + 8 <= text.size(); at += 8)
            if (const uint64_t hits = notPlain(text.data() + at))
                return at + static_cast<size_t>(std::countr_zero(hits)) / 8;
    while (at < text.size() && plainByte(text[at])) ++at;
    return at;
}

// Length of the leading run of spaces.
inline size_t spaceRun(std::string_view text) {
    constexpr uint64_t spaces = 0x2020202020202020ull;
    size_t at = 0;
    for (uint64_t w; at + 8 <= text.size(); at += 8) {
        std::memcpy(&w, text.data() + at, 8);
        if (w != spaces) break;
    }
    while (at < text.size() && text[at] == ' ') ++at;
    return at;
}

}  // namespace engine::detail
