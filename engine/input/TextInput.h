#pragma once
// Typed text from the platform (a window's text events, a phone's keyboard) for the one
// receiver holding the text focus. Nothing is queued: what arrives while no receiver holds
// the focus is dropped, as a keyboard with nothing focused types nowhere.

#include <string_view>

namespace engine {

class TextReceiver {
public:
    virtual ~TextReceiver() = default;
    // UTF-8, one or more characters.
    virtual void receiveText(std::string_view characters) = 0;
    virtual void receiveBackspace() = 0;
    // Enter: the edit is done.
    virtual void receiveSubmit() = 0;
    // Another receiver took the focus.
    virtual void focusTaken() = 0;
};

class TextInput {
public:
    // The previous holder (another one) hears focusTaken first.
    static void focus(TextReceiver& receiver);
    // Only the holder's release counts: a late release never drops a newer focus.
    static void release(const TextReceiver& receiver);
    static TextReceiver* focused();

    static void type(std::string_view characters);
    static void backspace();
    static void submit();
};

}  // namespace engine
