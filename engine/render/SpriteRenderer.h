#pragma once
// Shows a sprite in the world with a colour tint.

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

template <class T>
class FieldList;

class SpriteRenderer : public Renderer {
public:
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    Sprite* sprite() const { return sprite_.get(); }
    void sprite(Sprite* value);
    // Counts every sprite assignment, so a clear-and-set-back shows as a redraw request.
    int spriteChanges() const { return spriteChanges_; }

    Bounds localBounds() const override;

    static void describe(FieldList<SpriteRenderer>& f);

private:
    Ref<Sprite> sprite_;
    int spriteChanges_ = 0;
};

}  // namespace engine
