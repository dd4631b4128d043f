/*
 * Pins down how Color converts to and from HTML hex text and Color32 bytes, and how its operators
 * treat alpha. The tests share no state. Results that must land on one value are compared with ==,
 * while sums and products that may carry rounding error go through the tolerant near().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "MathTestSupport.h"
#include "engine/math/Color.h"

using engine::Color;
using engine::Color32;
using mathtest::near;

namespace {

TEST(ColorTest, HtmlParsingAndFormatting) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    const Case cases[] = {
        {"#FF8000", Color(1.0f, 128 / 255.0f, 0.0f, 1.0f)},
        {"#ff800040", Color(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f)},
        {"#00000000", Color::clear()},
        {"FF8000", std::nullopt},
        {"#FF80", std::nullopt},
        {"#FF800", std::nullopt},
        {"#GG8000", std::nullopt},
        {"#FF8000FF00", std::nullopt},
        {"#FF 800", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Color> got = Color::fromHtml(c.text);
        // Has to be an ASSERT: if a malformed string parsed anyway, dereferencing the empty
        // expected value below would be undefined behaviour.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(*got, *c.expected) << c.text;
        }
    }
    // 0.5 * 255 is 127.5, which must round up to 128, hex 80.
    EXPECT_EQ(Color(1.0f, 0.5f, 0.0f).toHtml(), "#FF8000FF");
    EXPECT_EQ(Color(1.0f, 0.5f, 0.0f, 0.25f).toHtml(false), "#FF8000");
    EXPECT_EQ(Color::fromHtml("#1a2B3c4D")->toHtml(), "#1A2B3C4D");
}

TEST(ColorTest, ByteConversionRoundsAndClamps) {
    // Times 255 these are 127.5, 51, 1 and 254.49, so the last one rounds down to 254.
    EXPECT_EQ(Color32(Color(0.5f, 0.2f, 1.0f / 255.0f, 0.998f)), Color32(128, 51, 1, 254));
    EXPECT_EQ(Color32(Color(-1.0f, 2.0f, 0.0f, std::nanf(""))), Color32(0, 255, 0, 0));
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<std::uint8_t>(value);
        const Color32 original(byte, byte, byte, byte);
        EXPECT_EQ(Color32(Color(original)), original) << value;
    }
}

TEST(ColorTest, ConstructionArithmeticAndBlending) {
    EXPECT_EQ(Color(), Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_TRUE(near(Color(1.0f, 0.5f, 0.2f) * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.5f, 0.25f, 0.1f, 0.5f)));
    // Sums are not clamped and alpha takes part: 1 + 1 gives 2.
    EXPECT_TRUE(near(Color::red() + Color::green(), Color(1.0f, 1.0f, 0.0f, 2.0f)));
    EXPECT_TRUE(near(Color::white() - Color::cyan(), Color(1.0f, 0.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(near(0.5f * Color::white(), Color(0.5f, 0.5f, 0.5f, 0.5f)));
    EXPECT_TRUE(near(Color::lerp(Color::black(), Color::white(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f)));
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 3.0f), Color::white());
    // Alpha is 1 at both ends, so extrapolating leaves it at 1.
    EXPECT_TRUE(near(Color::lerpUnclamped(Color::black(), Color::gray(), 2.0f), Color::white()));
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color::green().grayscale(), 0.587f, 1e-6f);
}

}  // namespace
