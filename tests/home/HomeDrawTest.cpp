// The booted home screen drawn into a draw list: what a player reads on it is in the frame's
// text list, what the screen hides is not.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/EventBus.h"
#include "engine/render/DrawList.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Screen.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawer.h"
#include "home/ClaimRewardEvent.h"
#include "home/HudTest.h"

namespace hud_test {
namespace {

// Contrast of two colours as the web's accessibility guide counts it: 1 (the same) to 21.
float contrast(const engine::Color& a, const engine::Color& b) {
    auto linear = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    auto luminance = [&](const engine::Color& c) {
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

// The width a centred band of `height` has inside a shape drawn in `quad` (upright).
float widthInside(engine::DrawShape shape, const engine::Rect& quad, float height) {
    const float w = quad.width, h = std::max(quad.height, 1.0f), band = std::min(height / h, 1.0f);
    switch (shape) {
        case engine::DrawShape::Ellipse: return w * std::sqrt(1.0f - band * band);
        case engine::DrawShape::Diamond: return w * (1.0f - band);
        case engine::DrawShape::Triangle: return w * (0.5f - band * 0.5f);
        default: return w;
    }
}

size_t codePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

class HomeDrawTest : public HudTest {
protected:
    std::string drawn() {
        list.clear();
        drawer.draw(world(), list);
        std::string all;
        for (const auto& t : list.texts()) all += "[" + t + "] ";
        return all;
    }
    engine::UIDrawer drawer;
    engine::DrawList list;
};

TEST_F(HomeDrawTest, TheHomeScreenShowsItsPlayButtonAndCounters) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    GlobalHUD* shownHud = world().findObjectOfType<GlobalHUD>();
    ASSERT_NE(shownHud, nullptr);
    hudObject = &shownHud->sceneObject();
    inventory().SetQuantity(&item("Coin"), 4321);
    step();

    std::string all = drawn();
    EXPECT_TRUE(list.hasText("Play")) << all;
    EXPECT_TRUE(list.hasText("Chapter 1: Forest Edge")) << all;
    const std::string energy = counter("Energy").quantityDisplay->plainText();
    EXPECT_TRUE(list.hasText(energy)) << "energy \"" << energy << "\": " << all;
    // The coin and gem counters show only while a reward flies into them.
    EXPECT_FALSE(list.hasText("4321")) << all;
    EXPECT_FALSE(list.hasText("Music")) << "the settings popup is closed: " << all;

    engine::EventBus::Raise(ClaimRewardEvent{{540, 960, 0}, ItemWithQuantity(&item("Coin"), 50)});
    step();
    all = drawn();
    EXPECT_TRUE(list.hasText(counter("Coin").quantityDisplay->plainText())) << all;
    EXPECT_TRUE(list.hasText("Play")) << all;
}

// The window shows the game's screen at half its size: a placeholder's label under 20 game
// pixels is smaller than 10 on the player's screen. Home draws its own background first.
TEST_F(HomeDrawTest, TheHomeScreenSitsOnItsBackgroundAndItsLabelsReadAtHalfScale) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    drawn();
    const engine::PlaceholderLook& background = engine::PlaceholderArt::sprite("HomeBackground");
    ASSERT_TRUE(background.described);
    bool covered = false;
    int labels = 0;
    for (const engine::DrawCommand& c : list.commands()) {
        if (c.kind == engine::DrawCommand::Kind::Text && c.label) {
            ++labels;
            EXPECT_GE(c.fontSize, 20.0f) << "\"" << list.strings()[c.text] << "\" is too small to read";
        }
        if (covered || c.kind != engine::DrawCommand::Kind::Shape || !(c.color == background.color)) continue;
        const engine::Rect r = engine::DrawList::boundsOf(c.quad);
        covered = r.xMin() <= 0 && r.yMin() <= 0 && r.xMax() >= static_cast<float>(engine::Screen::width()) &&
                  r.yMax() >= static_cast<float>(engine::Screen::height());
    }
    EXPECT_TRUE(covered) << "no background under the home screen";
    EXPECT_GT(labels, 0) << "the energy icon's label";
}

// The energy counter reads on the dark top bar: its number sits on what is drawn under it with
// ink that stands out, and every placeholder label stays inside its shape (a label running
// past it is ink on whatever lies around), with ink that stands out on the shape.
TEST_F(HomeDrawTest, TheEnergyCounterAndTheIconLabelsStandOutFromWhatLiesUnderThem) {
    ASSERT_NO_FATAL_FAILURE(bootHome());
    GlobalHUD* shownHud = world().findObjectOfType<GlobalHUD>();
    ASSERT_NE(shownHud, nullptr);
    hudObject = &shownHud->sceneObject();
    drawn();
    const std::vector<engine::DrawCommand>& commands = list.commands();
    const engine::Text* amount = counter("Energy").quantityDisplay.get();
    ASSERT_NE(amount, nullptr);
    const engine::Rect amountRect = engine::RectTransformUtility::screenRect(*amount->getComponent<engine::RectTransform>());
    bool energyRead = false;
    int labels = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const engine::DrawCommand& c = commands[i];
        if (c.kind != engine::DrawCommand::Kind::Text) continue;
        const std::string& words = list.strings()[c.text];
        const engine::Rect at = engine::DrawList::boundsOf(c.quad);
        if (c.label) {
            ++labels;
            ASSERT_GT(i, 0u);
            const engine::DrawCommand& shape = commands[i - 1];  // a label follows its shape
            ASSERT_EQ(shape.kind, engine::DrawCommand::Kind::Shape) << words;
            // A generous glyph width: three fifths of the size, as the window's font runs wide.
            const float wide = static_cast<float>(codePoints(words)) * 0.6f * c.fontSize;
            EXPECT_LE(wide, widthInside(shape.shape, at, c.fontSize)) << "\"" << words << "\" runs past its shape";
            EXPECT_GE(contrast(c.color, shape.color), 4.5f) << "\"" << words << "\" on its shape";
            continue;
        }
        if (!(at == amountRect)) continue;
        // What lies under the number's middle: the last shape drawn before it that holds it.
        const engine::Vector2 middle = at.center();
        const engine::DrawCommand* under = nullptr;
        for (size_t j = 0; j < i; ++j)
            if (commands[j].kind == engine::DrawCommand::Kind::Shape &&
                engine::DrawList::boundsOf(commands[j].quad).contains(middle))
                under = &commands[j];
        ASSERT_NE(under, nullptr) << "the home background lies under everything";
        EXPECT_GE(contrast(c.color, under->color), 4.5f) << "\"" << words << "\" on what lies under it";
        energyRead = true;
    }
    EXPECT_TRUE(energyRead) << "the energy number is drawn";
    EXPECT_GT(labels, 0);
}

}  // namespace
}  // namespace hud_test
