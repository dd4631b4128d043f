#pragma once
// RGBA colour in floats (0..1 nominal, never clamped), and Color32 for 8-bit channels.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

struct Color32;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Default-constructed is transparent black (0, 0, 0, 0); giving only r, g, b makes it opaque.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Exact: each channel becomes value / 255.
    constexpr Color(const Color32& c);  // implicit: lossless

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // Perceived brightness of r, g, b with the Rec. 601 weights (0.299, 0.587, 0.114).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    static constexpr Color lerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // t is clamped to 0..1.
    static constexpr Color lerp(const Color& x, const Color& y, float t) {
        return lerpUnclamped(x, y, math::clamp01(t));
    }

    // "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; nullopt for anything else.
    static std::optional<Color> fromHtml(std::string_view text);
    // "#RRGGBBAA" (or "#RRGGBB" without alpha), upper case, channels rounded as by Color32.
    std::string toHtml(bool withAlpha = true) const;

    // Exact channel comparison.
    constexpr bool operator==(const Color&) const = default;
};

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Lossy: each channel is clamped to 0..1 and rounded to the nearest of 0..255.
    constexpr explicit Color32(const Color& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

    constexpr bool operator==(const Color32&) const = default;

private:
    static constexpr std::uint8_t toByte(float channel) {
        // +0.5 then truncate: round half up, and NaN (which clamps to itself) falls to 0.
        const float scaled = math::clamp01(channel) * 255.0f + 0.5f;
        return scaled >= 1.0f ? static_cast<std::uint8_t>(scaled) : std::uint8_t{0};
    }
};

constexpr Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Component-wise product, as when tinting.
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return c * s; }
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }

}  // namespace engine
