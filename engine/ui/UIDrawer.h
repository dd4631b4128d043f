#pragma once
// Draws a world's user interface into a draw list, in the order pointer hits see it reversed
// (see EventSystem.h): camera and world canvases first (lower camera depth first), overlay
// canvases last; within those by the sorting order of the canvas that sorts each graphic
// (its root, or the nearest nested canvas that overrides sorting), then in hierarchy order.
// So the graphic drawn topmost at a point is the one a press there hits first.
//
// What is drawn: every active, enabled graphic under an enabled canvas (a disabled canvas
// hides what lies below it), with its colour's alpha times the alphas of the canvas groups
// above it (a group that ignores its parents ends the product); graphics at alpha 0, culled
// ones and ones lying wholly outside the screen or their clip are left out, so the frame's
// text list holds exactly what a player can read. Masks clip what lies below them (a clip
// pushed before, popped after); a mask that hides its graphic does not draw it; clip
// rectangles set on canvas renderers clip their graphic alone. Rectangles keep their four
// corners, so rotated ones draw rotated; overlay canvases map canvas world units to pixels,
// camera and world canvases go through their camera.
//
// Images: without a sprite a rectangle in their colour; with one, the sprite's placeholder
// look (colour times the image's, its shape, its label in small type): sliced images with a
// darker outline so panels read as panels, filled ones partly shown. Texts: their rich-text
// runs and plain text laid out in their rectangle. Interface particles: a small shape per
// live particle in its sprite's look.
//
// The draw reads the canvases as placed at the frame's start (the world's step places them).
// One drawer keeps its scratch space between frames, so a steady frame allocates little.

#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/RichText.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class Graphic;
class Image;
class SceneObject;
class Text;
class Transform;
class UIParticle;
class UISystem;
class World;
struct UIParts;

class UIDrawer {
public:
    // Appends the frame's user interface to `out`.
    void draw(World& world, DrawList& out);

private:
    // The state a walk carries down the hierarchy.
    struct State {
        bool overlay = true;
        float depth = 0.0f;
        int sortingOrder = 0;
        Camera* camera = nullptr;
        float alpha = 1.0f;
        int mask = -1;
    };
    struct MaskNode {
        Rect own;      // the mask's own rectangle on screen
        Rect visible;  // what shows through it and every mask above
        int parent = -1;
    };
    struct Item {
        Component* what = nullptr;
        uint8_t kind = 0;
        bool overlay = true;
        float depth = 0.0f;
        int sortingOrder = 0;
        uint32_t sequence = 0;
        int mask = -1;
        bool clipped = false;
        Rect clip;
        float alpha = 1.0f;
        DrawQuad quad{};
        Camera* camera = nullptr;
    };
    struct TextRuns {
        std::string source;
        bool rich = true;
        std::vector<RichTextRun> runs;
        std::string plain;
        uint64_t seen = 0;
    };
    struct Root {
        Canvas* canvas = nullptr;
        size_t path = 0;  // into paths_
        size_t pathLength = 0;
    };

    void walk(SceneObject& object, State state);
    void collect(SceneObject& object, const UIParts* parts, const State& state, bool hideFirstGraphic);
    // What a component draws as, learnt once per concrete type (casts cost more than a lookup).
    uint8_t kindOf(Component& component);
    bool place(Item& item, Transform& transform, const Rect& local) const;
    void emit(const Item& item, DrawList& out);
    void emitImage(const Image& image, const Item& item, DrawList& out);
    void emitText(const Text& text, const Item& item, DrawList& out);
    void emitParticles(const UIParticle& particles, const Item& item, DrawList& out);
    const TextRuns& runsOf(const Text& text);
    void openMasks(int mask, DrawList& out);

    UISystem* ui_ = nullptr;
    Transform* root_ = nullptr;  // the root canvas being walked
    Rect screen_;
    uint32_t sequence_ = 0;
    uint64_t frame_ = 0;
    std::vector<Root> roots_;
    std::vector<int> paths_;
    std::vector<MaskNode> masks_;
    std::vector<Item> items_;
    std::vector<int> open_;
    std::vector<int> chain_;
    std::unordered_map<const Text*, TextRuns> texts_;
    std::unordered_map<const std::type_info*, uint8_t> kinds_;
};

}  // namespace engine
