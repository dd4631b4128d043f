/*
 * Runs a real SdlWindow on SDL's offscreen video driver with the software renderer and checks both
 * directions of its work. The drawing tests fill a DrawList in game coordinates, present it, save
 * a screenshot as PNG, read it back and sample pixels at game points. The event tests push SDL
 * events into SDL's queue and compare what poll() makes of them. Game coordinates span 1080 by
 * 1920 with y pointing up, while window and image rows count downwards, so a 540 by 960 window
 * shows the game at exactly half size.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/input/TextInput.h"
#include "engine/platform/sdl/PngFile.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RichText.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// Red is in the top byte and alpha in the lowest, the same layout RgbaImage::at returns, so
// samples compare with it directly.
constexpr uint32_t Background = 0x171A21FF;  // WindowSettings' default view colour

// Opens small software-rendered windows and turns what they show into pixels that can be looked up
// by game coordinates.
class SdlWindowTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // SDL reads these variables when its subsystems start, so they must be set before a window
        // is opened. The final 1 overrides a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Returns null when the window cannot be opened. A function that returns a value cannot use
    // ASSERT, so the failure is only recorded here and each caller has to stop on null itself.
    std::unique_ptr<SdlWindow> open(int width, int height) {
        WindowSettings s;
        s.width = width;
        s.height = height;
        s.software = true;
        s.vsync = false;
        std::string error;
        auto w = SdlWindow::open(s, &error);
        EXPECT_TRUE(w) << error;
        return w;
    }

    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's screenshots.
    std::filesystem::path file(const std::string& name) {
        return std::filesystem::path(::testing::TempDir()) / ("sdl-" + std::to_string(::getpid()) + "-" + name);
    }

    // The screenshot's pixel under a point of the game's screen.
    static uint32_t at(const RgbaImage& image, const SdlWindow& w, float x, float y) {
        // The screenshot holds the view without the letterbox bars, so the view's origin is
        // subtracted from the window position. In a 540 by 960 window the game point (350, 1750)
        // lands on column 350 / 2 = 175 and row (1920 - 1750) / 2 = 85.
        const Vector2 p = w.view().toWindow(Vector2(x, y));
        return image.at(static_cast<int>(p.x - w.view().left), static_cast<int>(p.y - w.view().top));
    }

    // Pixels of a game-screen rectangle far from the background (sampled every two game pixels).
    static int lit(const RgbaImage& image, const SdlWindow& w, const Rect& r) {
        // A sample counts when one of its colour channels is above 120; the background's brightest
        // channel is 0x21, which is 33. At half size a step of two game pixels is one image pixel,
        // so no pixel is skipped or counted twice. The right and upper edges are excluded.
        int n = 0;
        for (float y = r.yMin(); y < r.yMax(); y += 2)
            for (float x = r.xMin(); x < r.xMax(); x += 2) {
                const uint32_t p = at(image, w, x, y);
                n += ((p >> 24) & 0xFF) > 120 || ((p >> 16) & 0xFF) > 120 || ((p >> 8) & 0xFF) > 120;
            }
        return n;
    }

    static void expectColour(uint32_t got, uint32_t want, const std::string& what) {
        // Blending may round a channel either way.
        for (int shift = 8; shift < 32; shift += 8) {
            // Shifts of 8, 16 and 24 visit blue, green and red, and alpha is left out. The casts
            // to int come before the subtraction so that a negative difference does not wrap
            // around.
            const int d = static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF);
            EXPECT_LE(std::abs(d), 2) << what << ": got " << std::hex << got << " want " << want;
        }
    }

    RgbaImage shoot(SdlWindow& w, const DrawList& list) {
        // Presenting has to come first, because a screenshot fails until a frame has been shown.
        w.present(list);
        const auto path = file("shot.png");
        std::string error;
        EXPECT_TRUE(w.screenshot(path, &error)) << error;
        RgbaImage image;
        EXPECT_TRUE(readPng(path, image, &error)) << error;
        std::filesystem::remove(path);
        return image;
    }
};

// Builds a square by its centre, with u running half a side along the turned x axis and v being u
// turned by a quarter. Unturned, the corners come out as bottom left, top left, top right and
// bottom right, the order DrawQuad uses. With half 100 and 45 degrees the corners lie about 141
// from the centre, straight along the axes.
DrawQuad rotated(const Vector2& centre, float half, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    const Vector2 u(std::cos(a) * half, std::sin(a) * half), v(-std::sin(a) * half, std::cos(a) * half);
    return {centre - u - v, centre - u + v, centre + u + v, centre + u - v};
}

TEST_F(SdlWindowTest, ScreenshotShowsShapesClipsFillsAndTextWhereTheyWereDrawn) {
    auto w = open(540, 960);
    ASSERT_TRUE(w);
    // The sample points below and the steps of two game pixels count on this exact half scale.
    ASSERT_EQ(w->view().scale, 0.5f);
    DrawList list;
    list.rect(Rect(100, 1500, 300, 300), Color::red());
    // Half white over pure red leaves red at 255 and lifts green and blue to 0.5 * 255, about 128,
    // hence the expected 0xFF8080FF.
    list.rect(Rect(100, 1500, 150, 150), Color(1, 1, 1, 0.5f));            // half over the red
    list.shape(rotated(Vector2(700, 1600), 100, 45), DrawShape::Rect, Color::green());
    list.shape(DrawList::quadOf(Rect(100, 900, 400, 200)), DrawShape::Ellipse, Color::blue());
    list.pushClip(Rect(600, 900, 200, 200));
    list.rect(Rect(500, 800, 400, 400), Color::yellow());
    // The outer clip spans x 600 to 800 and this one ends at 650, so cyan may show only from 600
    // to 650. That makes 620 cyan, 750 still yellow and 550 untouched.
    list.pushClip(Rect(0, 0, 650, 2000));                                     // nested: the intersection
    list.rect(Rect(500, 800, 400, 400), Color::cyan());
    // Both clips have to come off here, since the shapes that follow lie outside them and would
    // not show.
    list.popClip();
    list.popClip();
    // A quarter of the 400 wide quad is kept, from x 100 to 200, so the sample at 150 is magenta
    // and the one at 400 is background.
    list.filled(DrawList::quadOf(Rect(100, 700, 400, 60)), DrawShape::Rect, Color::magenta(), DrawFill::Horizontal, 0.25f);
    // The last argument makes this an outline 10 wide. The sample at x 604 falls inside the band
    // from 600 to 610, and the one at 750 in the hollow middle.
    list.rect(Rect(600, 600, 300, 200), Color::white(), 10.0f);
    const std::string text = "Hello <b>battle</b>";
    list.text(DrawList::quadOf(Rect(100, 300, 900, 200)), RichText::plainText(text), RichText::parse(text), 60.0f,
              Color::white());
    const RgbaImage image = shoot(*w, list);
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    struct Case {
        const char* what;
        float x, y;
        uint32_t rgba;
    } cases[] = {
        {"background", 50, 50, Background},
        {"red rect", 350, 1750, 0xFF0000FF},
        {"white at half alpha over red", 150, 1550, 0xFF8080FF},
        {"rotated quad's centre", 700, 1600, 0x00FF00FF},
        {"outside the rotated quad, inside its unrotated square", 790, 1690, Background},
        {"ellipse centre", 300, 1000, 0x0000FFFF},
        {"ellipse quad's corner", 110, 910, Background},
        {"inside both clips", 620, 1000, 0x00FFFFFF},
        {"inside the outer clip only", 750, 1000, 0xFFFF00FF},
        {"clipped away", 550, 1000, Background},
        {"kept part of the fill", 150, 730, 0xFF00FFFF},
        {"filled-away part", 400, 730, Background},
        {"outline", 604, 700, 0xFFFFFFFF},
        {"inside the outline", 750, 700, Background},
    };
    for (const Case& c : cases) expectColour(at(image, *w, c.x, c.y), c.rgba, c.what);

    // The text shows: its area has light and dark pixels, and stays in its quad.
    std::set<uint32_t> colours;
    // Smoothed glyph edges give many shades between text and background, so more than five colours
    // tells real glyphs from a plain box. Since the text is white, testing the red channel alone
    // is enough to find its bright pixels.
    int light = 0;
    for (float y = 300; y < 500; y += 2)
        for (float x = 100; x < 1000; x += 2) {
            const uint32_t p = at(image, *w, x, y);
            colours.insert(p);
            light += (p >> 24) > 200;
        }
    EXPECT_GT(colours.size(), 5u);
    EXPECT_GT(light, 50);
    // The text's quad ends at x 1000, so a point at 1050 must be untouched.
    EXPECT_EQ(at(image, *w, 1050, 400), Background);
}

// Draws every shape and fill in one green, so that each case only has to say whether a point is
// covered. Several samples sit close to an edge or corner, where a wrong outline or fill direction
// would show first.
TEST_F(SdlWindowTest, ShapesAndFillsKeepTheirOutlineInTheirQuad) {
    auto w = open(540, 960);
    ASSERT_TRUE(w);
    DrawList list;
    auto quad = [](float x, float y, float width, float height) { return DrawList::quadOf(Rect(x, y, width, height)); };
    const Color c = Color::green();
    list.shape(quad(100, 100, 200, 200), DrawShape::Triangle, c);
    list.shape(quad(400, 100, 200, 200), DrawShape::Diamond, c);
    list.shape(quad(700, 100, 200, 200), DrawShape::RoundedRect, c);
    // A vertical fill grows from the bottom, and the trailing true makes it grow from the top
    // instead.
    list.filled(quad(100, 400, 200, 200), DrawShape::Rect, c, DrawFill::Vertical, 0.5f);
    list.filled(quad(400, 400, 200, 200), DrawShape::Rect, c, DrawFill::Vertical, 0.5f, true);
    // A radial fill starts at the top and runs clockwise, so 0.25 covers the top right quarter.
    // With the trailing true it runs the other way and covers the top left, and 0.75 clockwise
    // leaves only the top left empty.
    list.filled(quad(700, 400, 200, 200), DrawShape::Rect, c, DrawFill::Radial, 0.25f);
    list.filled(quad(100, 1100, 200, 200), DrawShape::Ellipse, c, DrawFill::Radial, 0.25f, true);
    list.filled(quad(400, 1100, 200, 200), DrawShape::Rect, c, DrawFill::Radial, 0.75f);
    list.shape(quad(100, 700, 200, 200), DrawShape::Ellipse, c, 10.0f);
    list.filled(quad(400, 700, 200, 60), DrawShape::Rect, c, DrawFill::Horizontal, 0.25f, true);
    // An amount of zero must draw nothing at all, not a thin sliver.
    list.filled(quad(700, 700, 200, 60), DrawShape::Rect, c, DrawFill::Horizontal, 0.0f);
    // The base band runs from y 1100 to 1108, so the sample at 1103 lies in it, while 1160 lies in
    // the hollow inside.
    list.shape(quad(700, 1100, 200, 200), DrawShape::Triangle, c, 8.0f);
    const RgbaImage image = shoot(*w, list);

    struct Case {
        const char* what;
        float x, y;
        bool shown;
    } cases[] = {
        {"triangle near its apex", 200, 280, true},
        {"beside the triangle's apex", 120, 280, false},
        {"triangle's base", 120, 110, true},
        {"diamond's centre", 500, 200, true},
        {"diamond quad's corner", 410, 110, false},
        {"rounded rect's corner", 702, 102, false},
        {"rounded rect's edge", 702, 200, true},
        {"vertical fill's lower half", 200, 450, true},
        {"vertical fill's upper half", 200, 550, false},
        {"vertical fill from the top, top", 500, 550, true},
        {"vertical fill from the top, bottom", 500, 450, false},
        {"radial quarter: top right", 850, 550, true},
        {"radial quarter: top left", 750, 550, false},
        {"radial quarter: bottom right", 850, 450, false},
        {"radial quarter the other way: top left", 160, 1260, true},
        {"radial quarter the other way: top right", 250, 1250, false},
        {"radial three quarters: bottom left", 450, 1150, true},
        {"radial three quarters: bottom right", 550, 1150, true},
        {"radial three quarters: top left", 450, 1250, false},
        {"ellipse outline", 105, 800, true},
        {"inside the ellipse outline", 200, 800, false},
        {"horizontal fill from the right, right", 580, 730, true},
        {"horizontal fill from the right, left", 420, 730, false},
        {"empty fill", 800, 730, false},
        {"triangle outline's base", 800, 1103, true},
        {"inside the triangle outline", 800, 1160, false},
    };
    for (const Case& k : cases) expectColour(at(image, *w, k.x, k.y), k.shown ? 0x00FF00FF : Background, k.what);
}

// A shape whose edge lies a hair off a pixel boundary (a quad's corners a float's rounding
// apart) keeps its whole last row: the software renderer once dropped half of it, which read
// as a second, offset shape under a rounded button.
TEST_F(SdlWindowTest, AnEdgeAHairOffAPixelBoundaryKeepsItsWholeRow) {
    auto w = open(540, 960);
    ASSERT_TRUE(w);
    // The bottom edge at 1670 falls on image row (1920 - 1670) / 2 = 125, exactly on a pixel
    // boundary. Floats near 1670 are about 0.00012 apart, so the hair moves the corner by a single
    // float step to either side.
    for (const float hair : {0.0f, 1e-4f, -1e-4f}) {
        SCOPED_TRACE(hair);
        DrawList list;
        DrawQuad q = DrawList::quadOf(Rect(30, 1670, 140, 140));
        q[0].y -= hair;  // the bottom-left corner only
        list.shape(q, DrawShape::RoundedRect, Color::green());
        const RgbaImage image = shoot(*w, list);
        int missing = 0;
        // Game y 1671 maps to 124.5, which is the last row above the edge. Starting at 56 and
        // stopping before 144 keeps clear of the rounded corners of the quad from 30 to 170. The
        // comparison is exact, because a half-covered row would come out blended.
        for (float x = 56; x < 144; x += 2) missing += at(image, *w, x, 1671) != 0x00FF00FF;
        EXPECT_EQ(missing, 0) << "of the bottom row between the corners";
    }
}

// Places texts in separate areas of one frame and counts lit samples both where a text belongs and
// where it must not reach.
TEST_F(SdlWindowTest, TextsAlignWrapRotateAndTakeTheirRunsColours) {
    auto w = open(540, 960);
    ASSERT_TRUE(w);
    DrawList list;
    const auto runs = [](const std::string& t) { return RichText::parse(t); };
    const Color white = Color::white();
    // Left and top are the defaults when no alignment is given.
    list.text(DrawList::quadOf(Rect(0, 1800, 1080, 100)), "Left", runs("Left"), 50, white);
    list.text(DrawList::quadOf(Rect(0, 1700, 1080, 100)), "Mid", runs("Mid"), 50, white, TextHAlign::Center);
    list.text(DrawList::quadOf(Rect(0, 1600, 1080, 100)), "Right", runs("Right"), 50, white, TextHAlign::Right);
    list.text(DrawList::quadOf(Rect(0, 1200, 1080, 300)), "Low", runs("Low"), 50, white, TextHAlign::Left,
              TextVAlign::Bottom);
    const std::string wrapped = "one two three four five six";
    list.text(DrawList::quadOf(Rect(100, 600, 300, 500)), wrapped, runs(wrapped), 50, white);
    const std::string red = "<color=red>Red</color> <size=200%>big</size>";
    // The command carries the text without its tags, while the runs parsed from the tagged text
    // bring colour and size.
    list.text(DrawList::quadOf(Rect(600, 800, 480, 300)), "Red big", runs(red), 50, white);
    list.text(rotated(Vector2(800, 400), 150, 90), "Standing", runs("Standing"), 50, white, TextHAlign::Center,
              TextVAlign::Middle);
    const RgbaImage image = shoot(*w, list);

    EXPECT_GT(lit(image, *w, Rect(0, 1800, 300, 100)), 20);
    EXPECT_EQ(lit(image, *w, Rect(300, 1800, 780, 100)), 0);
    EXPECT_GT(lit(image, *w, Rect(440, 1700, 200, 100)), 20);
    // A centred text has to leave both sides of its full-width quad dark, so the two counts are
    // added and the sum must be zero.
    EXPECT_EQ(lit(image, *w, Rect(0, 1700, 400, 100)) + lit(image, *w, Rect(680, 1700, 400, 100)), 0);
    EXPECT_GT(lit(image, *w, Rect(800, 1600, 280, 100)), 20);
    EXPECT_EQ(lit(image, *w, Rect(0, 1600, 780, 100)), 0);
    EXPECT_GT(lit(image, *w, Rect(0, 1200, 300, 100)), 20);
    // The quad spans y 1200 to 1500. Bottom alignment keeps the text in the lowest 100, so the 200
    // above stay dark.
    EXPECT_EQ(lit(image, *w, Rect(0, 1300, 1080, 200)), 0);

    // Wrapped at the quad's width: several lines, nothing past its right edge.
    int lines = 0;
    // Walks down the quad in nine bands 60 high, from 1100 to 560, and counts the bands that hold
    // text.
    for (float y = 1100; y > 600; y -= 60) lines += lit(image, *w, Rect(100, y - 60, 300, 60)) > 10;
    EXPECT_GE(lines, 3);
    // Looks only as far as x 590, because the coloured text's quad begins at 600.
    EXPECT_EQ(lit(image, *w, Rect(400, 600, 190, 500)), 0);

    // A run's colour shows through the command's white.
    int reddish = 0;
    for (float y = 1000; y < 1100; y += 2)
        for (float x = 600; x < 800; x += 2) {
            const uint32_t p = at(image, *w, x, y);
            // White text has a high green channel as well, so asking for low green leaves only
            // glyphs that took the run's red.
            reddish += ((p >> 24) & 0xFF) > 150 && ((p >> 16) & 0xFF) < 60;
        }
    EXPECT_GT(reddish, 20);

    // Turned a quarter: the text stands in the turned quad, not where it would lie flat.
    EXPECT_GT(lit(image, *w, Rect(750, 250, 100, 300)), 20);
    // Laid flat, the text would run through the middle of the square from x 650 to 950. These two
    // patches on either side of the upright column must therefore be dark.
    EXPECT_EQ(lit(image, *w, Rect(650, 370, 90, 60)) + lit(image, *w, Rect(860, 370, 90, 60)), 0);
}

TEST_F(SdlWindowTest, LineBreaksSizesAndSpriteRunsShapeTheText) {
    auto w = open(540, 960);
    ASSERT_TRUE(w);
    DrawList list;
    // Passes the stripped text and its parsed runs together, so every case can be written as one
    // rich string at size 40.
    auto text = [&](const Rect& r, const std::string& rich) {
        list.text(DrawList::quadOf(r), RichText::plainText(rich), RichText::parse(rich), 40, Color::white());
    };
    text(Rect(0, 1700, 400, 200), "A\nB");
    text(Rect(500, 1700, 200, 200), "W");
    // At 120 against 40 the letter is three times as large each way and covers about nine times
    // the area, so the demand for four times the lit samples leaves ample room for thin strokes.
    text(Rect(800, 1700, 280, 200), "<size=120>W</size>");
    text(Rect(0, 1300, 400, 200), "<sprite name=\"coin\">");
    const RgbaImage image = shoot(*w, list);

    // Two lines of a 40-pixel font: one in the top 50 pixels, one below it.
    EXPECT_GT(lit(image, *w, Rect(0, 1850, 100, 50)), 5);
    EXPECT_GT(lit(image, *w, Rect(0, 1790, 100, 50)), 5);
    // An absolute size wins over the command's.
    EXPECT_GT(lit(image, *w, Rect(800, 1700, 280, 200)), 4 * lit(image, *w, Rect(500, 1700, 200, 200)));
    // A sprite shows as a box in its placeholder colour.
    const Color look = PlaceholderArt::sprite("coin").color;
    // Packs the placeholder colour in the layout of the sampled pixels. The match below is exact,
    // so a box tinted or blended with something else would not count.
    const uint32_t want = static_cast<uint32_t>(std::lround(look.r * 255)) << 24 |
                          static_cast<uint32_t>(std::lround(look.g * 255)) << 16 |
                          static_cast<uint32_t>(std::lround(look.b * 255)) << 8 | 0xFF;
    int boxed = 0;
    for (float y = 1300; y < 1500; y += 2)
        for (float x = 0; x < 400; x += 2) boxed += at(image, *w, x, y) == want;
    EXPECT_GT(boxed, 20);
}

TEST_F(SdlWindowTest, TextTexturesAreReusedWhileDrawnAndFreedSoonAfter) {
    auto w = open(270, 480);
    ASSERT_TRUE(w);
    DrawList list;
    // Ten frames lower the first text's alpha from 1.0 to 0.1. A cache that kept tints apart would
    // end with eleven entries instead of two.
    for (int frame = 0; frame < 10; ++frame) {
        list.clear();
        // A fading number: one texture for all its tints.
        list.text(DrawList::quadOf(Rect(0, 0, 500, 100)), "-12", {}, 40, Color(1, 1, 1, 1.0f - frame * 0.1f));
        list.text(DrawList::quadOf(Rect(0, 500, 500, 100)), "Gold", {}, 40, Color::yellow());
        w->present(list);
    }
    EXPECT_EQ(w->texts().size(), 2u);
    list.clear();
    // Textures age by presented frames, so empty frames are shown until the keeping time has
    // passed, with 20 more as a margin.
    for (uint64_t frame = 0; frame < TextCache::KeepFrames + 20; ++frame) w->present(list);
    EXPECT_EQ(w->texts().size(), 0u);
}

// In a square window of 1000 the game is scaled by 1000 / 1920, about 0.52, and becomes about 562
// wide, which leaves bars of roughly 219 on each side.
TEST_F(SdlWindowTest, LetterboxMapsRealMouseEventsBackToGamePixels) {
    auto w = open(1000, 1000);  // square: bars left and right
    ASSERT_TRUE(w);
    // Takes out the events that opening the window left in the queue, so the exact counts below
    // hold only what the test pushes.
    w->poll();
    EXPECT_GT(w->view().left, 100.0f);
    EXPECT_EQ(w->view().top, 0.0f);

    // Besides two inner points this takes the extreme corners, where an error in the offset or the
    // y flip would push the result outside the game.
    const Vector2 points[] = {{300, 400}, {0.5f, 0.5f}, {1079, 1919}, {540, 960}};
    for (const Vector2& p : points) {
        const Vector2 at = w->toWindow(p);
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.state = SDL_PRESSED;
        // SDL gives mouse positions in whole window pixels, so the point is rounded down to the
        // pixel that holds it. That loses less than one pixel, about 1.92 game pixels, which fits
        // the tolerance of 2.
        down.button.x = static_cast<int>(std::floor(at.x));
        down.button.y = static_cast<int>(std::floor(at.y));
        SDL_PushEvent(&down);
        const auto events = w->poll();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, WindowEvent::Kind::PointerDown);
        EXPECT_TRUE(events[0].inside);
        // A window pixel is about two game pixels here.
        EXPECT_NEAR(events[0].position.x, p.x, 2.0f);
        EXPECT_NEAR(events[0].position.y, p.y, 2.0f);
    }

    SDL_Event bar{};
    bar.type = SDL_MOUSEBUTTONUP;
    bar.button.button = SDL_BUTTON_LEFT;
    // Ten pixels in lies within the left bar. The release is still reported, so a drag that ends
    // there can finish, but it is marked as outside and its x comes out negative.
    bar.button.x = 10;
    bar.button.y = 500;
    SDL_PushEvent(&bar);
    const auto events = w->poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, WindowEvent::Kind::PointerUp);
    EXPECT_FALSE(events[0].inside);
    EXPECT_LT(events[0].position.x, 0.0f);
}

// Pushes twelve SDL events in one batch and expects eleven window events in the same order,
// because minimizing and hiding count as one pause.
TEST_F(SdlWindowTest, KeysTouchesAndWindowStatesBecomeWindowEvents) {
    auto w = open(540, 960);
    ASSERT_TRUE(w);
    w->poll();
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    auto key = [&](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        push(e);
    };
    // SDL gives finger positions as fractions of the window from 0 to 1, measured from the top
    // left, unlike the pixel positions of the mouse.
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    };
    auto window = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    };
    key(SDLK_ESCAPE);
    key(SDLK_AC_BACK);
    key(SDLK_F1);
    key(SDLK_RETURN);
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_HIDDEN);  // the same pause, told once
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);

    const auto events = w->poll();
    using K = WindowEvent::Kind;
    const std::vector<K> kinds{K::Key, K::Key, K::Key, K::Key, K::PointerDown, K::PointerDown, K::PointerUp,
                               K::Minimized, K::Restored, K::FocusLost, K::Quit};
    // Ends the test on a wrong count, since everything after this indexes into the list.
    ASSERT_EQ(events.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(events[i].kind, kinds[i]) << i;
    EXPECT_EQ(events[0].key, WindowKey::Escape);
    EXPECT_EQ(events[1].key, WindowKey::Back);
    EXPECT_EQ(events[2].key, WindowKey::F1);
    EXPECT_EQ(events[3].key, WindowKey::Enter);
    // SDL's finger ids 77 and 78 become the pointer ids 1 and 2, and lifting finger 77 reports 1
    // again, so a press can be matched with its release.
    EXPECT_EQ(events[4].pointerId, 1);
    EXPECT_EQ(events[5].pointerId, 2);
    EXPECT_EQ(events[6].pointerId, 1);
    EXPECT_NEAR(events[4].position.x, 540.0f, 2.0f);
    // A quarter down from the top is three quarters up in game coordinates: 0.75 * 1920 = 1440.
    EXPECT_NEAR(events[4].position.y, 1440.0f, 2.0f);
    EXPECT_FALSE(w->minimized());
}

// The keyboard's text, backspaces (held ones repeat) and enter reach the focused field.
TEST_F(SdlWindowTest, TypedTextBackspaceAndEnterGoToTheTextFocus) {
    // Writes every call into a single list, with markers for those that carry no text, so the
    // final comparison checks their order as well as their number.
    struct Field : TextReceiver {
        std::vector<std::string> got;
        void receiveText(std::string_view c) override { got.emplace_back(c); }
        void receiveBackspace() override { got.emplace_back("<bs>"); }
        void receiveSubmit() override { got.emplace_back("<enter>"); }
        void focusTaken() override { got.emplace_back("<taken>"); }
    } field;
    auto w = open(540, 960);
    ASSERT_TRUE(w);
    w->poll();
    auto text = [](const char* typed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds a fixed array, and snprintf keeps the text within it and always
        // terminates it.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", typed);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    auto key = [](SDL_Keycode k, Uint8 repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    text("lost");  // nothing focused yet
    // Text is handed over during poll, so the queue has to be emptied before the field takes the
    // focus. Otherwise "lost" would reach it too.
    w->poll();
    TextInput::focus(field);
    text("ab");
    // One accented letter made of two UTF-8 bytes, which must arrive as a single piece.
    text("\xc3\xa9");
    key(SDLK_BACKSPACE, 0);
    key(SDLK_BACKSPACE, 1);
    key(SDLK_RETURN, 0);
    key(SDLK_RETURN, 1);  // a held enter submits once
    const auto events = w->poll();
    // The focus refers to a local object, so it is given up before that object's life ends. The
    // list below has no "<taken>", so releasing one's own focus does not count as losing it to
    // another.
    TextInput::release(field);
    EXPECT_EQ(field.got, (std::vector<std::string>{"ab", "\xc3\xa9", "<bs>", "<bs>", "<enter>"}));
    // Enter is still the window's key too.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].key, WindowKey::Enter);
}

TEST_F(SdlWindowTest, MissingFontsAndUnwritableScreenshotsAreClearErrors) {
    WindowSettings s;
    s.software = true;
    s.fontDirectory = "/nonexistent/fonts";
    std::string error;
    // No window comes back, and the message has to name the full path of the font that could not
    // be loaded.
    EXPECT_FALSE(SdlWindow::open(s, &error));
    EXPECT_NE(error.find("/nonexistent/fonts/DejaVuSans.ttf"), std::string::npos) << error;

    auto w = open(270, 480);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->screenshot(file("early.png"), &error));  // nothing shown yet
    DrawList list;
    list.rect(Rect(0, 0, 100, 100), Color::red());
    // With a frame shown, the earlier reason for refusal is gone, so the next failure can only
    // come from the path, which the message must name.
    w->present(list);
    EXPECT_FALSE(w->screenshot("/nonexistent-dir/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

}  // namespace
