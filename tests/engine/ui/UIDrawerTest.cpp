/*
 * Draws a canvas full of different interface parts into a DrawList and checks the commands that
 * come out: their order, quads, colours, clips, fills, texts and labels. The fixture gives every
 * image its own colour and remembers it by name, so a test draws with drawn() and then finds a
 * command through shapeOf(). One test also replays the list over a grid of points and compares the
 * topmost graphic with what a raycast hits there. Expected positions assume a 1000 x 1000 screen
 * with the canvas origin at (500, 500).
 */
#include "engine/ui/UIDrawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "UiTestSupport.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticle.h"

using namespace engine;
using namespace ui_test;

namespace {

bool near(const Vector2& a, const Vector2& b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

bool nearRect(const Rect& a, const Rect& b) {
    return near({a.x, a.y}, {b.x, b.y}) && near({a.width, a.height}, {b.width, b.height});
}

// Leaves alpha out, because group alphas change it while the colour must still identify the
// graphic.
bool sameRgb(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
}

// Inside a convex quad whatever its winding.
bool inside(const DrawQuad& q, const Vector2& p) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point on an edge's line takes neither side, so the border counts as inside.
        if (cross == 0.0f) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

// A canvas with one of each thing the drawer handles; every graphic has a colour of its own
// so a command tells which graphic drew it.
class UIDrawerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The ids here have to match the names of the sprites added below, since a sprite's
        // colour, shape and label are looked up by name.
        AssetDatabase::current().loadText(R"({"$type": "PlaceholderArt", "sprites": [
            {"id": "IconCoin", "color": "#FFFF00", "shape": "Ellipse", "label": "coin"},
            {"id": "PanelBackground", "color": "#808080", "shape": "RoundedRect"}]})",
                                          "art.json");
        // The database takes ownership; the fixture keeps only a plain pointer, which must not
        // outlive it.
        coin = &AssetDatabase::current().add(std::make_unique<Sprite>("IconCoin", 64.0f, 64.0f));
        panelSprite = &AssetDatabase::current().add(std::make_unique<Sprite>("PanelBackground", 64.0f, 64.0f));
        canvas = &makeCanvas();
        Transform& root = canvas->transform();

        image("back", root, {0, 0}, {900, 900}, Color(0.1f, 0.1f, 0.1f));
        // A nested canvas sorting above the rest, though it comes first among its siblings.
        SceneObject& popupCanvas = makeRect("popupCanvas", root, {0, 300}, {300, 200}, false);
        Canvas& nested = popupCanvas.addComponent<Canvas>();
        nested.overrideSorting = true;
        nested.sortingOrder = 5;
        // The nested canvas gets a raycaster of its own, so that presses on the popup can be
        // compared with what is drawn.
        popupCanvas.addComponent<GraphicRaycaster>();
        image("popup", popupCanvas.transform(), {0, 0}, {300, 200}, Color(0.9f, 0.2f, 0.2f));

        // The yellow sprite multiplies this colour to (1, 0.5, 0), so searches for it have to pass
        // the sprite's look as well.
        Image& icon = image("coin", root, {-300, 0}, {100, 100}, Color(1.0f, 0.5f, 1.0f));
        icon.sprite(coin);
        Text& label = text("counter", root, {-300, -100}, "<color=red>150</color> <b>coins</b>");
        label.alignment = TextAnchor::MiddleRight;

        SceneObject& faded = makeRect("faded", root, {300, 0}, {200, 200}, false);
        // The image below has alpha 0.8, which this group halves to 0.4.
        faded.addComponent<CanvasGroup>().alpha = 0.5f;
        image("half", faded.transform(), {0, 0}, {200, 200}, Color(0.2f, 0.9f, 0.2f, 0.8f));
        SceneObject& own = makeRect("own", faded.transform(), {0, 0}, {50, 50}, false);
        own.addComponent<CanvasGroup>().ignoreParentGroups = true;
        text("ownText", own.transform(), {0, 0}, "full");

        // A viewport whose own image is hidden; one child pokes out of it, one lies wholly outside.
        SceneObject& viewport = makeRect("viewport", root, {0, -300}, {200, 100});
        viewport.getComponent<Image>()->color(names["viewport"] = Color(0.3f, 0.3f, 0.9f));
        viewport.getComponent<Image>()->raycastTarget = false;  // hidden, so it takes no hits either
        viewport.addComponent<Mask>().showMaskGraphic = false;
        // Spans x from 450 to 650 on the screen, while the viewport ends at 600, so its right 50
        // px are clipped.
        image("inside", viewport.transform(), {50, 0}, {200, 60}, Color(0.2f, 0.9f, 0.9f));
        // Centred at y = 0 on the screen, well below the viewport's bottom edge at 150.
        text("outside", viewport.transform(), {0, -200}, "hidden below");

        SceneObject& off = makeRect("off", root, {0, 0}, {100, 100}, false);
        text("offText", off.transform(), {0, 0}, "inactive");
        off.setActive(false);

        Image& wheel = image("wheel", root, {0, 0}, {100, 100}, Color(0.9f, 0.6f, 0.1f));
        wheel.transform().localRotation(Quaternion::euler(0, 0, 45));

        Image& bar = image("bar", root, {0, 150}, {200, 20}, Color(0.6f, 0.1f, 0.6f));
        bar.type = ImageType::Filled;
        bar.fillMethod = FillMethod::Horizontal;
        // For a horizontal fill, origin 1 is the right side.
        bar.fillOrigin = 1;
        bar.fillAmount(0.3f);
        // Later in the hierarchy than the popup, across it, yet under it.
        image("banner", root, {0, 330}, {600, 40}, Color(0.1f, 0.5f, 0.3f));
    }

    Image& image(const std::string& name, Transform& parent, Vector2 at, Vector2 size, Color color) {
        Image& i = *makeRect(name, parent, at, size).getComponent<Image>();
        i.color(color);
        // The name is the key for shapeOf(), so a repeated name would replace the earlier colour.
        // Colours have to differ as well, or the first match could be another graphic.
        names[name] = color;
        return i;
    }
    // Texts are not entered in names; tests find them by their string instead.
    Text& text(const std::string& name, Transform& parent, Vector2 at, const std::string& value) {
        SceneObject& o = makeRect(name, parent, at, {160, 40}, false);
        Text& t = o.addComponent<Text>();
        t.text(value);
        t.fontSize = 20;
        return t;
    }

    const DrawList& drawn() {
        // Without the clear, commands of an earlier drawing would stay in front and be found
        // first. Indices from shapeOf() hold only until the next call of this method.
        list.clear();
        drawer.draw(world(), list);
        return list;
    }
    // The index of the first shape drawn in `name`'s colour (its sprite's look multiplied in).
    std::optional<size_t> shapeOf(const std::string& name, Color look = Color::white()) {
        // Throws for a name that was never registered, so a typing mistake is not taken for a
        // graphic that was not drawn.
        const Color want = names.at(name) * look;
        for (size_t i = 0; i < list.commands().size(); ++i) {
            const DrawCommand& c = list.commands()[i];
            // Outlined shapes are skipped, so the result is the filled body and not its border.
            if (c.kind == DrawCommand::Kind::Shape && c.outline == 0.0f && sameRgb(c.color, want)) return i;
        }
        return std::nullopt;
    }

    // The path is relative to the root canvas and has to exist, as the result is dereferenced
    // without a check.
    SceneObject& part(const char* path) { return canvas->transform().find(path)->sceneObject(); }

    Canvas* canvas = nullptr;
    Sprite* coin = nullptr;
    Sprite* panelSprite = nullptr;
    std::map<std::string, Color> names;
    UIDrawer drawer;
    DrawList list;
};

TEST_F(UIDrawerTest, DrawsInHierarchyOrderWithNestedSortingCanvasesOnTop) {
    drawn();
    auto back = shapeOf("back"), coinAt = shapeOf("coin", Color(1, 1, 0)), half = shapeOf("half"),
         inside = shapeOf("inside"), wheel = shapeOf("wheel"), bar = shapeOf("bar"), popup = shapeOf("popup");
    // A missing graphic ends the test here, before these optionals are dereferenced below.
    for (auto* at : {&back, &coinAt, &half, &inside, &wheel, &bar, &popup}) ASSERT_TRUE(at->has_value());
    EXPECT_LT(*back, *coinAt);
    EXPECT_LT(*coinAt, *half);
    EXPECT_LT(*half, *inside);
    EXPECT_LT(*inside, *wheel);
    EXPECT_LT(*wheel, *bar);
    EXPECT_LT(*bar, *shapeOf("banner"));
    EXPECT_LT(*shapeOf("banner"), *popup) << "the popup's canvas sorts above its root though it comes first";
    EXPECT_FALSE(shapeOf("viewport")) << "a mask hiding its graphic does not draw it";

    // Overlay canvas units are screen pixels; a rotated rectangle keeps its corners.
    EXPECT_TRUE(near(list.commands()[*back].quad[0], {50, 50}));
    EXPECT_TRUE(near(list.commands()[*back].quad[2], {950, 950}));
    const DrawQuad& w = list.commands()[*wheel].quad;
    // Half the diagonal of the 100 px square. Turned by 45°, the bottom left corner points
    // straight down and the top left one straight left.
    const float d = 50.0f * std::sqrt(2.0f);
    EXPECT_TRUE(near(w[0], {500, 500 - d}));
    EXPECT_TRUE(near(w[1], {500 - d, 500}));
    EXPECT_TRUE(near(w[2], {500, 500 + d}));

    // Colours: the sprite's look times the image colour; group alphas multiply down until a
    // group ignores its parents.
    const DrawCommand& c = list.commands()[*coinAt];
    EXPECT_EQ(c.shape, DrawShape::Ellipse);
    EXPECT_TRUE(sameRgb(c.color, Color(1.0f, 0.5f, 0.0f)));
    // The image's alpha 0.8 times the group's 0.5.
    EXPECT_FLOAT_EQ(list.commands()[*half].color.a, 0.4f);
    const DrawCommand& b = list.commands()[*bar];
    EXPECT_EQ(b.fill, DrawFill::Horizontal);
    EXPECT_TRUE(b.fillOrigin) << "filled from the right";
    EXPECT_FLOAT_EQ(b.fillAmount, 0.3f);
}

TEST_F(UIDrawerTest, TextsListWhatAPlayerCanRead) {
    drawn();
    EXPECT_EQ(list.texts(), (std::vector<std::string>{"150 coins", "full"}))
        << "the inactive text, the one masked out and the sprite's label are not read";
    size_t counter = 0, own = 0;
    for (size_t i = 0; i < list.commands().size(); ++i) {
        const DrawCommand& c = list.commands()[i];
        if (c.kind != DrawCommand::Kind::Text) continue;
        // A command holds an index into the list's strings, not the string itself.
        if (list.strings()[c.text] == "150 coins") counter = i;
        if (list.strings()[c.text] == "full") own = i;
        // The sprite's label is a text command too; its flag is what keeps it out of texts().
        if (list.strings()[c.text] == "coin") {
            EXPECT_TRUE(c.label);
        }
    }
    const DrawCommand& t = list.commands()[counter];
    EXPECT_EQ(t.hAlign, TextHAlign::Right);
    EXPECT_EQ(t.vAlign, TextVAlign::Middle);
    EXPECT_FLOAT_EQ(t.fontSize, 20.0f);
    // The markup splits into a red "150", a plain space and a bold "coins". The command stores the
    // index of its first run in an array shared by the whole list, so run n is at runs + n.
    ASSERT_EQ(t.runCount, 3u);
    EXPECT_EQ(list.runs()[t.runs].text, "150");
    EXPECT_EQ(list.runs()[t.runs].color, Color::red());
    EXPECT_TRUE(list.runs()[t.runs + 2].bold);
    EXPECT_FLOAT_EQ(list.commands()[own].color.a, 1.0f) << "its group ignores the faded one above";

    // Hidden by a group at alpha 0, by a disabled canvas, or by its own colour.
    part("counter").getComponent<Text>()->color(Color(1, 1, 1, 0));
    drawn();
    EXPECT_EQ(list.texts(), (std::vector<std::string>{"full"}));
    CanvasGroup& group = *part("faded/own").getComponent<CanvasGroup>();
    group.alpha = 0.0f;
    drawn();
    EXPECT_TRUE(list.texts().empty());
    group.alpha = 1.0f;
    // Nothing at all is drawn then, so the nested popup canvas is hidden together with its root.
    canvas->enabled(false);
    drawn();
    EXPECT_TRUE(list.commands().empty());
}

TEST_F(UIDrawerTest, MasksClipTheirChildrenBetweenAPushAndAPop) {
    drawn();
    const auto& cmds = list.commands();
    const size_t at = shapeOf("inside").value();
    int depth = 0, pushes = 0;
    std::optional<Rect> clipOfInside;
    // Clips nest, so the open ones form a stack; whatever is on it when a command comes up applies
    // to that command.
    std::vector<Rect> open;
    for (size_t i = 0; i < cmds.size(); ++i) {
        if (cmds[i].kind == DrawCommand::Kind::PushClip) {
            ++depth;
            ++pushes;
            open.push_back(cmds[i].clip);
        } else if (cmds[i].kind == DrawCommand::Kind::PopClip) {
            --depth;
            // Has to come before the pop, since popping an empty vector is undefined behaviour.
            ASSERT_GE(depth, 0);
            open.pop_back();
        }
        if (i == at) {
            // Only the viewport's mask may be open around this image.
            ASSERT_EQ(open.size(), 1u);
            clipOfInside = open.back();
        }
    }
    EXPECT_EQ(depth, 0) << "every push is popped";
    EXPECT_EQ(pushes, 1);
    ASSERT_TRUE(clipOfInside);
    // The viewport is 200 x 100 around (500, 200) on the screen. The clip is its own rectangle,
    // not that of the wider child.
    EXPECT_TRUE(nearRect(*clipOfInside, Rect(400, 150, 200, 100)));

    // A clip rectangle set on a renderer (in the root canvas's space) clips its graphic alone.
    Image& wheel = *part("wheel").getComponent<Image>();
    // This space has its origin at the canvas centre, so x from -500 to 0 becomes the left half of
    // the screen, 0 to 500. The wheel reaches from about 429 to 571 and is cut, not hidden.
    wheel.canvasRenderer().enableRectClipping(Rect(-500, -500, 500, 1000));
    drawn();
    const size_t w = shapeOf("wheel").value();
    // Guards the index w - 1 below, which would wrap around at zero.
    ASSERT_GT(w, 0u);
    EXPECT_EQ(list.commands()[w - 1].kind, DrawCommand::Kind::PushClip);
    EXPECT_TRUE(nearRect(list.commands()[w - 1].clip, Rect(0, 0, 500, 1000)));
    EXPECT_EQ(list.commands()[w + 1].kind, DrawCommand::Kind::PopClip);
    // On the screen this starts at x = 600, past the wheel's rightmost corner at about 571, so no
    // command is left for it.
    wheel.canvasRenderer().enableRectClipping(Rect(100, 100, 10, 10));
    drawn();
    EXPECT_FALSE(shapeOf("wheel")) << "clipped wholly out";
}

TEST_F(UIDrawerTest, TheTopmostDrawnGraphicIsTheOneAPressHits) {
    // A camera canvas below the overlay, with a higher sorting order that must not lift it.
    Canvas& c = makeCameraCanvas("cameraCanvas");
    SceneObject& o = c.sceneObject();
    Camera& cam = *c.worldCamera();
    c.sortingOrder = 50;
    image("under", o.transform(), {-450, -450}, {300, 300}, Color(0.5f, 0.4f, 0.3f));

    drawn();
    const size_t under = shapeOf("under").value();
    EXPECT_LT(under, shapeOf("back").value()) << "camera canvases lie under overlay ones";
    // Takes a point of the canvas plane through the camera to pixels, giving expected corners that
    // do not depend on the drawer.
    auto seen = [&](float x, float y) {
        const Vector3 s = cam.worldToScreenPoint(o.transform().transformPoint({x, y, 0}));
        return Vector2(s.x, s.y);
    };
    // The 300 px square around (-450, -450) covers -600 to -300 on both axes; the corners are
    // listed in the quad's own order.
    const DrawQuad expected = {seen(-600, -600), seen(-600, -300), seen(-300, -300), seen(-300, -600)};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(near(list.commands()[under].quad[i], expected[i]));

    // Every graphic's colour names it; a text's string does.
    std::vector<std::pair<Color, std::string>> byColour;
    // A plain list is scanned because colours have to match within a tolerance, which a lookup by
    // key could not do.
    for (const auto& [name, colour] : names) byColour.emplace_back(colour, name);
    // Turns a command back into the name of its object, so that it can be compared with a raycast
    // hit. The second colour test covers the coin, whose yellow sprite removes the blue.
    auto nameOf = [&](const DrawCommand& cmd) -> std::string {
        if (cmd.kind == DrawCommand::Kind::Text) {
            const std::string& s = list.strings()[cmd.text];
            return s == "150 coins" ? "counter" : s == "full" ? "ownText" : "";
        }
        for (const auto& [colour, name] : byColour)
            if (sameRgb(cmd.color, colour) || sameRgb(cmd.color, colour * Color(1, 1, 0))) return name;
        // An unknown colour gets a name no object has, so the comparison fails instead of passing
        // unnoticed.
        return "?";
    };
    int compared = 0;
    for (float x = 25; x < 1000; x += 50) {
        for (float y = 25; y < 1000; y += 50) {
            std::string top;
            std::vector<Rect> clips;
            // Commands are in painting order, so each one that covers the point replaces the one
            // before and the last is on top. A command counts only if all clips open at that
            // moment contain the point, and labels are left out because they belong to their
            // image.
            for (const DrawCommand& cmd : list.commands()) {
                if (cmd.kind == DrawCommand::Kind::PushClip) clips.push_back(cmd.clip);
                else if (cmd.kind == DrawCommand::Kind::PopClip) clips.pop_back();
                else if (!cmd.label && inside(cmd.quad, {x, y}) &&
                         std::all_of(clips.begin(), clips.end(), [&](const Rect& r) {
                             return r.contains({x, y});
                         }))
                    top = nameOf(cmd);
            }
            auto hits = EventSystem::current().raycastAll({x, y});
            const std::string hit = hits.empty() ? "" : hits.front().object->name();
            // Both names are empty where nothing is drawn and nothing is hit, which counts as
            // agreement too.
            EXPECT_EQ(top, hit) << "at " << x << ", " << y;
            compared += !hit.empty();
        }
    }
    // Guards against a comparison of empty points only. Of the 400 points, the back image alone
    // covers 18 x 18 = 324.
    EXPECT_GT(compared, 300);
}

TEST_F(UIDrawerTest, ImagesDrawTheirTypeAndTheirSpritesLook) {
    Image& panel = image("panel", canvas->transform(), {300, 300}, {200, 100}, Color(1, 1, 1));
    panel.sprite(panelSprite);
    panel.type = ImageType::Sliced;
    drawn();
    // The image is white, so the drawn colour is the sprite's placeholder colour itself.
    const size_t at = shapeOf("panel", PlaceholderArt::sprite("PanelBackground").color).value();
    const DrawCommand& centre = list.commands()[at];
    // The outline comes as a second shape right after the body.
    const DrawCommand& outline = list.commands()[at + 1];
    EXPECT_EQ(centre.shape, DrawShape::RoundedRect);
    EXPECT_EQ(outline.shape, DrawShape::RoundedRect);
    EXPECT_GT(outline.outline, 0.0f);
    EXPECT_LT(outline.color.r, centre.color.r) << "the outline is darker";
    EXPECT_EQ(list.commands()[shapeOf("back").value()].shape, DrawShape::Rect) << "no sprite: a plain rectangle";

    // Fills: method, origin and direction.
    using Case = std::tuple<FillMethod, int, bool, DrawFill, bool>;
    for (auto [method, origin, clockwise, fill, other] :
         {Case{FillMethod::Horizontal, 0, true, DrawFill::Horizontal, false},
          Case{FillMethod::Vertical, 1, true, DrawFill::Vertical, true},
          Case{FillMethod::Vertical, 0, false, DrawFill::Vertical, false},
          Case{FillMethod::Radial90, 0, true, DrawFill::Radial, false},
          Case{FillMethod::Radial180, 2, false, DrawFill::Radial, true},
          Case{FillMethod::Radial360, 0, false, DrawFill::Radial, true}}) {
        panel.type = ImageType::Filled;
        panel.fillMethod = method;
        panel.fillOrigin = origin;
        panel.fillClockwise = clockwise;
        panel.fillAmount(0.75f);
        drawn();
        const DrawCommand& f =
            list.commands()[shapeOf("panel", PlaceholderArt::sprite("PanelBackground").color).value()];
        // The three radial methods share one fill kind in the command.
        EXPECT_EQ(f.fill, fill) << static_cast<int>(method);
        EXPECT_EQ(f.fillOrigin, other) << static_cast<int>(method);
        EXPECT_FLOAT_EQ(f.fillAmount, 0.75f);
    }
}

// A placeholder's label is often all that tells one picture from another: it takes what its
// picture holds (most of the width, or most of the height, or the largest size), never more,
// and a picture too small to read draws none.
TEST_F(UIDrawerTest, APlaceholderLabelTakesWhatItsPictureHolds) {
    AssetDatabase::current().loadText(R"({"$type": "PlaceholderArt", "sprites": [
        {"id": "IconRifle", "color": "#404040", "shape": "RoundedRect", "label": "rifle"},
        {"id": "IconBolt", "color": "#404040", "shape": "Triangle", "label": "⚡"}]})",
                                      "labels.json");
    Sprite& rifle = AssetDatabase::current().add(std::make_unique<Sprite>("IconRifle", 64.0f, 64.0f));
    Sprite& bolt = AssetDatabase::current().add(std::make_unique<Sprite>("IconBolt", 64.0f, 64.0f));
    const struct {
        Sprite* sprite;
        Vector2 size;
        // Counted in characters, not bytes, as the bolt's single sign takes several bytes in
        // UTF-8.
        size_t letters;
    } cases[] = {{coin, {56, 56}, 4},    {coin, {36, 36}, 4},    {&rifle, {110, 110}, 5},
                 {&rifle, {160, 60}, 5}, {&bolt, {150, 150}, 1}, {coin, {20, 60}, 4}};
    std::vector<Image*> pictures;
    for (const auto& c : cases) {
        // Centres are 120 px apart, so no two pictures have the same bounds, by which their labels
        // are told apart below.
        Image& i = image("picture" + std::to_string(pictures.size()), canvas->transform(),
                         {-350.0f + 120.0f * static_cast<float>(pictures.size()), -450}, c.size, Color(1, 1, 1));
        i.sprite(c.sprite);
        pictures.push_back(&i);
    }
    drawn();
    for (size_t n = 0; n < pictures.size(); ++n) {
        SCOPED_TRACE(n);
        const Rect bounds = RectTransformUtility::screenRect(*pictures[n]->rectTransform());
        const DrawCommand* label = nullptr;
        // Several pictures carry the same label string, so a label is matched by its quad, which
        // has to equal the picture's screen rectangle.
        for (const DrawCommand& c : list.commands())
            if (c.kind == DrawCommand::Kind::Text && c.label && near(c.quad[0], {bounds.x, bounds.y}) &&
                near(c.quad[2], {bounds.xMax(), bounds.yMax()}))
                label = &c;
        const Vector2 size = cases[n].size;
        // Only the 20 x 60 picture is this small: the shorter side decides, however long the other
        // is.
        if (std::min(size.x, size.y) < 24.0f) {
            EXPECT_FALSE(label) << "a label on a picture too small to read";
            continue;
        }
        ASSERT_TRUE(label);
        // Estimates the width at 0.6 of the font size per letter. For "coin" on 56 px this limits
        // the size to 56 / 2.4, about 23.3.
        const float wide = label->fontSize * 0.6f * static_cast<float>(cases[n].letters);
        EXPECT_LE(wide, size.x) << "the label runs past its picture";
        EXPECT_LE(label->fontSize * 1.2f, size.y) << "the label is taller than its picture";
        // Reaching one of the three limits is enough. On the 56 px coin the width asks for 44.8 /
        // 2.4, about 18.7, so sizes from there up to 23.3 pass.
        EXPECT_TRUE(wide >= 0.8f * size.x || label->fontSize >= 0.4f * size.y || label->fontSize >= 40.0f)
            << "a small label on a picture with room: " << label->fontSize;
    }
}

TEST_F(UIDrawerTest, InterfaceParticlesDrawAShapePerLiveParticle) {
    SceneObject& o = SceneObject::create("flyIn", canvas->transform());
    // Kept inactive while the components are added and configured, so that activation finds the
    // finished settings.
    o.setActive(false);
    o.addComponent<RectTransform>().anchoredPosition({-300, 300});
    ParticleSystem& ps = o.addComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.startLifetime = 3.0f;
    // With no speed and no emission shape the particles stay at the emitter's origin, so all of
    // them share one known quad.
    ps.main.startSpeed = 0.0f;
    ps.main.startSize = 10.0f;
    ps.emission.rateOverTime = 0.0f;
    // One burst of three at time zero, with the steady rate off, makes the particle count exact.
    ps.emission.bursts = {Burst(0.0f, 3)};
    ps.shape.enabled = false;
    UIParticle& particles = o.addComponent<UIParticle>();
    particles.scale = 2.0f;
    particles.setSprite(0, coin);
    o.setActive(true);
    ps.play();
    step();
    ASSERT_EQ(ps.particleCount(), 3);
    drawn();
    int shown = 0;
    for (const DrawCommand& c : list.commands()) {
        // The particles show the sprite's plain yellow. The fixture's own coin image is an ellipse
        // too, but its tint makes it (1, 0.5, 0), so it is not counted.
        if (c.kind != DrawCommand::Kind::Shape || c.shape != DrawShape::Ellipse || !sameRgb(c.color, Color(1, 1, 0)))
            continue;
        ++shown;
        // The emitter is at (200, 800) on the screen. Size 10 times scale 2 gives 20 px, so the
        // quad reaches 10 px to each side.
        EXPECT_TRUE(near(c.quad[0], {190, 790})) << c.quad[0].x << ", " << c.quad[0].y;
        EXPECT_TRUE(near(c.quad[2], {210, 810}));
    }
    EXPECT_EQ(shown, 3);
}

}  // namespace
