#pragma once
// The desktop window on SDL2: a resizable portrait window, the game's view letterboxed in
// it, input turned into window events in game pixels; typed text, backspace and enter go to
// the focused text field through engine/input/TextInput while the events are polled. Runs
// headless with SDL's offscreen video driver and the software renderer.

#include <SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/sdl/Letterbox.h"
#include "engine/platform/sdl/Rasterizer.h"
#include "engine/platform/window/Window.h"

namespace engine {

class SdlWindow final : public Window {
public:
    // Null with `error` set when SDL, the window, the renderer or the fonts cannot be had.
    static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, std::string* error);
    ~SdlWindow() override;

    std::vector<WindowEvent> poll() override;
    void present(const DrawList& frame) override;
    bool screenshot(const std::filesystem::path& file, std::string* error) override;
    Vector2 toWindow(const Vector2& gameScreen) const override;
    bool minimized() const override { return minimized_; }
    bool vsynced() const override { return vsynced_; }

    // The mapping of the last frame (window pixels of the renderer's output).
    const Letterbox& view() const { return view_; }
    bool softwareRenderer() const { return software_; }
    TextCache& texts() { return rasterizer_.texts(); }
    // Draws `frame` without showing it (what benchmarks measure).
    void draw(const DrawList& frame);

private:
    SdlWindow() = default;
    void updateView();
    void addPointer(std::vector<WindowEvent>& out, WindowEvent::Kind kind, float windowX, float windowY, int id);
    int fingerPointer(SDL_FingerID finger, bool press, bool release);

    WindowSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Rasterizer rasterizer_;
    Letterbox view_;
    DrawList lastFrame_;
    bool presented_ = false;
    bool minimized_ = false;
    bool typing_ = false;  // the screen keyboard asked for
    bool vsynced_ = false;
    bool software_ = false;
    bool ttf_ = false;
    bool video_ = false;
    std::vector<std::pair<SDL_FingerID, int>> fingers_;
};

}  // namespace engine
