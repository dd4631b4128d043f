#pragma once
// A shape command as triangles in window pixels. The shape is built in its quad's own frame
// (x along the bottom edge, y along the left edge, in game pixels), so that rotated, scaled
// and skewed quads keep the shape's look, then mapped through the quad's corners.

#include <SDL.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/platform/sdl/Letterbox.h"
#include "engine/render/DrawList.h"

namespace engine {

// Keeps the points where n·p + c >= 0.
struct HalfPlane {
    float nx = 0, ny = 0, c = 0;
    float at(const Vector2& p) const { return nx * p.x + ny * p.y + c; }
};

class ShapeMesh {
public:
    // Appends the triangles of `shape` (a Shape command) to `out`.
    void append(const DrawCommand& shape, const Letterbox& view, std::vector<SDL_Vertex>& out);

    // Maps a point of the quad's frame (0..width, 0..height) to game pixels.
    static Vector2 onQuad(const DrawQuad& quad, float width, float height, const Vector2& local);

private:
    void outlineOf(DrawShape shape, float w, float h, float inset, std::vector<Vector2>& out) const;
    static HalfPlane linearFill(const DrawCommand& c, float amount, float w, float h);
    // The part of `outer_` a radial fill keeps, as a fan about `centre`.
    void radialFan(const Vector2& centre, float amount, bool clockwise);
    void emitTriangles(const DrawCommand& c, const Letterbox& view, float w, float h, std::vector<SDL_Vertex>& out,
                       const std::array<HalfPlane, 2>* regions, const int* planes, int regionCount);

    std::vector<Vector2> outer_;
    std::vector<Vector2> inner_;
    std::vector<Vector2> triangles_;  // three points a triangle, quad frame
    std::vector<std::pair<float, Vector2>> sorted_;
    int segments_ = 32;
    float scale_ = 1.0f;
};

}  // namespace engine
