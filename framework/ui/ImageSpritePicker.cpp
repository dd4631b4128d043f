/*
 * Applies one index to the sprite, colour and text of the object. setFrameIndex drives the update
 * and leaves the sprite and pivot to the virtual ChangeImageSprite; the components come from
 * getters that look them up on first use and keep them.
 */
#include "framework/ui/ImageSpritePicker.h"

#include "engine/data/Kinds.h"
#include "engine/ui/RectTransform.h"

engine::Image* ImageSpritePicker::Image() {
    if (!cacheImage) cacheImage = getComponent<engine::Image>();
    return cacheImage.get();
}

engine::Graphic* ImageSpritePicker::Graphic() {
    if (!cacheGraphic) cacheGraphic = getComponent<engine::Graphic>();
    return cacheGraphic.get();
}

engine::Text* ImageSpritePicker::textLabel() {
    if (!_textLabel) _textLabel = getComponent<engine::Text>();
    return _textLabel.get();
}

void ImageSpritePicker::ChangeImageSprite(int index) {
    engine::Image* image = Image();
    if (!image || frames.empty() || index < 0) return;
    const size_t i = static_cast<size_t>(index);
    // Past the end, the last frame is shown and the pivot code below is not reached: with 3
    // frames, index 5 shows frame 2.
    if (i >= frames.size()) {
        image->sprite(frames.back().get());
        return;
    }
    image->sprite(frames[i].get());
    const engine::Sprite* sprite = image->sprite();
    engine::RectTransform* rect = image->rectTransform();
    if (!sprite || !rect) return;
    const engine::Rect area = sprite->rect();
    // A sprite without area has no pivot to follow.
    if (area.width == 0.0f || area.height == 0.0f) return;
    // Divides the sprite's pivot by its size to get a fraction: a pivot of 16 on a width of 64
    // becomes 0.25.
    rect->pivot({sprite->pivot().x / area.width, sprite->pivot().y / area.height});
}

void ImageSpritePicker::setFrameIndex(int index) {
    if (index < 0) return;
    ChangeImageSprite(index);
    // Runs after the sprite change, because the native size is taken from the sprite then shown.
    if (isPixelPerfect)
        if (engine::Image* image = Image()) image->setNativeSize();
    const size_t i = static_cast<size_t>(index);
    // Colours and texts are not clamped as frames are; an index past their end leaves the current
    // one in place.
    if (i < colors.size())
        if (engine::Graphic* graphic = Graphic()) graphic->color(colors[i]);
    if (engine::Text* text = textLabel())
        if (i < texts.size()) text->text(texts[i]);
}

void ImageSpritePicker::describe(engine::FieldList<ImageSpritePicker>& f) {
    f.field("frames", &ImageSpritePicker::frames);
    f.field("colors", &ImageSpritePicker::colors);
    f.field("texts", &ImageSpritePicker::texts);
    f.field("isPixelPerfect", &ImageSpritePicker::isPixelPerfect);
    f.field("remainPivotSprite", &ImageSpritePicker::remainPivotSprite);
}

ENGINE_KIND(ImageSpritePicker);
