#pragma once
// A desktop window the game is drawn in and played through, as on a phone: a portrait view
// of the game's screen (Screen::width() x Screen::height()) scaled to fit the window, with
// bars where the window's shape differs. Pointer and key input comes back as events in the
// game's screen pixels (origin bottom-left, y up), ready for the event system.
//
// The SDL implementation (engine/platform/sdl/SdlWindow) opens it; with SDL's offscreen video
// driver and software renderer it runs without a display, so tests and screenshots work on CI.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"

namespace engine {

struct WindowSettings {
    std::string title = "Trovek";
    int width = 540;    // window pixels at start; resizable afterwards
    int height = 960;
    bool vsync = true;
    bool software = false;   // the software renderer (what CI uses)
    std::string fontDirectory = "/usr/share/fonts/truetype/dejavu";  // the DejaVu Sans faces
    Color background = Color(0.09f, 0.10f, 0.13f);  // the view under the frame's commands
};

enum class WindowKey { Other, Escape, Back, F1, F2, Space, Enter };

struct WindowEvent {
    enum class Kind {
        Quit,           // the window was closed
        PointerDown,
        PointerMove,
        PointerUp,
        Key,            // a key went down
        Minimized,      // hidden or minimised: the game pauses
        Restored,       // shown again: the game resumes
        FocusLost,
        Resized,
    };
    Kind kind = Kind::Quit;
    Vector2 position;        // pointer events: game screen pixels
    int pointerId = 0;       // 0 the mouse, 1.. touches
    WindowKey key = WindowKey::Other;
    bool inside = true;      // pointer events: inside the game's view (not on the bars)
};

class Window {
public:
    virtual ~Window() = default;

    // Input since the last call, in order.
    virtual std::vector<WindowEvent> poll() = 0;
    // Draws a frame's commands over a cleared view and shows it.
    virtual void present(const DrawList& frame) = 0;
    // The last frame presented, as a PNG file; false with `error` set when it cannot.
    virtual bool screenshot(const std::filesystem::path& file, std::string* error) = 0;
    // Window pixels of the game's view and their mapping (for tests that push real events).
    virtual Vector2 toWindow(const Vector2& gameScreen) const = 0;
    virtual bool minimized() const = 0;
    // True when showing a frame waits for the display (no pacing needed).
    virtual bool vsynced() const { return false; }
};

// Opens the platform's window; null with `error` set when no window can be opened.
std::unique_ptr<Window> openWindow(const WindowSettings& settings, std::string* error);

}  // namespace engine
