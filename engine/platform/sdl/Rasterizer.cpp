/*
 * Turns a list of draw commands into SDL calls while keeping their order on screen. Triangles
 * collect in one batch, and upright rectangles and texts are drawn directly. Whatever draws
 * directly, changes the clip or changes the batch's blend mode must flush the batch first, or
 * earlier shapes would land on top of later ones or under the wrong clip. The blend mode rests at
 * BLEND between steps, and each step that changes it puts it back.
 */
#include "engine/platform/sdl/Rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/ColorChannel.h"

namespace engine {
namespace {

// Rectangles that do not overlap give one of zero size at a's corner, so a clip nested in it stays
// empty too.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) r = SDL_Rect{a.x, a.y, 0, 0};
    return r;
}

}  // namespace

bool Rasterizer::open(SDL_Renderer* renderer, const std::filesystem::path& fontDirectory, std::string* error) {
    renderer_ = renderer;
    return texts_.open(fontDirectory, error);
}

// Must run while the renderer still exists, because the cached textures belong to it.
void Rasterizer::close() {
    texts_.clear();
    renderer_ = nullptr;
}

void Rasterizer::flush() {
    if (vertices_.empty()) return;
    SDL_SetRenderDrawBlendMode(renderer_, opaqueBatch_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // No index list: each three vertices in a row are one triangle. Clearing the vector afterwards
    // keeps its storage for the next batch.
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    vertices_.clear();
}

void Rasterizer::setClip(const SDL_Rect& rect) {
    // The waiting triangles were added under the old clip, so they are drawn before it changes.
    flush();
    SDL_RenderSetClipRect(renderer_, &rect);
}

void Rasterizer::draw(const DrawList& list, const Letterbox& view, const Color& background) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    const SDL_Rect viewRect{static_cast<int>(std::lround(view.left)), static_cast<int>(std::lround(view.top)),
                            static_cast<int>(std::lround(view.viewWidth())),
                            static_cast<int>(std::lround(view.viewHeight()))};
    SDL_SetRenderDrawColor(renderer_, channel(background.r), channel(background.g), channel(background.b), 255);
    SDL_RenderFillRect(renderer_, &viewRect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // Nothing draws on the bars.
    clips_.clear();
    // The bottom entry is the view itself and is never popped, so back() is valid for every push.
    clips_.push_back(viewRect);
    SDL_RenderSetClipRect(renderer_, &viewRect);

    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
            case DrawCommand::Kind::Shape:
                if (drawUprightRect(c, view)) break;
                // Opaque triangles skip blending: the software renderer blends each triangle
                // through a surface of its own, many times slower.
                if (const bool opaque = c.color.a >= 1.0f; opaque != opaqueBatch_) {
                    // The waiting triangles need the old blend mode, so they go out before the
                    // flag changes.
                    flush();
                    opaqueBatch_ = opaque;
                }
                mesh_.append(c, view, vertices_);
                break;
            case DrawCommand::Kind::Text:
                drawText(list, c, view);
                break;
            case DrawCommand::Kind::PushClip: {
                // Window y runs down, so the clip's yMax gives the top edge. In a view 100 high at
                // scale 2 with top 0, y from 10 to 30 becomes window y from 140 to 180.
                const Vector2 a = view.toWindow(Vector2(c.clip.xMin(), c.clip.yMax()));
                const Vector2 b = view.toWindow(Vector2(c.clip.xMax(), c.clip.yMin()));
                const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
                const int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
                // The edges are rounded, not the size, so clips that touch in the game also touch
                // in the window: edges at 10.4 and 20.6 give x 10 and width 11. An inverted clip
                // becomes empty rather than negative.
                const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
                clips_.push_back(intersect(clips_.back(), r));
                setClip(clips_.back());
                break;
            }
            case DrawCommand::Kind::PopClip:
                // An unmatched pop keeps the view's own clip.
                if (clips_.size() > 1) {
                    clips_.pop_back();
                    setClip(clips_.back());
                }
                break;
        }
    }
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.endFrame();
}

// True means the command is dealt with, also when nothing is visible; false sends it on to the
// triangle mesh.
bool Rasterizer::drawUprightRect(const DrawCommand& c, const Letterbox& view) {
    const DrawQuad& q = c.quad;
    if (c.shape != DrawShape::Rect || c.fill == DrawFill::Radial) return false;
    // The corners run bottom-left, top-left, top-right, bottom-right. The comparison is exact, so
    // a quad turned by the slightest angle goes to the mesh, as does a mirrored or flat one by the
    // next test.
    if (q[0].x != q[1].x || q[2].x != q[3].x || q[0].y != q[3].y || q[1].y != q[2].y) return false;
    if (q[0].x >= q[3].x || q[0].y >= q[1].y) return false;
    if (c.color.a <= 0.0f) return true;
    // Rectangles fill far faster than triangles in the software renderer.
    float x0 = q[0].x, x1 = q[3].x, y0 = q[0].y, y1 = q[1].y;
    if (c.fill != DrawFill::Full) {
        const float amount = std::clamp(c.fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return true;
        if (c.fill == DrawFill::Horizontal) {
            // The origin flag picks the side the fill grows from. With x from 10 to 110 and amount
            // 0.25, it covers 85 to 110 when set and 10 to 35 when not.
            if (c.fillOrigin) x0 = x1 - (x1 - x0) * amount;
            else x1 = x0 + (x1 - x0) * amount;
        } else {
            if (c.fillOrigin) y0 = y1 - (y1 - y0) * amount;
            else y1 = y0 + (y1 - y0) * amount;
        }
    }
    // Done after the early returns, so an invisible rectangle does not split the batch.
    flush();
    SDL_SetRenderDrawBlendMode(renderer_, c.color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a));
    auto fill = [&](float a0, float b0, float a1, float b1) {
        if (a1 <= a0 || b1 <= b0) return;
        const Vector2 topLeft = view.toWindow(Vector2(a0, b1)), bottomRight = view.toWindow(Vector2(a1, b0));
        const SDL_FRect r{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
        SDL_RenderFillRectF(renderer_, &r);
    };
    if (c.outline > 0.0f) {
        // Four strips that do not overlap, so a see-through outline is even.
        const float d = std::min(c.outline, std::min(x1 - x0, y1 - y0) * 0.5f);
        fill(x0, y0, x1, y0 + d);
        fill(x0, y1 - d, x1, y1);
        fill(x0, y0 + d, x0 + d, y1 - d);
        fill(x1 - d, y0 + d, x1, y1 - d);
    } else {
        fill(x0, y0, x1, y1);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void Rasterizer::drawText(const DrawList& list, const DrawCommand& c, const Letterbox& view) {
    if (c.color.a <= 0.0f) return;
    const DrawQuad& q = c.quad;
    const float w = (q[3] - q[0]).magnitude();
    const float h = (q[1] - q[0]).magnitude();
    // The wrap width is in window pixels, since the block is made at the view's scale: a quad 200
    // wide at scale 1.5 wraps at 300.
    const int wrap = std::max(1, static_cast<int>(std::lround(w * view.scale)));
    const TextCache::Block* b = texts_.block(renderer_, list, c, view.scale, wrap);
    if (!b) return;
    flush();

    // The block's place in the quad's frame, in game pixels.
    const float bw = static_cast<float>(b->width) / view.scale;
    const float bh = static_cast<float>(b->height) / view.scale;
    // A block wider than its quad sticks out by alignment: with w 100 and bw 120, centred text
    // starts at -10 and overhangs both sides equally.
    const float x0 = c.hAlign == TextHAlign::Left ? 0.0f : c.hAlign == TextHAlign::Center ? (w - bw) * 0.5f : w - bw;
    const float y0 = c.vAlign == TextVAlign::Top ? h - bh : c.vAlign == TextVAlign::Middle ? (h - bh) * 0.5f : 0.0f;
    std::array<SDL_FPoint, 4> corners{};
    // Top-left, top-right, bottom-right, bottom-left, the same order as the texture coordinates
    // below.
    const std::array<Vector2, 4> local{Vector2(x0, y0 + bh), Vector2(x0 + bw, y0 + bh), Vector2(x0 + bw, y0),
                                       Vector2(x0, y0)};
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 p = view.toWindow(ShapeMesh::onQuad(q, w, h, local[i]));
        corners[i] = SDL_FPoint{p.x, p.y};
    }
    const SDL_Color tint{channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
    if (q[0].y == q[3].y && q[0].x == q[1].x && q[0].x < q[3].x && q[0].y < q[1].y) {
        // Upright: a plain copy on whole pixels, sharp and far cheaper than textured triangles.
        SDL_SetTextureColorMod(b->texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(b->texture, tint.a);
        const SDL_Rect at{static_cast<int>(std::lround(corners[0].x)), static_cast<int>(std::lround(corners[0].y)),
                          b->width, b->height};
        SDL_RenderCopy(renderer_, b->texture, nullptr, &at);
        return;
    }
    // Here the tint travels in the vertices, so the tint an upright draw may have left on this
    // cached texture is reset.
    SDL_SetTextureColorMod(b->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(b->texture, 255);
    const std::array<SDL_Vertex, 4> v{SDL_Vertex{corners[0], tint, SDL_FPoint{0, 0}},
                                      SDL_Vertex{corners[1], tint, SDL_FPoint{1, 0}},
                                      SDL_Vertex{corners[2], tint, SDL_FPoint{1, 1}},
                                      SDL_Vertex{corners[3], tint, SDL_FPoint{0, 1}}};
    static constexpr int Indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, b->texture, v.data(), 4, Indices, 6);
}

}  // namespace engine
