#pragma once
// A text input: the text, a content filter and a length limit. A click (or a front end)
// focuses it; while focused it holds the text focus of the input layer (TextInput), so what
// the player types arrives here, backspace erases a character and enter submits. One field
// is focused at a time: focusing another ends this one's edit, and so does a press anywhere
// but on the field (a tap elsewhere). onValueChanged follows every change, onSubmit an enter,
// onEndEdit the end of an edit (submitted or focus lost).

#include <string>
#include <string_view>

#include "engine/core/Signal.h"
#include "engine/data/EnumNames.h"
#include "engine/input/TextInput.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField : public Selectable, public IPointerClickHandler, public TextReceiver {
public:
    ~InputField() override;

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onSubmit;
    Signal<const std::string&> onEndEdit;
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    // Where the text shows; kept in step with the field's text.
    Ref<Text> textComponent;

    const std::string& text() const { return text_; }
    // Filtered and cut to the limit; notifies when the result differs.
    void text(std::string_view value);
    void setTextWithoutNotify(std::string_view value);

    bool isFocused() const { return focused_; }
    void activateInputField();
    void deactivateInputField();  // raises onEndEdit when it was focused
    // Typing while focused: each character passes the filter and the limit; '\b' erases
    // one character (a whole UTF-8 sequence).
    void typeText(std::string_view characters);

    void receiveText(std::string_view characters) override { typeText(characters); }
    void receiveBackspace() override { typeText("\b"); }
    // Raises onSubmit, then ends the edit.
    void receiveSubmit() override;
    void focusTaken() override { deactivateInputField(); }

    // The event system tells of every press before routing it (`hit`: what it lands on, null
    // for nothing): one that is not on the focused field or below it ends that field's edit.
    static void pressed(const SceneObject* hit);

    void onPointerClick(PointerEventData& e) override;
    void onDisable() override;
    // A configured text passes the filter and the limit, silently.
    void onAfterLoad() override;

    static void describe(FieldList<InputField>& f);

private:
    std::string filtered(std::string_view value) const;
    void store(std::string value, bool notify);
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::InputContentType, Standard, IntegerNumber, DecimalNumber, Alphanumeric);
