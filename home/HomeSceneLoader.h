#pragma once
// The home scene: the HUD (outside the home root, so battles reach its counters) and the home
// root "HomeObject" with the menu pages' screens, the duel's and the mine's panels, and every
// template labelled "HomeScreen" copied under the root.
// Boot() starts a run the way the game does: it registers the scene with the world's scene
// manager under SceneName, then makes the game manager and the loading overlay, which loads
// the scene at the end of its first frame. (Registered by the boot rather than for every
// world, so a lone battle controller of a test that goes "home" finds no home to load.)
// The menu tabs open the pages: 0 equipment, 1 shop, 2 home, 3 heroes; each page holds a copy
// of its screens' template.

#include <utility>

namespace engine {
class SceneBuild;
class SceneObject;
}

class HomeSceneLoader {
public:
    static constexpr const char* SceneName = "HomeScene";
    // The screens the menu tabs open: a copy of each template under its page of the home root.
    static constexpr std::pair<const char*, const char*> Screens[] = {
        {"EquipmentScreens", "Pages/Equipment"},
        {"Shop", "Pages/Shop"},
        {"HeroScreens", "Pages/Hero"},
    };
    // Object templates under this label are copied under the home root.
    static constexpr const char* ScreenLabel = "HomeScreen";
    // A content without a template builds what it can, with an error naming the template.
    static void Build(engine::SceneBuild& build);
    // The scene registered, then copies of the "GameManager" and "TransitionLoading"
    // templates; false (logged) when one is missing.
    static bool Boot();
    // Parts only some builds hold (the debug panel) add themselves from their static
    // initialisers; each is built on the HUD root once the templates are copied.
    using Part = void (*)(engine::SceneObject& hud);
    static bool AddPart(Part part);
};
