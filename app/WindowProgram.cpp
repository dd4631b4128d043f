/*
 * Carries one windowed session from opening the window to the exit status. The window comes first,
 * then the audio backend and the seed, and only then the WindowRun that boots and plays the game.
 * A window that does not open or a boot that fails returns at once through one helper, while a
 * failed screenshot only changes the status, so the quit and the audio swap still follow.
 */
#include "app/WindowProgram.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/WindowRun.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/window/Window.h"
#include "engine/scene/World.h"

namespace Trovek::App {

int RunWindowProgram(const WindowProgramSettings& settings) {
    auto fail = [&](const std::string& line) {
        if (settings.error) settings.error(line);
        return 1;
    };
    auto noWindow = [&](const std::string& why) {
        return fail("no window could be opened (" + why +
                    "): run with --headless, or with SDL_VIDEODRIVER=offscreen for a window without a display");
    };
    std::string why;
    std::unique_ptr<engine::Window> window = engine::openWindow(engine::WindowSettings{}, &why);
    if (!window) return noWindow(why);
    // Without a display SDL draws offscreen unasked: the player would see nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // An offscreen or dummy driver is refused only when SDL_VIDEODRIVER is unset or empty; naming
    // one of them there is a deliberate choice and passes.
    if (driver && (!asked || !*asked) && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return noWindow("no display");
    engine::AudioSystem::get().setBackend(std::make_unique<engine::SdlAudioBackend>());
    // Seeded ahead of boot(), so random draws made while the game starts already follow the seed.
    engine::Random::seed(settings.seed);
    WindowRunSettings runSettings;
    runSettings.maxFrames = settings.frames;
    WindowRun run(*window, runSettings);
    if (!run.boot()) return fail("the game could not be started: the content has no GameManager or TransitionLoading");
    run.run();
    int status = 0;
    if (settings.screenshot && !window->screenshot(*settings.screenshot, &why))
        status = fail("--screenshot \"" + settings.screenshot->string() + "\": cannot be written: " + why);
    // Every component hears the quit while the window still stands; the device sound goes
    // before the window that started SDL.
    engine::World::current().quit();
    engine::AudioSystem::get().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    return status;
}

}  // namespace Trovek::App
