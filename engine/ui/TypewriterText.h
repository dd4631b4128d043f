#pragma once
// Types a label letter by letter and erases it again, on real time (it keeps going while the
// game is paused). The label is the Text on the same object unless one is given.
//
// Configured (kind "TypewriterText"): text (the label), secondsPerLetter.

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace engine {

template <class T>
class FieldList;

class TypewriterText : public Component {
public:
    Ref<Text> text;
    float secondsPerLetter = 0.04f;

    // Starts typing `value` from an empty label.
    void ShowText(std::string value);
    // Starts erasing what is shown, from the end.
    void StartDisappearingText();
    // The label shows the whole text now, or nothing.
    void SkipTypewriter();
    bool isTyping() const { return mode_ == Mode::Typing; }
    bool isErasing() const { return mode_ == Mode::Erasing; }
    // The text being typed or erased.
    const std::string& fullText() const { return full_; }

    void onUpdate() override;
    static void describe(FieldList<TypewriterText>& f);

private:
    enum class Mode { Idle, Typing, Erasing };
    Text* label();
    void show(size_t letters);

    std::string full_;
    Mode mode_ = Mode::Idle;
    float shown_ = 0;
};

}  // namespace engine
