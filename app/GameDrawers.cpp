#include <memory>

#include "app/WindowRun.h"
#include "engine/scene/World.h"
#include "engine/ui/UIDrawer.h"

namespace Trovek::App {

std::vector<WindowRun::Drawer> WindowRun::GameDrawers() {
    // The drawers keep their scratch space from frame to frame.
    auto ui = std::make_shared<engine::UIDrawer>();
    return {[ui](engine::DrawList& out) { ui->draw(engine::World::current(), out); }};
}

}  // namespace Trovek::App
