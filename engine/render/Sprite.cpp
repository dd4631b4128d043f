/*
 * Turns a sprite's pixel rectangle and pivot into world-unit bounds, and answers alpha lookups
 * from an optional per-pixel grid. The grid is either empty or exactly width × height long, which
 * setPixelAlpha and onAfterLoad enforce and alphaAt relies on when indexing.
 */
#include "engine/render/Sprite.h"

#include <cmath>

#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace engine {

Sprite::Sprite(std::string name, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : Asset(std::move(name)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {}

Sprite::Sprite(std::string name, float width, float height)
    : Sprite(std::move(name), Rect(0.0f, 0.0f, width, height), Vector2(width * 0.5f, height * 0.5f)) {}

Bounds Sprite::bounds() const {
    const Vector2 size = rect_.size() / pixelsPerUnit_;
    // Measured from the pivot, the local origin: a 200 × 100 rect with pivot (0, 0) at 100 pixels
    // per unit is centred at (1, 0.5).
    const Vector2 centre = (rect_.size() * 0.5f - pivot_) / pixelsPerUnit_;
    return Bounds::fromCenterSize(Vector3(centre), Vector3(size.x, size.y, 0.0f));
}

void Sprite::setPixelAlpha(int width, int height, std::vector<float> alpha) {
    // Checked before any member changes, so a throw leaves the earlier alpha intact.
    if (width <= 0 || height <= 0 || alpha.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw ArgumentError("sprite alpha must hold width × height values");
    alphaWidth_ = width;
    alphaHeight_ = height;
    alpha_ = std::move(alpha);
}

void Sprite::onAfterLoad() {
    if (pixelsPerUnit_ <= 0.0f) pixelsPerUnit_ = 100.0f;
    // No alpha at all is valid content, so it returns before the mismatch is logged.
    if (alpha_.empty() && alphaWidth_ == 0 && alphaHeight_ == 0) return;
    if (alphaWidth_ <= 0 || alphaHeight_ <= 0 ||
        alpha_.size() != static_cast<size_t>(alphaWidth_) * static_cast<size_t>(alphaHeight_)) {
        Log::error("sprite \"" + name() + "\": alpha must hold alphaWidth × alphaHeight values; ignored");
        alphaWidth_ = alphaHeight_ = 0;
        alpha_.clear();
    }
}

float Sprite::alphaAt(const Vector2& uv) const {
    if (alpha_.empty()) return 1.0f;
    if (uv.x < 0.0f || uv.y < 0.0f || uv.x > 1.0f || uv.y > 1.0f) return 0.0f;
    // The cap matters at the far edge: with width 4, uv.x 0.5 gives column 2, while 1.0 gives 4
    // and is pulled back to 3.
    const int px = std::min(alphaWidth_ - 1, static_cast<int>(std::floor(uv.x * static_cast<float>(alphaWidth_))));
    const int py = std::min(alphaHeight_ - 1, static_cast<int>(std::floor(uv.y * static_cast<float>(alphaHeight_))));
    return alpha_[static_cast<size_t>(py) * static_cast<size_t>(alphaWidth_) + static_cast<size_t>(px)];
}

}  // namespace engine
