/*
 * Reveals or removes a label's text over time. ShowText and StartDisappearingText only set the
 * mode and the starting count; onUpdate then moves shown_ and show() writes that much of full_ to
 * the label, until the mode returns to idle.
 */
#include "engine/ui/TypewriterText.h"

#include <algorithm>

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

Text* TypewriterText::label() {
    if (!text) text = sceneObject().getComponent<Text>();
    return text.get();
}

void TypewriterText::show(size_t letters) {
    if (Text* t = label()) t->text(full_.substr(0, std::min(letters, full_.size())));
}

void TypewriterText::ShowText(std::string value) {
    full_ = std::move(value);
    shown_ = 0;
    mode_ = Mode::Typing;
    show(0);
}

void TypewriterText::StartDisappearingText() {
    const Text* t = label();
    // Erasing starts from what is visible, so interrupting half-typed text does not flash the
    // rest.
    shown_ = static_cast<float>(t ? std::min(t->text().size(), full_.size()) : 0);
    mode_ = Mode::Erasing;
}

void TypewriterText::SkipTypewriter() {
    show(mode_ == Mode::Erasing ? 0 : full_.size());
    mode_ = Mode::Idle;
}

void TypewriterText::onUpdate() {
    if (mode_ == Mode::Idle) return;
    // Fractions add up in shown_: at 0.04 seconds per letter, 0.016-second frames add 0.4 each, so
    // the first letter appears on the third. A zero or negative setting finishes in one update.
    const float step = secondsPerLetter > 0 ? Time::unscaledDeltaTime() / secondsPerLetter : 1e9f;
    if (mode_ == Mode::Typing) {
        shown_ = std::min(shown_ + step, static_cast<float>(full_.size()));
        // The mode turns idle before show() below, which still writes the final state in this
        // update.
        if (shown_ >= static_cast<float>(full_.size())) mode_ = Mode::Idle;
    } else {
        shown_ = std::max(shown_ - step, 0.0f);
        if (shown_ <= 0) mode_ = Mode::Idle;
    }
    show(static_cast<size_t>(shown_));
}

void TypewriterText::describe(FieldList<TypewriterText>& f) {
    f.field("text", &TypewriterText::text);
    f.field("secondsPerLetter", &TypewriterText::secondsPerLetter);
}

}  // namespace engine

ENGINE_KIND_NAMED(engine::TypewriterText, "TypewriterText");
