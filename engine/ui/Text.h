#pragma once
// A user-interface text: the string exactly as given (tags included), a colour and a font
// size. Rich-text tags are parsed for layout and drawing (see RichText). Headless layout
// measures a glyph as half the font size wide and a line as 1.2 × the font size high.

#include <string>
#include <vector>

#include "engine/data/EnumNames.h"
#include "engine/render/RichText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic, public ILayoutElement {
public:
    float fontSize = 36.0f;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& text() const { return text_; }
    void text(std::string value);

    std::vector<RichTextRun> runs() const;
    // What a reader sees: tags removed (sprites left out).
    std::string plainText() const;
    int lineCount() const;

    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredWidth() const override;
    float preferredHeight() const override;
    int layoutPriority() const override { return 0; }

    static void describe(FieldList<Text>& f);

private:
    std::string text_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                  LowerCenter, LowerRight);
