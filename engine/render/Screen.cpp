/*
 * Holds the screen size in a system got through keptSystem, which the getters and the setter
 * share; it starts at the default size.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/scene/KeptSystem.h"

namespace engine {
namespace {

struct ScreenState final : WorldSystem {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
};

}  // namespace

int Screen::width() { return keptSystem<ScreenState>().width; }
int Screen::height() { return keptSystem<ScreenState>().height; }

void Screen::setResolution(int width, int height) {
    auto& s = keptSystem<ScreenState>();
    // Keeps both sides at least 1, so dividing by them stays defined.
    s.width = std::max(1, width);
    s.height = std::max(1, height);
}

}  // namespace engine
