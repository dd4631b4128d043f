/*
 * Keeps an input field's text within its content rules and manages its keyboard focus. Text set by
 * code or typed goes through filtered and then store, which updates the shown text before
 * listeners are told. Typing and submitting count only between activateInputField and
 * deactivateInputField, and the latter reports onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Drops unfit characters instead of refusing the whole value: as a decimal, "-1a.2.3" becomes
// "-1.23", since a minus must come first and only one point is kept. A limit of 0 or less means
// none.
std::string InputField::filtered(std::string_view value) const {
    std::string out;
    bool point = false;
    for (char c : value) {
        // The cctype functions are undefined for negative char values, so the byte is made
        // unsigned first.
        const auto u = static_cast<unsigned char>(c);
        bool keep = true;
        switch (contentType) {
            case InputContentType::Standard: break;
            case InputContentType::IntegerNumber: keep = std::isdigit(u) || (c == '-' && out.empty()); break;
            case InputContentType::DecimalNumber:
                keep = std::isdigit(u) || (c == '-' && out.empty()) || (c == '.' && !point);
                point = point || c == '.';
                break;
            case InputContentType::Alphanumeric: keep = std::isalnum(u); break;
        }
        if (!keep) continue;
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
        out.push_back(c);
    }
    return out;
}

void InputField::store(std::string value, bool notify) {
    if (value == text_) return;
    text_ = std::move(value);
    if (Text* t = textComponent.get()) t->text(text_);
    if (notify) onValueChanged.invoke(text_);
}

void InputField::text(std::string_view value) { store(filtered(value), true); }
void InputField::setTextWithoutNotify(std::string_view value) { store(filtered(value), false); }
void InputField::onAfterLoad() { text_ = filtered(text_); }

InputField::~InputField() { TextInput::release(*this); }

void InputField::activateInputField() {
    if (!isInteractable() || focused_) return;
    focused_ = true;
    TextInput::focus(*this);
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    // Cleared before the callbacks, so a listener that deactivates the field again returns at once
    // and onEndEdit is not raised twice.
    focused_ = false;
    TextInput::release(*this);
    onEndEdit.invoke(text_);
}

void InputField::receiveSubmit() {
    if (!focused_) return;
    onSubmit.invoke(text_);
    deactivateInputField();
}

// Edits a copy and filters the complete result, so a typed minus or point is judged against the
// text before it, and one call raises at most one change event.
void InputField::typeText(std::string_view characters) {
    if (!focused_) return;
    std::string next = text_;
    for (char c : characters) {
        if (c == '\b') {
            // Continuation bytes (10xxxxxx) go with their lead byte.
            while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) next.pop_back();
            if (!next.empty()) next.pop_back();
        } else {
            next.push_back(c);
        }
    }
    store(filtered(next), true);
}

// Ends the focused field's edit unless the hit object is that field or lies below it; a null hit
// counts as outside.
void InputField::pressed(const SceneObject* hit) {
    auto* field = dynamic_cast<InputField*>(TextInput::focused());
    if (!field) return;
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (t == &field->transform()) return;
    field->deactivateInputField();
}

void InputField::onPointerClick(PointerEventData&) { activateInputField(); }

void InputField::onDisable() {
    Selectable::onDisable();
    deactivateInputField();
}

}  // namespace engine
