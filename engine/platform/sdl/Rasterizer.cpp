#include "engine/platform/sdl/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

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

void Rasterizer::close() {
    texts_.clear();
    renderer_ = nullptr;
}

void Rasterizer::flush() {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    vertices_.clear();
}

void Rasterizer::setClip(const SDL_Rect& rect) {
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
    clips_.push_back(viewRect);
    SDL_RenderSetClipRect(renderer_, &viewRect);

    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
            case DrawCommand::Kind::Shape:
                mesh_.append(c, view, vertices_);
                break;
            case DrawCommand::Kind::Text:
                drawText(list, c, view);
                break;
            case DrawCommand::Kind::PushClip: {
                const Vector2 a = view.toWindow(Vector2(c.clip.xMin(), c.clip.yMax()));
                const Vector2 b = view.toWindow(Vector2(c.clip.xMax(), c.clip.yMin()));
                const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
                const int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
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

void Rasterizer::drawText(const DrawList& list, const DrawCommand& c, const Letterbox& view) {
    if (c.color.a <= 0.0f) return;
    const DrawQuad& q = c.quad;
    const float w = (q[3] - q[0]).magnitude();
    const float h = (q[1] - q[0]).magnitude();
    const int wrap = std::max(1, static_cast<int>(std::lround(w * view.scale)));
    const TextCache::Block* b = texts_.block(renderer_, list, c, view.scale, wrap);
    if (!b) return;
    flush();

    // The block's place in the quad's frame, in game pixels.
    const float bw = static_cast<float>(b->width) / view.scale;
    const float bh = static_cast<float>(b->height) / view.scale;
    const float x0 = c.hAlign == TextHAlign::Left ? 0.0f : c.hAlign == TextHAlign::Center ? (w - bw) * 0.5f : w - bw;
    const float y0 = c.vAlign == TextVAlign::Top ? h - bh : c.vAlign == TextVAlign::Middle ? (h - bh) * 0.5f : 0.0f;
    std::array<SDL_FPoint, 4> corners{};
    const std::array<Vector2, 4> local{Vector2(x0, y0 + bh), Vector2(x0 + bw, y0 + bh), Vector2(x0 + bw, y0),
                                       Vector2(x0, y0)};
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 p = view.toWindow(ShapeMesh::onQuad(q, w, h, local[i]));
        corners[i] = SDL_FPoint{p.x, p.y};
    }
    // Upright texts land on whole pixels so that their glyphs stay sharp.
    if (q[0].y == q[3].y && q[0].x == q[1].x) {
        const float dx = std::round(corners[0].x) - corners[0].x, dy = std::round(corners[0].y) - corners[0].y;
        for (SDL_FPoint& p : corners) {
            p.x += dx;
            p.y += dy;
        }
    }
    const SDL_Color tint{channel(c.color.r), channel(c.color.g), channel(c.color.b), channel(c.color.a)};
    const std::array<SDL_Vertex, 4> v{SDL_Vertex{corners[0], tint, SDL_FPoint{0, 0}},
                                      SDL_Vertex{corners[1], tint, SDL_FPoint{1, 0}},
                                      SDL_Vertex{corners[2], tint, SDL_FPoint{1, 1}},
                                      SDL_Vertex{corners[3], tint, SDL_FPoint{0, 1}}};
    static constexpr int Indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, b->texture, v.data(), 4, Indices, 6);
}

}  // namespace engine
