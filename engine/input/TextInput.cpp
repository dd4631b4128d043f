/*
 * Keeps one process-wide pointer to the focused receiver and forwards typed input to it.
 */
#include "engine/input/TextInput.h"

namespace engine {
namespace {
// Not owned: a receiver must release the focus before it is destroyed.
TextReceiver* holder = nullptr;
}  // namespace

void TextInput::focus(TextReceiver& receiver) {
    if (holder == &receiver) return;
    TextReceiver* previous = holder;
    // Set before focusTaken, so a release made inside that call leaves the new focus alone.
    holder = &receiver;
    if (previous) previous->focusTaken();
}

void TextInput::release(const TextReceiver& receiver) {
    if (holder == &receiver) holder = nullptr;
}

TextReceiver* TextInput::focused() { return holder; }

void TextInput::type(std::string_view characters) {
    if (holder && !characters.empty()) holder->receiveText(characters);
}

void TextInput::backspace() {
    if (holder) holder->receiveBackspace();
}

void TextInput::submit() {
    if (holder) holder->receiveSubmit();
}

}  // namespace engine
