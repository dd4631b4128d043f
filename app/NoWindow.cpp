#include "engine/platform/window/Window.h"

// Until the desktop window lands every run is headless.
std::unique_ptr<engine::Window> engine::openWindow(const WindowSettings&, std::string* error) {
    if (error) *error = "this build has no window";
    return nullptr;
}
