#pragma once
// The program with its window: opens it (portrait, scaled to fit), puts the sound on the
// audio device (silent without one), starts the game as a launch does and plays until the
// window is closed or the frame limit; then the last frame drawn can be saved as a PNG.
// Exit status: 0; 1 when no window opens (no display) or the screenshot cannot be written,
// each with one line on `error` naming what failed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Trovek::App {

struct WindowProgramSettings {
    int frames = -1;  // -1: until the window is closed
    std::optional<std::filesystem::path> screenshot;
    std::uint32_t seed = 1;
    std::function<void(const std::string&)> error;
};

int RunWindowProgram(const WindowProgramSettings& settings);

}  // namespace Trovek::App
