#pragma once
// Draws a DrawList with an SDL renderer: shapes batched as triangles, texts from the text
// cache, clips as the renderer's clip rectangle (a nested clip is the intersection).

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/sdl/Letterbox.h"
#include "engine/platform/sdl/ShapeMesh.h"
#include "engine/platform/sdl/TextCache.h"
#include "engine/render/DrawList.h"

namespace engine {

class Rasterizer {
public:
    // False with `error` set when the fonts in `fontDirectory` cannot be read.
    bool open(SDL_Renderer* renderer, const std::filesystem::path& fontDirectory, std::string* error);
    // Clears the target (bars black, the view `background`) and draws the commands in order.
    void draw(const DrawList& list, const Letterbox& view, const Color& background);
    void close();

    TextCache& texts() { return texts_; }

private:
    void flush();
    // Upright rectangles (most of a UI): false for every other shape.
    bool drawUprightRect(const DrawCommand& c, const Letterbox& view);
    void drawText(const DrawList& list, const DrawCommand& c, const Letterbox& view);
    void setClip(const SDL_Rect& rect);

    SDL_Renderer* renderer_ = nullptr;
    ShapeMesh mesh_;
    TextCache texts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Rect> clips_;
    bool opaqueBatch_ = false;
};

}  // namespace engine
