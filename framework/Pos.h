/*
 * An integer grid coordinate that works as a plain value, a constant and a hash key. Equality and
 * the hash both use x and y alone, so equal positions hash alike.
 */
#pragma once
// A pair of grid coordinates.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/Vector2.h"

struct Pos {
    int x = 0;
    int y = 0;

    constexpr Pos() = default;
    constexpr Pos(int x_, int y_) : x(x_), y(y_) {}

    // Only declared here, because Pos is still incomplete inside its own body; the definitions
    // follow the struct.
    static const Pos Zero;  // (0, 0)
    static const Pos None;  // (-1, -1)

    engine::Vector2 vec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    constexpr bool operator==(const Pos&) const = default;
    friend constexpr Pos operator+(Pos a, Pos b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Pos operator-(Pos a, Pos b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Pos operator*(Pos a, int k) { return {a.x * k, a.y * k}; }
    friend constexpr Pos operator*(int k, Pos a) { return a * k; }
};

inline constexpr Pos Pos::Zero{0, 0};
inline constexpr Pos Pos::None{-1, -1};

template <>
struct std::hash<Pos> {
    size_t operator()(const Pos& p) const noexcept {
        // The 32-bit casts keep a negative y from sign-extending over the half that holds x: (1,
        // -1) packs to 0x00000001FFFFFFFF.
        const std::uint64_t packed = (std::uint64_t{static_cast<std::uint32_t>(p.x)} << 32) | static_cast<std::uint32_t>(p.y);
        return std::hash<std::uint64_t>()(packed);
    }
};
