#pragma once
// The battle scene: one copy of the content's template of the same name, holding the battle
// controller, the wave runner, the HUD, the board, the chests, the hero's and the map's
// attachments and the music. Registered with the scene manager under SceneName.

namespace engine {
class SceneBuild;
}

namespace Trovek {

class GameScene {
public:
    static constexpr const char* SceneName = "GameScene";
    // A content without the template builds an empty scene, with an error in the log.
    static void Build(engine::SceneBuild& build);
    // Ability timers run on the "Global" time group: the battle makes it in the run's time
    // registry when there is none.
    static void ProvideTimeGroups();
};

}  // namespace Trovek
