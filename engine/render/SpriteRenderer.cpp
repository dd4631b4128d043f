/*
 * Counts each assignment, even of the same sprite or null; without a sprite, the bounds are
 * default ones.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::sprite(Sprite* value) {
    sprite_.reset(value);
    ++spriteChanges_;
}

Bounds SpriteRenderer::localBounds() const {
    Sprite* s = sprite_.get();
    return s ? s->bounds() : Bounds();
}

}  // namespace engine
