/*
 * Turns window events and real time into world steps and drawn frames. run() repeats step() and
 * pace(); step() hands each polled event to handle(), then advances the world by frameDelta() and
 * passes one draw list through the drawers to the window. The set of pressed pointers decides
 * which moves and releases reach the event system, and the paused flag stops stepping and drawing
 * while events are still polled.
 */
#include "app/WindowRun.h"

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "home/HomeSceneLoader.h"
#include "services/AdsConsentController.h"
#include "services/AdsManager.h"

namespace Trovek::App {

WindowRun::WindowRun(engine::Window& window, WindowRunSettings settings)
    : WindowRun(window, settings, GameDrawers()) {}

WindowRun::WindowRun(engine::Window& window, WindowRunSettings settings, std::vector<Drawer> drawers)
    : window_(window), settings_(settings), drawers_(std::move(drawers)) {
    // The first frame is measured from here, so time spent in boot() counts towards it, up to
    // maxDelta.
    last_ = engine::World::current().wallClock().now();
}

bool WindowRun::boot() {
    engine::World::current().setPlaying(true);
    if (!HomeSceneLoader::Boot()) {
        engine::Log::error("window: the content has no GameManager or TransitionLoading template to start the game");
        return false;
    }
    // The ad service behind the video buttons, started as the app starts it (after consent).
    engine::SceneObject& services = engine::SceneObject::create("Services");
    services.addComponent<Ixel::AdsManager>();
    services.addComponent<AdsConsentController>();
    return true;
}

// Repeated minimise or restore events change nothing, because only a real change of state gets
// past the first test.
void WindowRun::pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine::World& world = engine::World::current();
    // Open presses are cancelled before the components hear of the pause. With the set emptied as
    // well, a release that arrives later finds no pointer to erase and is not forwarded.
    if (paused) engine::EventSystem::current().cancelAll();
    pressed_.clear();
    world.pause(paused);
    // The time spent away is not a frame.
    if (!paused) last_ = world.wallClock().now();
}

void WindowRun::handle(const engine::WindowEvent& event) {
    using Kind = engine::WindowEvent::Kind;
    auto& events = engine::EventSystem::current();
    switch (event.kind) {
        case Kind::Quit: closed_ = true; break;
        case Kind::PointerDown:
            if (paused_ || !event.inside) break;
            pressed_.insert(event.pointerId);
            events.pointerDown(event.position, event.pointerId);
            break;
        case Kind::PointerMove:
            if (pressed_.count(event.pointerId)) events.pointerMove(event.position, event.pointerId);
            break;
        case Kind::PointerUp:
            // erase() returns 0 for a pointer whose press was ignored or cancelled, so the event
            // system gets no release without its press.
            if (pressed_.erase(event.pointerId)) events.pointerUp(event.position, event.pointerId);
            break;
        case Kind::Key:
            if (paused_) break;
            if (event.key == engine::WindowKey::Escape || event.key == engine::WindowKey::Back)
                lastBack_ = WindowKeys::Back();
            else if (event.key == engine::WindowKey::F1)
                WindowKeys::ToggleDebugPanel();
            break;
        case Kind::Minimized: pause(true); break;
        case Kind::Restored: pause(false); break;
        case Kind::FocusLost:
            events.cancelAll();
            pressed_.clear();
            break;
        case Kind::Resized: break;
    }
}

// The start time moves to now even when the result is clamped, so the excess is dropped: after a
// 2.5 second stall with maxDelta 0.1 the world steps 0.1 and the other 2.4 seconds are never made
// up. A clock that went backwards gives 0.
float WindowRun::frameDelta() {
    const std::chrono::nanoseconds now = engine::World::current().wallClock().now();
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(settings_.maxDelta)));
}

bool WindowRun::step() {
    if (closed_) return false;
    for (const engine::WindowEvent& event : window_.poll()) {
        handle(event);
        if (closed_) return false;
    }
    // Counted before the pause test, so passes of a minimised window use up the frame limit too.
    ++frames_;
    if (paused_) return true;
    engine::World::current().step(frameDelta());
    frame_.clear();
    for (const Drawer& draw : drawers_) draw(frame_);
    window_.present(frame_);
    return true;
}

void WindowRun::pace() {
    if (paused_) {
        // Nothing is drawn while minimised: look at the window a few times a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // No target is negative, so -1 makes the first unpaused pass set the pacer's rate anew.
        pacedRate_ = -1;
        return;
    }
    // Rate 0 is used when the display already sets the pace, and also when the target frame rate
    // is negative.
    const int target = window_.vsynced() ? 0 : std::max(0, engine::Time::targetFrameRate());
    if (target != pacedRate_) {
        pacer_.framesPerSecond(target);
        pacedRate_ = target;
    }
    pacer_.endFrame(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

int WindowRun::run() {
    while (settings_.maxFrames < 0 || frames_ < settings_.maxFrames) {
        if (!step()) break;
        pace();
    }
    return frames_;
}

}  // namespace Trovek::App
