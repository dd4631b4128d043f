#pragma once
// What the window's keys do in the game, as a phone's keys would.
//
// Back (Escape, a phone's back key), first match wins:
//   1. a receiver of the back key that blocks (an open UIElement registered for it, the
//      highest layer first) handles it;
//   2. the topmost open popup is closed by pressing its close control ("Close" or
//      "TouchToClose" buttons), one a finger could press there: the pointer at its centre
//      reaches it, so nothing covers it;
//   3. the pause popup, when shown, continues the battle;
//   4. in a battle, the pause button is pressed when a finger could press it (no popup, such
//      as a result or card popup, covers it);
//   5. otherwise (at home with nothing open) nothing happens.
// The presses go through the event system on a pointer of their own, as taps.
//
// The debug key toggles the debug build's cheat panel (opened through its hidden trigger, as
// a player opens it); builds without it have no panel.

#include "engine/math/Rect.h"

namespace engine {
class RectTransform;
}

namespace Trovek::App {

enum class BackAction { None, Receiver, Continued, Closed, Paused };

class WindowKeys {
public:
    // The pointer id the keys' taps use, apart from the mouse and touches.
    static constexpr int TapPointer = 1000;
    // Taps of the debug panel's hidden trigger that open it at most.
    static constexpr int TriggerTaps = 11;

    static BackAction Back();
    // True when the build has the panel (it is then shown or closed).
    static bool ToggleDebugPanel();

    // A rectangle's bounds in screen pixels, through its root canvas's camera.
    static engine::Rect ScreenRect(const engine::RectTransform& rect);
    // True when a pointer at the rectangle's centre would press it (or something inside it).
    static bool Pressable(const engine::RectTransform& rect);
    // A tap at the rectangle's centre through the event system.
    static void Tap(const engine::RectTransform& rect);
};

}  // namespace Trovek::App
