#include "app/WindowRun.h"

namespace Trovek::App {

std::vector<WindowRun::Drawer> WindowRun::GameDrawers() { return {}; }

}  // namespace Trovek::App
