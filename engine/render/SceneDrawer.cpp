/*
 * Turns the listed renderers, the texts and the particles of the current world into flat shapes
 * and text as a projection sees them. Each draw() empties the item list, lets three collectors
 * project and cull into it, sorts small keys that point at the items and emits them in that order.
 * Looks and text runs are kept between draws in caches indexed by position in the scene lists and
 * checked by serial. Items refer to cache slots by index, so the caches must not change between
 * collecting and emitting.
 */
#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderers.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

enum Kind : uint8_t { Other, SpriteKind, MeshKind, SkinnedKind, TrailKind };
enum ItemKind : uint8_t { ShapeItem, LabelledShapeItem, TextItem };

// With character size and scale at 1, a font size of 36 gives a line half a unit high.
constexpr float TextUnitsPerPoint = 1.0f / 72.0f;
// A particle of size 2 is drawn half a unit wide.
constexpr float ParticleWidthPerSize = 0.25f;
// Smallest width of trail dots and particles, so that distant ones do not vanish.
constexpr float MinDotPixels = 3.0f;
constexpr float TrailDotUnits = 0.15f;

// A float's bits as an unsigned number in the float's own order.
uint32_t ordered(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    // Negative floats grow as integers when they should shrink, so all their bits are inverted;
    // the others only get the top bit set, which puts them above. So -2 gives 0x3FFFFFFF, -1 gives
    // 0x407FFFFF and 1 gives 0xBF800000.
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

Vector3 absolute(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Half the box's extent along a direction.
float reach(const Vector3& extents, const Vector3& axis) {
    // Each side adds its share whatever the sign of the axis: extents (1, 2, 3) along (0.6, 0,
    // 0.8) reach 0.6 + 2.4 = 3.
    return std::fabs(axis.x) * extents.x + std::fabs(axis.y) * extents.y + std::fabs(axis.z) * extents.z;
}

// The box a local box becomes through a transform's matrix.
void worldBox(const Matrix4x4& m, const Vector3& lo, const Vector3& hi, Vector3& center, Vector3& extents) {
    // Corner 0 seeds both limits and the loop adds the other seven. Two opposite corners would not
    // do, since under a rotation any corner can be the outermost.
    Vector3 mn = m.multiplyPoint3x4(lo), mx = mn;
    for (int i = 1; i < 8; ++i) {
        const Vector3 p = m.multiplyPoint3x4({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        mn = Vector3::min(mn, p);
        mx = Vector3::max(mx, p);
    }
    center = (mn + mx) * 0.5f;
    extents = (mx - mn) * 0.5f;
}

const PlaceholderLook& modelLook(const Renderer& r) {
    const Transform& own = r.transform();
    // The nearest described name wins, from the object itself upwards, so the parts of a model can
    // take their look from an ancestor.
    for (const Transform* t = &own; t; t = t->parent()) {
        const PlaceholderLook& look = PlaceholderArt::model(t->sceneObject().name());
        if (look.described) return look;
    }
    // With nothing described, the parent's name chooses the default look, which gives sibling
    // parts one common colour.
    const Transform* parent = own.parent();
    return PlaceholderArt::model((parent ? parent : &own)->sceneObject().name());
}

// No parent, or one whose world matrix and scale are the identity: a child's world place and
// scale are then its local ones.
bool plainParent(const Transform* parent) {
    return !parent || (parent->localToWorldMatrix() == Matrix4x4::identity() && parent->lossyScale() == Vector3::one());
}

// Wraps the text in a single run of default style without parsing it, so tags in a label would be
// drawn as written.
std::vector<RichTextRun> plainRuns(const std::string& text) {
    if (text.empty()) return {};
    RichTextRun run;
    run.text = text;
    return {run};
}

}  // namespace

// ---------------------------------------------------------------- projection

SceneProjection SceneProjection::of(const Camera& camera) {
    SceneProjection p;
    const Transform& t = camera.transform();
    const Quaternion rotation = t.rotation();
    p.eye = t.position();
    p.right = rotation * Vector3::right();
    p.up = rotation * Vector3::up();
    p.forward = rotation * Vector3::forward();
    p.orthographic = camera.orthographic;
    p.viewport = camera.pixelRect();
    p.center = {p.viewport.x + p.viewport.width * 0.5f, p.viewport.y + p.viewport.height * 0.5f};
    // Pixels per unit at distance 1: a viewport 1080 high with a half height of 5 units gives 540
    // / 5 = 108. A perspective view divides this by the depth later.
    p.scale = p.viewport.height * 0.5f / camera.halfHeightAt(1.0f);
    p.nearClip = camera.nearClipPlane;
    p.farClip = camera.farClipPlane;
    return p;
}

SceneProjection SceneProjection::topDown(const Vector2& field, const Vector2& screenPoint, float pixelsPerUnit,
                                         const Rect& viewport) {
    SceneProjection p;
    constexpr float height = 500.0f;
    // The field's y is world z. The eye is 500 up and looks down with clip distances 0 to 1000, so
    // centres from height 500 down to -500 are kept.
    p.eye = {field.x, height, field.y};
    p.right = Vector3::right();
    p.up = Vector3::forward();
    p.forward = Vector3::down();
    p.orthographic = true;
    p.scale = pixelsPerUnit;
    // The field point lands on this screen point, which need not be the middle of the viewport.
    p.center = screenPoint;
    p.viewport = viewport;
    p.nearClip = 0.0f;
    p.farClip = 2.0f * height;
    return p;
}

Vector3 SceneProjection::toScreen(const Vector3& world) const {
    const Vector3 d = world - eye;
    const float z = Vector3::dot(d, forward);
    // A depth near zero is replaced to avoid dividing by zero, and a point behind the eye comes
    // out mirrored. Callers therefore test the returned z against the clip distances before using
    // x and y. At depth 10 and scale 540, a point 2 units to the right lands 108 pixels right of
    // the centre.
    const float k = orthographic ? scale : scale / (std::fabs(z) < 1e-7f ? 1e-7f : z);
    return {center.x + Vector3::dot(d, right) * k, center.y + Vector3::dot(d, up) * k, z};
}

float SceneProjection::pixelsPerUnit(float distance) const {
    return orthographic ? scale : scale / std::max(distance, 1e-7f);
}

// ---------------------------------------------------------------- drawing

void SceneDrawer::draw(DrawList& list) {
    // The listed cameras spare the scene walk of Camera::main(); with more than one main
    // candidate its hierarchy order decides.
    const SceneRenderers* cameras = SceneRenderers::find();
    if (!cameras) return;
    const Camera* found = nullptr;
    for (const auto& entry : cameras->cameras()) {
        const Camera& c = *entry.component;
        if (!c.isMain && !c.sceneObject().compareTag(Camera::MainCameraTag)) continue;
        if (found) {
            found = Camera::main();
            break;
        }
        found = &c;
    }
    if (found) draw(list, *found);
}

void SceneDrawer::draw(DrawList& list, const Camera& camera) { draw(list, SceneProjection::of(camera)); }

// The caches hold copies of the looks, and neither a content change nor a renamed object makes an
// entry stale. Dropping the entries is what gets them looked up again.
void SceneDrawer::forget() {
    renderers_.clear();
    texts_.clear();
}

bool SceneDrawer::place(const SceneProjection& view, const Vector3& center, const Vector3& extents, Rect& out,
                        float& distance) const {
    const Vector3 at = view.toScreen(center);
    // Depth is judged by the centre alone, so a large object appears or disappears as a whole.
    if (at.z < view.nearClip || at.z > view.farClip) return false;
    const float k = view.pixelsPerUnit(at.z);
    // One scale, taken at the centre's depth, serves the whole box, so perspective within the box
    // is ignored.
    const float w = reach(extents, view.right) * k, h = reach(extents, view.up) * k;
    out = Rect::minMaxRect(at.x - w, at.y - h, at.x + w, at.y + h);
    distance = at.z;
    // A degenerate shape still shows as a point if its centre is on screen.
    if (w <= 0 || h <= 0) return view.viewport.contains({at.x, at.y});
    return out.overlaps(view.viewport);
}

void SceneDrawer::resolve(RendererCache& c, Renderer& r, uint64_t serial) {
    // The slot may have belonged to another renderer, so everything from before is wiped first.
    c = RendererCache{};
    c.serial = serial;
    c.parent = r.transform().parent();
    c.skipped = skip && skip(r);
    // The serial is already stored, so collectRenderers() passes over this slot without asking
    // skip again until a different serial turns up in it.
    if (c.skipped) return;
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&r)) {
        c.kind = SpriteKind;
        c.spriteChanges = sprite->spriteChanges();
        if (const Sprite* shown = sprite->sprite()) c.look = PlaceholderArt::sprite(shown->id());
    } else if (dynamic_cast<TrailRenderer*>(&r)) {
        c.kind = TrailKind;
        c.look = modelLook(r);
    } else {
        c.kind = dynamic_cast<SkinnedMeshRenderer*>(&r) ? SkinnedKind : dynamic_cast<MeshRenderer*>(&r) ? MeshKind : Other;
        // The text's own renderer: the text is what shows.
        if (c.kind == MeshKind && r.getComponent<TextMesh>()) c.skipped = true;
        // The filter is looked up once, but meshBox() asks it for the mesh on every draw, so a
        // swapped mesh shows without a new resolve.
        if (c.kind == MeshKind) c.filter = r.getComponent<MeshFilter>();
        c.look = modelLook(r);
    }
    c.label = plainRuns(c.look.label);
}

void SceneDrawer::meshBox(const RendererCache& c, const Renderer& r, Vector3& center, Vector3& extents) const {
    const Transform& t = r.transform();
    Bounds local;
    if (c.kind == SkinnedKind) local = r.localBounds();
    else if (const MeshFilter* filter = c.filter.get())
        if (const Mesh* mesh = filter->sharedMesh()) local = mesh->bounds();
    // Without a mesh, or with one of no size, a cube of meshlessSize times the scale stands in. If
    // meshlessSize were 1, a scale of (2, 1, 1) would give extents (1, 0.5, 0.5). The scale is
    // taken as absolute because a mirrored object would otherwise get negative extents.
    if (local.extents == Vector3::zero()) {
        center = t.position();
        extents = absolute(t.lossyScale()) * (0.5f * meshlessSize);
    } else {
        worldBox(t.localToWorldMatrix(), local.min(), local.max(), center, extents);
    }
}

void SceneDrawer::collectRenderers(const SceneProjection& view) {
    const SceneRenderers* list = SceneRenderers::find();
    if (!list) return;
    const auto& entries = list->renderers();
    // The cache only grows; slots beyond a shortened list stay behind, and the serial check sorts
    // out whether they still fit when used again.
    if (renderers_.size() < entries.size()) renderers_.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        RendererCache& c = renderers_[i];
        // Left out until enabled again: no need to touch the renderer.
        if (c.skipped && c.serial == entries[i].serial) continue;
        Renderer& r = *entries[i].component;
        // The serial is compared first because the cached kind, and with it the static_cast below,
        // holds only for the renderer the slot was resolved for. The parent counts because
        // modelLook() climbs through it, and the sprite counter because the look comes from the
        // sprite's id.
        const bool stale = c.serial != entries[i].serial || c.parent != r.transform().parent() ||
                           (c.kind == SpriteKind && static_cast<const SpriteRenderer&>(r).spriteChanges() != c.spriteChanges);
        if (stale) resolve(c, r, entries[i].serial);
        // Tested again after resolve(), which may just have marked the slot as skipped.
        if (c.skipped || c.kind == Other) continue;

        const Transform& t = r.transform();
        Vector3 center, extents;
        Color color = c.look.color;
        if (c.kind == SpriteKind) {
            const auto& sprite = static_cast<const SpriteRenderer&>(r);
            const Sprite* shown = sprite.sprite();
            if (!shown) continue;
            const Bounds local = shown->bounds();
            worldBox(t.localToWorldMatrix(), local.min(), local.max(), center, extents);
            color = color * sprite.color;
        } else if (c.kind == TrailKind) {
            const auto& trail = static_cast<const TrailRenderer&>(r);
            const int n = trail.positionCount();
            for (int p = 0; p < n; ++p) {
                Item item;
                const float half = TrailDotUnits * 0.5f;
                if (!place(view, trail.getPosition(p), {half, half, half}, item.rect, item.distance)) continue;
                const float minHalf = MinDotPixels * 0.5f;
                // Widened about its centre after culling, so a dot that place() rejected does not
                // come back through its larger size.
                if (item.rect.width < MinDotPixels)
                    item.rect = Rect::minMaxRect(item.rect.center().x - minHalf, item.rect.center().y - minHalf,
                                                 item.rect.center().x + minHalf, item.rect.center().y + minHalf);
                item.layer = r.sortingLayerId;
                item.order = r.sortingOrder;
                item.serial = entries[i].serial;
                // The point's index separates dots of one trail that lie at the same distance.
                item.sub = static_cast<uint32_t>(p);
                item.shape = DrawShape::Ellipse;
                item.color = color;
                // Fades along the trail: four points get 1/4, 2/4, 3/4 and all of the alpha, so
                // the last is the strongest.
                item.color.a *= static_cast<float>(p + 1) / static_cast<float>(n);
                items_.push_back(item);
            }
            continue;
        } else {
            meshBox(c, r, center, extents);
        }
        Item item;
        if (!place(view, center, extents, item.rect, item.distance)) continue;
        item.layer = r.sortingLayerId;
        item.order = r.sortingOrder;
        item.serial = entries[i].serial;
        item.kind = c.look.label.empty() || item.rect.height < MinLabelPixels ? ShapeItem : LabelledShapeItem;
        item.shape = c.look.shape;
        // The slot in renderers_, from which the emitting loop fetches the label.
        item.source = static_cast<uint32_t>(i);
        item.color = color;
        items_.push_back(item);
    }
}

void SceneDrawer::collectTexts(const SceneProjection& view) {
    const SceneRenderers* list = SceneRenderers::find();
    if (!list) return;
    const auto& entries = list->texts();
    if (texts_.size() < entries.size()) texts_.resize(entries.size());
    // Texts share a few parents (a pool's host); one that leaves places and scales as they
    // are spares working out each moving text's world matrix.
    const Transform* parent = nullptr;
    bool parentKnown = false, parentPlain = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TextMesh& text = *entries[i].component;
        TextCache& c = texts_[i];
        // Comparing the stored string catches an edited text; colour, sizes and position are read
        // afresh on each draw and need no check.
        if (c.serial != entries[i].serial || c.source != text.text()) {
            c.serial = entries[i].serial;
            c.source = text.text();
            c.runs = text.runs();
            c.plain = text.richText ? RichText::plainText(c.source) : c.source;
        }
        if (c.plain.empty() || text.color.a <= 0.0f) continue;
        const Transform& t = text.transform();
        // A null parent is a valid answer for a root object, so parentKnown is needed to tell it
        // from not having looked yet.
        if (!parentKnown || t.parent() != parent) {
            parent = t.parent();
            parentKnown = true;
            parentPlain = plainParent(parent);
        }
        const float scale = std::fabs(parentPlain ? t.localScale().y : t.lossyScale().y);
        const float height = text.characterSize * text.fontSize * TextUnitsPerPoint * scale;
        // Wide enough for the line; the rasteriser lays the runs out inside.
        const float width = height * 0.6f * static_cast<float>(std::max<size_t>(c.plain.size(), 1));
        const Vector3 at = view.toScreen(parentPlain ? t.localPosition() : t.position());
        if (at.z < view.nearClip || at.z > view.farClip) continue;
        // Face on, whatever the view: a world text turns to the camera.
        const float k = view.pixelsPerUnit(at.z);
        Item item;
        item.rect = Rect::minMaxRect(at.x - width * 0.5f * k, at.y - height * 0.5f * k, at.x + width * 0.5f * k,
                                     at.y + height * 0.5f * k);
        if (!item.rect.overlaps(view.viewport)) continue;
        item.distance = at.z;
        item.serial = entries[i].serial;
        item.kind = TextItem;
        item.source = static_cast<uint32_t>(i);
        item.color = text.color;
        items_.push_back(item);
    }
}

void SceneDrawer::collectParticles(const SceneProjection& view) {
    const ParticleWorld* world = World::current().findSystem<ParticleWorld>();
    if (!world) return;
    for (const ParticleSystem* system : world->systems()) {
        if (!system->isActiveAndEnabled() || system->particleCount() == 0) continue;
        // Every space other than World is treated as local and goes through the system's matrix.
        // Only the position does; the size below is not scaled by the transform.
        const bool local = system->main.simulationSpace != SimulationSpace::World;
        const Matrix4x4& m = system->transform().localToWorldMatrix();
        for (const Particle& p : system->particles()) {
            const Vector3 at = local ? m.multiplyPoint3x4(p.position) : p.position;
            const Vector3 s = view.toScreen(at);
            if (s.z < view.nearClip || s.z > view.farClip) continue;
            // At 20 pixels per unit a particle of size 1 is 5 pixels wide; at 8 it would be 2 and
            // is raised to 3.
            const float half = std::max(p.startSize * ParticleWidthPerSize * view.pixelsPerUnit(s.z), MinDotPixels) * 0.5f;
            Item item;
            item.rect = Rect::minMaxRect(s.x - half, s.y - half, s.x + half, s.y + half);
            if (!item.rect.overlaps(view.viewport)) continue;
            item.distance = s.z;
            // The creation order fills the place a renderer's serial has in the sort key, and the
            // particle's id then splits ties within the system.
            item.serial = system->creationOrder();
            item.sub = static_cast<uint32_t>(p.id);
            item.shape = DrawShape::Ellipse;
            item.color = p.startColor;
            items_.push_back(item);
        }
    }
}

void SceneDrawer::draw(DrawList& list, const SceneProjection& view) {
    items_.clear();
    collectRenderers(view);
    collectTexts(view);
    collectParticles(view);

    // Sorted as packed keys: the items themselves are too big to move around.
    order_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        SortKey& key = order_[i];
        // Flipping the sign bit lets signed numbers compare correctly as unsigned ones: -1 becomes
        // 0x7FFFFFFF, just below 0 at 0x80000000. The layer sits in the upper half and so outranks
        // the order.
        key.first = (uint64_t(uint32_t(item.layer) ^ 0x80000000u) << 32) | (uint32_t(item.order) ^ 0x80000000u);
        // The inverted distance puts farther items first, so nearer ones are painted over them.
        // Equal distances fall back to the serial.
        key.second = (uint64_t(~ordered(item.distance)) << 32) | uint32_t(item.serial);
        // The index makes each key unique, so the order is fully determined although std::sort is
        // not stable. It also leads back to the item.
        key.third = (uint64_t(item.sub) << 32) | uint32_t(i);
    }
    std::sort(order_.begin(), order_.end(), [](const SortKey& a, const SortKey& b) {
        if (a.first != b.first) return a.first < b.first;
        if (a.second != b.second) return a.second < b.second;
        return a.third < b.third;
    });

    for (const SortKey& key : order_) {
        const Item& item = items_[uint32_t(key.third)];
        const DrawQuad quad = DrawList::quadOf(item.rect);
        if (item.kind == TextItem) {
            const TextCache& c = texts_[item.source];
            list.text(quad, c.plain, c.runs, item.rect.height, item.color, TextHAlign::Center, TextVAlign::Middle);
            continue;
        }
        list.shape(quad, item.shape, item.color);
        if (item.kind == LabelledShapeItem) {
            const RendererCache& c = renderers_[item.source];
            // Drawn straight after its own shape, so later items cover both together. The size is
            // 40% of the height up to a limit: 50 pixels give 20, while 100 give 28 and not 40.
            list.text(quad, c.look.label, c.label, std::min(item.rect.height * 0.4f, 28.0f), Color::white(),
                      TextHAlign::Center, TextVAlign::Middle);
        }
    }
}

}  // namespace engine
