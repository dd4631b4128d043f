#pragma once
// The scene model seen through a camera (or any SceneProjection), as draw commands: every
// renderer and world text enabled on an active object, and the live particles of every
// enabled emitter, drawn as placeholder art (engine/render/PlaceholderArt.h).
//
// What each thing looks like:
//   sprite renderer   the sprite's look (by its id) tinted by the renderer's colour; nothing
//                     without a sprite
//   mesh, skinned     the look of the nearest object, the renderer's own or an ancestor,
//   mesh renderer     whose name is a described model id; when none is described, the look
//                     of the renderer's parent (a model's renderers sit on its children,
//                     "Body" under "GoblinModel", so a fighter has one look), or of its own
//                     object at the top level. A mesh renderer beside a TextMesh is the
//                     text's and draws no shape.
//   trail renderer    its recorded points as dots in its mesh-rule colour, fading with age
//   TextMesh          its text, centred on its object, characterSize x fontSize / 72 world
//                     units high (the default 36: half a unit) times the object's scale
//   particle          a dot of its start colour, startSize / 4 world units wide, 3 pixels
//                     at least
// A look's label is written on its shape when the shape is tall enough to read it.
//
// Sizes come from the renderer's world bounds, seen face on at their centre's distance; a
// renderer without bounds of its own (no mesh, no sprite) stands for a cube of
// `meshlessSize` (a unit unless set) at its transform, scaled by it. Things whose centre is behind the near plane or past the far one,
// or whose shape misses the viewport, are skipped.
//
// Order, back to front: sorting layer id, then sorting order (ascending; particles and texts
// count as 0), then distance from the camera (farther first), then the time each thing was
// enabled (earlier first), so ties keep their order from frame to frame.
//
// A drawer keeps what it worked out per renderer (looks, labels, parsed texts) between
// frames and reuses its scratch lists; resolve again with forget() after looks change.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/DrawList.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RichText.h"
#include "engine/scene/Object.h"

namespace engine {

class Camera;
class MeshFilter;
class Renderer;
class Sprite;
class Transform;

// World points to screen pixels (origin bottom-left, y up) and distances in front.
struct SceneProjection {
    Vector3 eye;
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    Vector3 forward{0, 0, 1};
    bool orthographic = true;
    // Orthographic: pixels per world unit. Perspective: pixels per unit at distance 1.
    float scale = 1.0f;
    Vector2 center;  // where the view axis meets the screen
    Rect viewport;   // pixels; what misses it is not drawn
    float nearClip = 0.0f;
    float farClip = 1000.0f;

    // The camera's own mapping (Camera::worldToScreenPoint in front of it).
    static SceneProjection of(const Camera& camera);
    // Straight down the world's -y: world +x to the right, +z up the screen, `pixelsPerUnit`,
    // the world point (x, 0, z) = `field` at `screenPoint`.
    static SceneProjection topDown(const Vector2& field, const Vector2& screenPoint, float pixelsPerUnit,
                                   const Rect& viewport);

    // x, y in pixels, z the distance in front along the view axis.
    Vector3 toScreen(const Vector3& world) const;
    float pixelsPerUnit(float distance) const;
};

class SceneDrawer {
public:
    // Renderers the caller draws its own way (or not at all). Asked once per renderer each
    // time it is enabled or moves under another parent, not every frame.
    std::function<bool(const Renderer&)> skip;
    // World units of the cube a renderer without bounds of its own stands for.
    float meshlessSize = 1.0f;

    // Through the main camera; nothing without one.
    void draw(DrawList& list);
    void draw(DrawList& list, const Camera& camera);
    void draw(DrawList& list, const SceneProjection& view);

    // Drops what was worked out per renderer (after looks or `skip` changed).
    void forget();

    static constexpr float MinLabelPixels = 24.0f;

private:
    struct RendererCache {
        uint64_t serial = 0;
        const Transform* parent = nullptr;
        int spriteChanges = -1;
        Ref<MeshFilter> filter;
        uint8_t kind = 0;
        bool skipped = false;
        PlaceholderLook look;
        std::vector<RichTextRun> label;
    };
    struct TextCache {
        uint64_t serial = 0;
        std::string source;
        std::string plain;
        std::vector<RichTextRun> runs;
    };
    struct Item {
        int layer = 0;
        int order = 0;
        float distance = 0;
        uint64_t serial = 0;
        uint32_t sub = 0;     // particle id, trail point
        uint8_t kind = 0;     // shape, text
        DrawShape shape = DrawShape::Rect;
        uint32_t source = 0;  // cache slot of the renderer or text
        Rect rect;
        Color color;
    };

    void resolve(RendererCache& cache, Renderer& renderer, uint64_t serial);
    void meshBox(const RendererCache& cache, const Renderer& renderer, Vector3& center, Vector3& extents) const;
    void collectRenderers(const SceneProjection& view);
    void collectTexts(const SceneProjection& view);
    void collectParticles(const SceneProjection& view);
    bool place(const SceneProjection& view, const Vector3& center, const Vector3& extents, Rect& out,
               float& distance) const;

    std::vector<RendererCache> renderers_;
    std::vector<TextCache> texts_;
    std::vector<Item> items_;
    struct SortKey {
        uint64_t first, second, third;
    };
    std::vector<SortKey> order_;
};

}  // namespace engine
