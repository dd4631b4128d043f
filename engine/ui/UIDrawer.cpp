/*
 * Turns a world's canvases into draw calls in two passes: first it gathers a flat list of items,
 * then it sorts that list and emits it. The root canvases are put in hierarchy order and walked
 * depth first, each object handing its camera, alpha, sorting order and mask down to its children,
 * while every graphic that would show becomes an item with a rising sequence number. Items refer
 * to masks by index into a list rebuilt on each draw, and the emitting pass opens and closes clips
 * as it moves from one item's mask chain to the next. Only the parsed texts, the learnt component
 * kinds and the frame counter carry meaning from one draw to the next.
 */
#include "engine/ui/UIDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// NotDrawn is a real answer that kindOf() caches, so components that draw nothing are cast once
// per type and then skipped by a lookup. The kind also decides which static_cast emit() makes.
enum ItemKind : uint8_t { GraphicItem, ImageItem, TextItem, ParticleItem, NotDrawn };

// Rectangles that do not meet give a minimum above the maximum: spans 0 to 10 and 20 to 30 pass on
// 20 and 10. shows() turns such a clip away by asking for a width and height above zero.
Rect intersect(const Rect& a, const Rect& b) {
    return Rect::minMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()), std::min(a.xMax(), b.xMax()),
                            std::min(a.yMax(), b.yMax()));
}

// Edges touching count: a rectangle of no size inside the clip still shows its text.
bool shows(const Rect& bounds, const Rect& clip) {
    // Only the bounds may be without size; a clip without area shows nothing, even where the edges
    // touch.
    return clip.width > 0.0f && clip.height > 0.0f && bounds.xMax() >= clip.xMin() && bounds.xMin() <= clip.xMax() &&
           bounds.yMax() >= clip.yMin() && bounds.yMin() <= clip.yMax();
}

// The corners run bottom left, top left, top right, bottom right in local space. Callers rely on
// this order: corners 0 to 1 span the height and 1 to 2 the width.
DrawQuad screenQuad(const Transform& t, const Rect& local, const Camera* camera) {
    const Vector3 corners[4] = {{local.xMin(), local.yMin(), 0.0f},
                                {local.xMin(), local.yMax(), 0.0f},
                                {local.xMax(), local.yMax(), 0.0f},
                                {local.xMax(), local.yMin(), 0.0f}};
    const Matrix4x4& m = t.localToWorldMatrix();
    DrawQuad q;
    for (int i = 0; i < 4; ++i) q[i] = RectTransformUtility::worldToScreenPoint(camera, m.multiplyPoint3x4(corners[i]));
    return q;
}

// Alpha is left as it is, so an outline fades together with its fill.
Color darker(const Color& c) { return {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, c.a}; }

// A placeholder's label is often all that tells one picture from another, so it is as large as
// its shape holds: its letters (the window's font runs about 0.6 of its size a letter) across nine
// tenths of the shape's width where the label's band lies, within its height, at most 40.
float placeholderLabelSize(DrawShape shape, float width, float height, const std::string& label) {
    // Each formula solves for the size at which the label's run equals the width left at the edge
    // of a centred band of that height. With width and height 100 and five letters, run is 3 and
    // across 90: a rectangle gives 30, an ellipse about 28.7, a diamond about 23 and a triangle
    // about 13. The height must be above zero, which emitImage() ensures by leaving out small
    // shapes first.
    size_t letters = 0;
    for (const unsigned char c : label) letters += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
    // Counting at least one letter keeps run above zero, as it is a divisor below.
    const float run = 0.6f * static_cast<float>(std::max<size_t>(letters, 1)), across = 0.9f * width;
    const float narrowing = across / height;  // how fast the shape narrows as the band grows
    float size = across / run, tallest = 0.45f * height;
    switch (shape) {
        case DrawShape::Ellipse: size = across / std::sqrt(run * run + narrowing * narrowing); break;
        case DrawShape::Diamond: size = across / (run + narrowing); break;
        case DrawShape::Triangle: size = 0.5f * across / (run + 0.5f * narrowing); break;
        default: tallest = 0.6f * height; break;  // a flat bar holds a line of its own height
    }
    // The lower limit wins over the fit: forty letters across a width of 100 would fit at 3.75 but
    // are set at 10, wider than the shape.
    return std::clamp(std::min(size, tallest), 10.0f, 40.0f);
}

TextHAlign hAlignOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft: return TextHAlign::Left;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return TextHAlign::Center;
        // Takes the three right-hand anchors, and any value outside the enum.
        default: return TextHAlign::Right;
    }
}

TextVAlign vAlignOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return TextVAlign::Top;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return TextVAlign::Middle;
        default: return TextVAlign::Bottom;
    }
}

// Measured along the side itself, so a rotated quad gives its true width and height, which its
// upright bounds would not.
float edge(const Vector2& a, const Vector2& b) { return (b - a).magnitude(); }

// The largest rectangle of the sprite's proportions inside `r`, centred.
Rect fitted(const Rect& r, const Sprite& sprite) {
    const Vector2 size = sprite.nativeSize();
    // Without a size on both sides there is no proportion to keep, and the divisions below would
    // be by zero, so the rectangle is returned unchanged.
    if (size.x <= 0.0f || size.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float aspect = size.x / size.y;
    float w = r.width, h = r.height;
    // A square sprite in a 200 by 100 rectangle has aspect 1, below the rectangle's 2, so the
    // width shrinks to 100 and the result starts 50 further right.
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    return Rect(r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h);
}

}  // namespace

void UIDrawer::draw(World& world, DrawList& out) {
    UISystem& ui = world.system<UISystem>();
    ui_ = &ui;
    // Counted before anything is drawn, so the first frame is 1 and a seen value of 0 in texts_
    // can only mean a new entry.
    ++frame_;
    screen_ = Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Roots hold offsets into paths_ and items hold indices into masks_, so these lists are
    // emptied together.
    roots_.clear();
    paths_.clear();
    masks_.clear();
    items_.clear();
    sequence_ = 0;

    // Root canvases, each with its place in the hierarchy (scene, then sibling indices).
    const auto scenes = world.loadedScenes();
    for (Canvas* c : ui.canvases()) {
        SceneObject& o = c->sceneObject();
        if (!o.activeInHierarchy()) continue;
        const UIParts* own = ui.parts(o);
        // An object counts once, for the canvas its parts record; another canvas component on it
        // makes no second root.
        if (!own || own->canvas != c) continue;
        // walk() reaches nested canvases from their root, so keeping one here would draw its
        // graphics twice.
        bool nested = false;
        for (Transform* p = o.transform().parent(); p && !nested; p = p->parent())
            if (const UIParts* up = ui.parts(p->sceneObject()); up && up->canvas) nested = true;
        if (nested) continue;  // drawn with the canvas above (or hidden by a disabled one)
        Root r;
        r.canvas = c;
        // Kept as an offset because paths_ grows with each root and may move its storage.
        r.path = paths_.size();
        // Numbers are gathered from the canvas upwards, then the scene index, then turned round. A
        // canvas that is sibling 2 under a top object that is sibling 1 in scene 0 pushes 2, 1, 0
        // and ends as 0, 1, 2.
        for (const Transform* t = &o.transform(); t; t = t->parent()) paths_.push_back(t->siblingIndex());
        // Stays 0 when the object's scene is not among the loaded ones, which places the canvas
        // with the first scene.
        int sceneIndex = 0;
        for (size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i] == o.transform().root().sceneObject().scene()) sceneIndex = static_cast<int>(i);
        paths_.push_back(sceneIndex);
        r.pathLength = paths_.size() - r.path;
        // Starts at this root's own offset, since the paths of earlier roots share the vector.
        std::reverse(paths_.begin() + static_cast<std::ptrdiff_t>(r.path), paths_.end());
        roots_.push_back(r);
    }
    // The highest level at which two paths differ decides: 0, 1, 2 comes before 0, 3.
    std::sort(roots_.begin(), roots_.end(), [&](const Root& a, const Root& b) {
        const auto ia = paths_.begin() + static_cast<std::ptrdiff_t>(a.path);
        const auto ib = paths_.begin() + static_cast<std::ptrdiff_t>(b.path);
        return std::lexicographical_compare(ia, ia + static_cast<std::ptrdiff_t>(a.pathLength), ib,
                                            ib + static_cast<std::ptrdiff_t>(b.pathLength));
    });

    // Walking the roots in hierarchy order numbers every graphic in drawing order.
    for (const Root& r : roots_) {
        Canvas& c = *r.canvas;
        State s;
        s.camera = c.eventCamera();
        if (c.renderMode() == RenderMode::WorldSpace && !s.camera) continue;  // seen by no camera
        // A canvas in a camera mode that has no camera to give is drawn as an overlay too.
        s.overlay = s.camera == nullptr && c.renderMode() != RenderMode::WorldSpace;
        s.depth = s.camera ? s.camera->depth : 0.0f;
        s.sortingOrder = c.sortingOrder;
        // Groups above the canvas fade it too.
        for (const Transform* p = c.transform().parent(); p; p = p->parent()) {
            const UIParts* parts = ui.parts(p->sceneObject());
            CanvasGroup* g = parts ? parts->group : nullptr;
            if (!g || !g->enabled()) continue;
            s.alpha *= g->alpha;
            // The group's own alpha has been multiplied in by now; only those further up are left
            // out. A group at 0.5 that ignores its parents, below one at 0.2, gives 0.5 and not
            // 0.1. The canvas's own group is left to walk().
            if (g->ignoreParentGroups) break;
        }
        // collect() needs this transform to place renderer clip rectangles, so it must be set
        // before the walk.
        root_ = &c.transform();
        walk(c.sceneObject(), s);
    }

    // std::sort does not keep equal items in order, but the sequence differs for each item and
    // settles every tie.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.overlay != b.overlay) return b.overlay;
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.sequence < b.sequence;
    });

    open_.clear();
    for (const Item& item : items_) {
        // Mask clips are opened outside the item's own clip. That one is popped straight after the
        // item, so the top of the stack is a mask again when openMasks() next pops.
        openMasks(item.mask, out);
        if (item.clipped) out.pushClip(item.clip);
        emit(item, out);
        if (item.clipped) out.popClip();
    }
    // An empty chain closes the masks the last item left open, so the list's clips balance.
    openMasks(-1, out);

    // Parsed texts of graphics gone for a while are dropped.
    if (frame_ % 256 == 0)
        for (auto it = texts_.begin(); it != texts_.end();)
            it = frame_ - it->second.seen > 256 ? texts_.erase(it) : std::next(it);
}

// State comes by value, so what an object changes reaches its children but not its siblings.
void UIDrawer::walk(SceneObject& object, State state) {
    // Testing the object's own flag is enough: draw() checked the root's ancestors and the walk
    // stops at each inactive object.
    if (!object.activeSelf()) return;
    const UIParts* parts = ui_->parts(object);
    bool hideGraphic = false;
    if (parts) {
        if (Canvas* c = parts->canvas) {
            if (!c->enabled()) return;  // a disabled canvas hides everything below it
            if (c->overrideSorting) {
                state.sortingOrder = c->sortingOrder;
                state.mask = -1;  // a canvas sorting on its own leaves the masks above it
            }
        }
        // With 0.5 from above, a group at 0.4 gives 0.2, or 0.4 if it ignores its parents. A
        // disabled group passes the alpha on unchanged.
        if (CanvasGroup* g = parts->group; g && g->enabled())
            state.alpha = g->ignoreParentGroups ? g->alpha : state.alpha * g->alpha;
        if (Mask* m = parts->mask; m && m->enabled()) {
            if (RectTransform* rt = m->rectTransform()) {
                MaskNode node;
                // Masks clip by the upright screen bounds of their rectangle, so a rotated mask
                // lets through its whole bounding box.
                node.own = DrawList::boundsOf(screenQuad(object.transform(), rt->rect(), state.camera));
                node.visible =
                    state.mask >= 0 ? intersect(node.own, masks_[static_cast<size_t>(state.mask)].visible) : node.own;
                node.parent = state.mask;
                masks_.push_back(node);
                // Set before collect() runs, so the mask clips its own object's graphics as well
                // as those below. It is an index because masks_ may move as it grows.
                state.mask = static_cast<int>(masks_.size()) - 1;
            }
            hideGraphic = !m->showMaskGraphic;
        }
    }
    // The object goes before its children and so gets lower sequence numbers, which puts the
    // children on top.
    collect(object, parts, state, hideGraphic);
    Transform& t = object.transform();
    const int children = t.childCount();
    for (int i = 0; i < children; ++i) walk(t.child(i).sceneObject(), state);
}

// typeid on the reference gives the concrete type, so a class derived from Image gets its own
// entry with the kind ImageItem.
uint8_t UIDrawer::kindOf(Component& c) {
    const std::type_info* type = &typeid(c);
    if (auto it = kinds_.find(type); it != kinds_.end()) return it->second;
    uint8_t kind = NotDrawn;
    // Image and Text are Graphics as well, so they must be tried first or they would be drawn as
    // plain rectangles.
    if (dynamic_cast<Image*>(&c)) kind = ImageItem;
    else if (dynamic_cast<Text*>(&c)) kind = TextItem;
    else if (dynamic_cast<Graphic*>(&c)) kind = GraphicItem;
    else if (dynamic_cast<UIParticle*>(&c)) kind = ParticleItem;
    kinds_.emplace(type, kind);
    return kind;
}

void UIDrawer::collect(SceneObject& object, const UIParts* parts, const State& state, bool hideFirstGraphic) {
    CanvasRenderer* renderer = parts ? parts->renderer : nullptr;
    bool firstGraphic = true;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        const uint8_t kind = kindOf(c);
        if (kind == NotDrawn) continue;
        Item item;
        item.kind = kind;
        item.overlay = state.overlay;
        item.depth = state.depth;
        item.sortingOrder = state.sortingOrder;
        item.mask = state.mask;
        item.camera = state.camera;
        item.what = &c;
        // This rectangle serves only to leave out items that cannot show; the cutting is done by
        // the clips pushed while emitting.
        Rect visible = state.mask >= 0 ? intersect(screen_, masks_[static_cast<size_t>(state.mask)].visible) : screen_;
        if (kind == ParticleItem) {
            auto& particles = static_cast<UIParticle&>(c);
            // Written as not above zero, so an alpha that is not a number is turned away as well.
            if (!particles.enabled() || !particles.particleSystem() || !(state.alpha > 0.0f)) continue;
            item.alpha = state.alpha;
            // Particles check their own place against what shows.
            item.quad = DrawList::quadOf(visible);
        } else {
            auto& g = static_cast<Graphic&>(c);
            const bool hidden = firstGraphic && hideFirstGraphic;
            // Cleared before the enabled test: a mask hides the first graphic in component order,
            // even if that one is disabled, and later graphics still draw.
            firstGraphic = false;
            if (hidden || !g.enabled()) continue;
            if (renderer && renderer->cull) continue;
            item.alpha = state.alpha * g.color().a;
            if (!(item.alpha > 0.0f)) continue;
            RectTransform* rt = g.rectTransform();
            if (!rt) continue;
            Rect local = rt->rect();
            if (kind == ImageItem) {
                const auto& image = static_cast<const Image&>(g);
                if (image.preserveAspect && image.sprite() &&
                    (image.type == ImageType::Simple || image.type == ImageType::Filled))
                    local = fitted(local, *image.sprite());
            } else if (kind == TextItem && static_cast<const Text&>(g).text().empty()) {
                continue;
            }
            // Clipping counts only while the renderer is enabled, whereas cull above is obeyed
            // either way.
            if (renderer && renderer->enabled() && renderer->hasRectClipping()) {
                // The renderer's clip lies in the root canvas's space.
                item.clip = DrawList::boundsOf(screenQuad(*root_, renderer->clipRect(), state.camera));
                item.clipped = true;
                visible = intersect(visible, item.clip);
            }
            item.quad = screenQuad(g.transform(), local, state.camera);
            if (!shows(DrawList::boundsOf(item.quad), visible)) continue;
        }
        // Numbers go only to items that are kept; their order matters, not their values.
        item.sequence = sequence_++;
        items_.push_back(item);
    }
}

// Moves the open clips from the last item's mask chain to this one's, keeping the shared outer
// part. With 0, 1, 2 open and 0, 3 wanted, it pops twice and pushes 3.
void UIDrawer::openMasks(int mask, DrawList& out) {
    chain_.clear();
    for (int m = mask; m >= 0; m = masks_[static_cast<size_t>(m)].parent) chain_.push_back(m);
    std::reverse(chain_.begin(), chain_.end());
    size_t same = 0;
    while (same < open_.size() && same < chain_.size() && open_[same] == chain_[same]) ++same;
    while (open_.size() > same) {
        out.popClip();
        open_.pop_back();
    }
    for (size_t i = same; i < chain_.size(); ++i) {
        // Each mask pushes its own rectangle, since those above it have their own clips on the
        // stack; the narrowed one serves collect().
        out.pushClip(masks_[static_cast<size_t>(chain_[i])].own);
        open_.push_back(chain_[i]);
    }
}

void UIDrawer::emit(const Item& item, DrawList& out) {
    switch (item.kind) {
        case ImageItem: emitImage(static_cast<const Image&>(static_cast<const Graphic&>(*item.what)), item, out); break;
        case TextItem: emitText(static_cast<const Text&>(static_cast<const Graphic&>(*item.what)), item, out); break;
        case ParticleItem: emitParticles(*static_cast<const UIParticle*>(item.what), item, out); break;
        default: {
            Color c = static_cast<const Graphic*>(item.what)->color();
            // Replaced, not multiplied: item.alpha already contains the colour's alpha, which
            // would otherwise count twice.
            c.a = item.alpha;
            out.shape(item.quad, DrawShape::Rect, c);
        }
    }
}

void UIDrawer::emitImage(const Image& image, const Item& item, DrawList& out) {
    Color color = image.color();
    color.a = item.alpha;
    DrawShape shape = DrawShape::Rect;
    const PlaceholderLook* look = nullptr;
    if (const Sprite* sprite = image.sprite()) {
        look = &PlaceholderArt::sprite(sprite->name());
        color = look->color * color;
        shape = look->shape;
    }
    // Tested again because the placeholder's colour brings an alpha of its own.
    if (!(color.a > 0.0f)) return;
    const DrawQuad& q = item.quad;
    switch (image.type) {
        case ImageType::Filled: {
            // Every method but Horizontal and Vertical fills radially, and there the last argument
            // means anticlockwise instead of the far end.
            DrawFill fill = DrawFill::Radial;
            bool other = !image.fillClockwise;
            if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical) {
                fill = image.fillMethod == FillMethod::Horizontal ? DrawFill::Horizontal : DrawFill::Vertical;
                other = image.fillOrigin == 1;  // right, or top
            }
            out.filled(q, shape, color, fill, image.fillAmount(), other);
            break;
        }
        case ImageType::Sliced: {
            const float side = std::min(edge(q[0], q[1]), edge(q[1], q[2]));
            if (image.fillCenter) out.shape(q, shape, color);
            // Drawn after the fill so it lies on top. Its thickness is 6 percent of the shorter
            // side, held to 2 to 6: a side of 50 gives 3, one of 200 gives 6.
            out.shape(q, shape, darker(color), std::clamp(side * 0.06f, 2.0f, 6.0f));
            break;
        }
        default: out.shape(q, shape, color);
    }
    if (look && !look->label.empty()) {
        const float height = edge(q[0], q[1]), width = edge(q[1], q[2]);
        if (std::min(width, height) < 24.0f) return;  // too small to read
        // Dark letters on light colours and white on dark ones, at the image's alpha so both fade
        // together.
        const Color ink =
            color.grayscale() > 0.5f ? Color(0.1f, 0.1f, 0.1f, color.a) : Color(1.0f, 1.0f, 1.0f, color.a);
        out.label(q, look->label, placeholderLabelSize(shape, width, height, look->label), ink);
    }
}

// Parses again only when the entry is new or the text or its rich flag has changed. The reference
// outlives later insertions, as unordered_map does not move its elements, and entries are erased
// only after the items are emitted.
const UIDrawer::TextRuns& UIDrawer::runsOf(const Text& text) {
    TextRuns& r = texts_[&text];
    if (r.seen == 0 || r.source != text.text() || r.rich != text.richText) {
        r.source = text.text();
        r.rich = text.richText;
        r.runs = text.runs();
        r.plain = text.plainText();
    }
    // Keeps the entry from the sweep in draw(): one last seen at frame 200 survives frame 256 and
    // goes at 512.
    r.seen = frame_;
    return r;
}

void UIDrawer::emitText(const Text& text, const Item& item, DrawList& out) {
    const TextRuns& r = runsOf(text);
    const bool sprites = std::any_of(r.runs.begin(), r.runs.end(),
                                     [](const RichTextRun& run) { return run.kind == RichTextRun::Kind::Sprite; });
    if (r.plain.empty() && !sprites) return;  // only tags: nothing to read
    Color color = text.color();
    color.a = item.alpha;
    // Font sizes are in canvas units: scaled like the text's rectangle on screen.
    const Transform& t = text.transform();
    // Projecting the origin and a point one unit up gives the pixels per unit: at 1.5, a font size
    // of 20 is laid out at 30.
    const Vector2 a = RectTransformUtility::worldToScreenPoint(item.camera, t.transformPoint(Vector3::zero()));
    const Vector2 b =
        RectTransformUtility::worldToScreenPoint(item.camera, t.transformPoint(Vector3(0.0f, 1.0f, 0.0f)));
    const float pixels = edge(a, b);
    out.text(item.quad, r.plain, r.runs, text.fontSize * pixels, color, hAlignOf(text.alignment),
             vAlignOf(text.alignment));
}

void UIDrawer::emitParticles(const UIParticle& particles, const Item& item, DrawList& out) {
    const ParticleSystem* system = particles.particleSystem();
    if (!system) return;
    // For particles the quad carries the visible area that collect() worked out, not a shape to
    // draw.
    const Rect visible = DrawList::boundsOf(item.quad);
    const Sprite* sprite = particles.sprite(0);
    const PlaceholderLook* look = sprite ? &PlaceholderArt::sprite(sprite->name()) : nullptr;
    const Transform& t = particles.transform();
    // The component's own axes span the squares, so particles lie in its plane and turn with it.
    const Vector3 right = t.rotation() * Vector3::right();
    const Vector3 up = t.rotation() * Vector3::up();
    // Only the x scale counts, and its sign is dropped so that a mirrored parent does not swap the
    // corners.
    const float scale = particles.scale * std::fabs(t.lossyScale().x);
    for (const Particle& p : system->particles()) {
        if (!p.alive()) continue;
        Color color = look ? look->color * p.startColor : p.startColor;
        // Multiplied here, unlike for graphics, because item.alpha holds only the groups' share
        // and each particle has its own.
        color.a *= item.alpha;
        if (!(color.a > 0.0f)) continue;
        const Vector3 centre = particles.drawnPosition(p);
        const float half = 0.5f * p.startSize * scale;
        // Same corner order as screenQuad().
        const Vector3 corners[4] = {centre - right * half - up * half, centre - right * half + up * half,
                                    centre + right * half + up * half, centre + right * half - up * half};
        DrawQuad q;
        for (int i = 0; i < 4; ++i) q[i] = RectTransformUtility::worldToScreenPoint(item.camera, corners[i]);
        if (!shows(DrawList::boundsOf(q), visible)) continue;
        out.shape(q, look ? look->shape : DrawShape::Ellipse, color);
    }
}

}  // namespace engine
