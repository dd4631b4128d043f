#pragma once
// The running battle as draw commands, seen from straight above: a muted ground, then the
// scene's fighters, projectiles and floating texts (engine::SceneDrawer), then a health bar
// over every living fighter (the hero's blue, the enemies' green, over red for what is
// lost). The weapon board, the HUD and the popups are UI, drawn over this by the UI drawer.
// The app's loop calls draw() each frame after the scene drawer and before the UI; it draws
// nothing when no battle runs.
//
// The battle plane fills the screen's width across the map's ground (12 units without one),
// the hero two units above the bottom edge and the enemies coming down from the top.

#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneDrawer.h"
#include "engine/scene/Object.h"

class Character;

namespace Trovek {

class GameBattleManager;

class BattleView {
public:
    static constexpr float FieldDepth = 20.0f;      // world units shown up the screen
    static constexpr float HeroMargin = 2.0f;       // units between the hero and the bottom edge
    static constexpr float DefaultFieldWidth = 12.0f;
    static constexpr float FighterSize = 0.6f;      // world units a meshless model is drawn at
    static constexpr float BarWidthUnits = 0.8f;
    static constexpr float BarHeightUnits = 0.12f;
    static constexpr float MinBarPixels = 5.0f;

    static constexpr engine::Color Background{0.11f, 0.12f, 0.13f, 1.0f};
    static constexpr engine::Color BarBack{0.55f, 0.1f, 0.1f, 1.0f};
    static constexpr engine::Color EnemyFill{0.25f, 0.8f, 0.3f, 1.0f};
    static constexpr engine::Color HeroFill{0.25f, 0.5f, 0.95f, 1.0f};

    // Draws the battle that runs now (its controller exists on an active object).
    void draw(engine::DrawList& list);

    // Whether the last draw() drew a battle, and the mapping it used.
    bool drew() const { return drew_; }
    const engine::SceneProjection& projection() const { return view_; }

private:
    void follow(GameBattleManager& battle);
    void drawGround(engine::DrawList& list, GameBattleManager& battle);
    void drawBar(engine::DrawList& list, Character& fighter, const engine::Color& fill);

    engine::SceneDrawer drawer_;
    engine::SceneProjection view_;
    engine::Ref<GameBattleManager> battle_;
    bool drew_ = false;
};

}  // namespace Trovek
