#pragma once
// The game played in a window, as on a phone. Each frame:
//   1. the window's input: pointer presses, moves and releases go to the event system (a
//      press that starts on the bars is ignored; a pointer pressed in the view gets its move
//      and release wherever they happen, so no press is left hanging); a lost focus ends every
//      press (no click); the back key and the debug key do what WindowKeys says; minimising
//      pauses the game as a phone pauses an app in the background (World::pause: every
//      component hears it, the energy timers stop and the saves are checkpointed) and the
//      world stops stepping; restoring resumes it; closing the window ends the run;
//   2. the world steps by the real time since the last frame, read from the world's wall
//      clock (the real one in the program, a manual one in tests) and clamped, so a stall is
//      not replayed at once;
//   3. the frame is drawn: the drawers (scene, battle, UI) fill one draw list in order and
//      the window shows it.
// step() never waits; run() paces the frames to the game's target frame rate when the window
// does not wait for the display itself.
//
// The run works in the current world, whose asset database holds the content.

#include <chrono>
#include <functional>
#include <set>
#include <vector>

#include "app/WindowKeys.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/window/Window.h"
#include "engine/render/DrawList.h"

namespace Trovek::App {

struct WindowRunSettings {
    // The longest real time one frame steps.
    float maxDelta = 0.1f;
    // Frames at most for run(); -1 until the window is closed.
    int maxFrames = -1;
};

class WindowRun {
public:
    // Adds its part of the frame to the list.
    using Drawer = std::function<void(engine::DrawList&)>;

    // With the game's drawers (GameDrawers()).
    explicit WindowRun(engine::Window& window, WindowRunSettings settings = {});
    WindowRun(engine::Window& window, WindowRunSettings settings, std::vector<Drawer> drawers);

    // The launch: the home scene's boot (the game manager and the loading overlay) and the
    // ad service behind the video buttons. False, logged, when the content lacks them.
    bool boot();
    // One frame. False once the window was closed (then nothing more happens).
    bool step();
    // Frames until the window is closed or the frame limit, paced; the frames played.
    int run();

    const engine::DrawList& frame() const { return frame_; }
    int frames() const { return frames_; }
    bool paused() const { return paused_; }
    bool closed() const { return closed_; }
    // What the last back key did.
    BackAction lastBack() const { return lastBack_; }

    // The game's drawers, in drawing order: the scene (a running battle seen from above,
    // otherwise through the main camera), then the UI.
    static std::vector<Drawer> GameDrawers();

private:
    void handle(const engine::WindowEvent& event);
    void pause(bool paused);
    float frameDelta();
    void pace();

    engine::Window& window_;
    WindowRunSettings settings_;
    std::vector<Drawer> drawers_;
    engine::DrawList frame_;
    std::set<int> pressed_;
    std::chrono::nanoseconds last_{};
    engine::FramePacer pacer_{0};
    int pacedRate_ = 0;
    int frames_ = 0;
    bool paused_ = false;
    bool closed_ = false;
    BackAction lastBack_ = BackAction::None;
};

}  // namespace Trovek::App
