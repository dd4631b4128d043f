#pragma once
// Shows frame i of parallel lists (sprites, colours, texts) on the image, graphic and text
// of its object: rank and rarity frames, avatars, card frames.
//
// setFrameIndex(i): the image shows frames[i] (an index past the end shows the last frame
// and keeps the pivot; otherwise the image pivots where its sprite does); with
// isPixelPerfect the image takes the sprite's native size; colors[i] and texts[i] apply
// when those lists are long enough. A negative index changes nothing.

#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ImageSpritePicker : public engine::Component {
public:
    std::vector<engine::Ref<engine::Sprite>> frames;
    std::vector<engine::Color> colors;
    std::vector<std::string> texts;
    bool isPixelPerfect = false;
    bool remainPivotSprite = false;  // configured but not read: the pivot always follows the sprite
    engine::Ref<engine::Image> cacheImage;
    engine::Ref<engine::Graphic> cacheGraphic;
    engine::Ref<engine::Text> _textLabel;

    // The components of this object, looked up again whenever the cached one is gone.
    virtual engine::Image* Image();
    engine::Graphic* Graphic();
    engine::Text* textLabel();

    void setFrameIndex(int index);
    virtual void ChangeImageSprite(int index);

    static void describe(engine::FieldList<ImageSpritePicker>& f);
};
