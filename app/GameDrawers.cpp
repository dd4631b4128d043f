#include <memory>

#include "app/WindowRun.h"
#include "battle/BattleView.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/World.h"
#include "engine/ui/UIDrawer.h"

namespace Trovek::App {

std::vector<WindowRun::Drawer> WindowRun::GameDrawers() {
    // The drawers keep their scratch space from frame to frame.
    auto scene = std::make_shared<engine::SceneDrawer>();
    auto battle = std::make_shared<Trovek::BattleView>();
    auto ui = std::make_shared<engine::UIDrawer>();
    return {
        // A running battle is seen from above; elsewhere the scene through its main camera.
        [scene, battle](engine::DrawList& out) {
            battle->draw(out);
            if (!battle->drew()) scene->draw(out);
        },
        [ui](engine::DrawList& out) { ui->draw(engine::World::current(), out); },
    };
}

}  // namespace Trovek::App
