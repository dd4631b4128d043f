#pragma once
// The debug panel on the HUD (so it opens at home and in battles): a small trigger button in
// the top corner and the panel, closed, with one button per cheat, the three number inputs,
// the attribution token and its sandbox switch. Debug builds register it with the home scene.

namespace engine {
class SceneObject;
}
class Cheat;

class CheatPanel {
public:
    static Cheat& Build(engine::SceneObject& hud);
};
