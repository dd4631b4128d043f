#pragma once
// A shape command as triangles in window pixels. The shape is built in its quad's own frame
// (x along the bottom edge, y along the left edge, in game pixels), so that rotated, scaled
// and skewed quads keep the shape's look, then mapped through the quad's corners.

#include <SDL.h>

#include <vector>

#include "engine/platform/sdl/Letterbox.h"
#include "engine/render/DrawList.h"

namespace engine {

class ShapeMesh {
public:
    // Appends the triangles of `shape` (a Shape command) to `out`.
    void append(const DrawCommand& shape, const Letterbox& view, std::vector<SDL_Vertex>& out);

    // Maps a point of the quad's frame (0..width, 0..height) to game pixels.
    static Vector2 onQuad(const DrawQuad& quad, float width, float height, const Vector2& local);

private:
    void outlineOf(DrawShape shape, float w, float h, float inset, std::vector<Vector2>& out) const;

    std::vector<Vector2> outer_;
    std::vector<Vector2> inner_;
    std::vector<Vector2> triangles_;  // three points a triangle, quad frame
    int segments_ = 32;
};

}  // namespace engine
