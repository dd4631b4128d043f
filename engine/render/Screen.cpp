#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {
namespace {

struct ScreenState final : WorldSystem {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
};

// Kept while the world keeps its systems: the canvases ask for the size at every frame, and the
// world's lookup walks its list of systems.
ScreenState& screenState() {
    static uint64_t keptEpoch = 0;
    static ScreenState* kept = nullptr;
    World& world = World::current();
    if (!kept || keptEpoch != world.systemsEpoch()) [[unlikely]] {
        kept = &world.system<ScreenState>();
        keptEpoch = world.systemsEpoch();
    }
    return *kept;
}

}  // namespace

int Screen::width() { return screenState().width; }
int Screen::height() { return screenState().height; }

void Screen::setResolution(int width, int height) {
    auto& s = screenState();
    s.width = std::max(1, width);
    s.height = std::max(1, height);
}

}  // namespace engine
