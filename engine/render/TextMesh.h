#pragma once
// World-space text (floating numbers, labels above objects): the string as given, its
// colour and size. A mesh renderer on the same object is what a front end draws it with.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RichText.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class FieldList;

class TextMesh : public Component {
public:
    Color color = Color::white();
    float fontSize = 36.0f;
    float characterSize = 1.0f;
    bool richText = true;

    const std::string& text() const { return text_; }
    void text(std::string value) { text_ = std::move(value); }
    float alpha() const { return color.a; }
    void alpha(float value) { color.a = value; }

    // The text parsed for drawing (one plain run when rich text is off).
    std::vector<RichTextRun> runs() const;

    // Lists the text with the world's SceneRenderers while enabled.
    void onEnable() override;
    void onDisable() override;

    static void describe(FieldList<TextMesh>& f);

private:
    friend class SceneRenderers;
    int sceneSlot_ = -1;
    std::string text_;
};

}  // namespace engine
