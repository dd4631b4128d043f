#pragma once
// The home scene: the HUD (outside the home root, so battles reach its counters) and the home
// root "HomeObject", copies of the content templates "GlobalHUD" and "HomeObject".
// Boot() starts a run the way the game does: it registers the scene with the world's scene
// manager under SceneName, then makes the game manager and the loading overlay, which loads
// the scene at the end of its first frame. (Registered by the boot rather than for every
// world, so a lone battle controller of a test that goes "home" finds no home to load.)

namespace engine {
class SceneBuild;
class SceneObject;
}

class HomeSceneLoader {
public:
    static constexpr const char* SceneName = "HomeScene";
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
