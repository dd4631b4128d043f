/*
 * Draws the running battle from above, rebuilding the view each frame from the scene. draw() looks
 * up the current battle, calls follow() when it differs from the one held, and then derives one
 * scale and origin from the ground and the hero's start point. Ground, scene objects and health
 * bars all go through that one mapping, so they line up, and the order of the calls is the order
 * of the layers. A frame without an active battle leaves the draw list untouched.
 */
#include "battle/BattleView.h"

#include <algorithm>
#include <cmath>

#include "battle/GameBattleManager.h"
#include "battle/GlobalBattleVariable.h"
#include "combat/fighter/Character.h"
#include "combat/nodes/HealthBar.h"
#include "data/stats/StatHolder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Trovek {

namespace {

// Mixes 30% of the colour with 70% of the background: a red of 1.0 becomes 0.3 + 0.11 * 0.7 =
// 0.377. Alpha is forced to 1, so the ground is opaque.
engine::Color muted(const engine::Color& c) {
    constexpr float keep = 0.3f;
    const engine::Color& b = BattleView::Background;
    return {c.r * keep + b.r * (1 - keep), c.g * keep + b.g * (1 - keep), c.b * keep + b.b * (1 - keep), 1.0f};
}

// Climbs from the transform itself, so the root counts as being under itself.
bool under(const engine::Transform& t, const engine::SceneObject* root) {
    for (const engine::Transform* at = &t; at; at = at->parent())
        if (&at->sceneObject() == root) return true;
    return false;
}

// Missing stats, a missing attribute or a maximum of zero or less give 0, which draws the bar as
// wholly lost instead of dividing by zero.
double healthRatio(Character& fighter) {
    StatHolder* stats = fighter.StatHolder();
    const AttributeInstance* health = stats ? stats->GetAttribute("Health") : nullptr;
    if (!health) return 0;
    const double max = health->maxValue.GetValue();
    return max > 0 ? std::clamp(health->CurrentValue() / max, 0.0, 1.0) : 0.0;
}

// Absolute, because a mirrored model has a negative x scale and would turn the bar's size
// negative.
float modelScale(const Character& fighter) {
    const engine::SceneObject* model = fighter.modelCharacter.get();
    const engine::Transform& t = model ? model->transform() : fighter.transform();
    return std::fabs(t.lossyScale().x);
}

}  // namespace

void BattleView::follow(GameBattleManager& battle) {
    battle_ = &battle;
    // The filter captures this reference by value and resolves it on each call, so it copes with a
    // map that has gone: the root is then null and only health bars are skipped.
    const engine::Ref<engine::SceneObject> map = battle.attachmentMap;
    // The ground is drawn muted below everything, and health bars from the fighters' health,
    // so the scene's own objects for them stay out of the drawer.
    drawer_.skip = [map](const engine::Renderer& r) {
        if (r.getComponentInParent<HealthBar>()) return true;
        const engine::SceneObject* root = map.get();
        return root && under(r.transform(), root);
    };
    // The fighters' models carry no meshes; smaller than their colliders, a crowd pressed
    // together still reads as one shape per fighter.
    drawer_.meshlessSize = FighterSize;
    drawer_.forget();
}

void BattleView::draw(engine::DrawList& list) {
    // Cleared before the early return, so drew() is false whenever no battle was drawn;
    // projection() then still holds the older mapping.
    drew_ = false;
    GameBattleManager* battle = GameBattleManager::InstanceRaw().get();
    if (!battle || !battle->sceneObject().activeInHierarchy()) return;
    if (battle_ != battle) follow(*battle);

    // The scene has no battle camera of its own, so the view is chosen here: straight down on
    // the plane, across the whole screen, because the board is UI that stays over the middle
    // of the screen all battle long and leaves no strip beside it tall enough for the field.
    const engine::Rect screen(0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height()));
    float width = DefaultFieldWidth, groundX = 0;
    std::vector<engine::MeshRenderer*> ground;
    if (engine::SceneObject* map = battle->attachmentMap.get()) {
        ground = map->getComponentsInChildren<engine::MeshRenderer>();
        float widest = 0;
        for (const engine::MeshRenderer* r : ground) {
            const float w = std::fabs(r->transform().lossyScale().x);
            if (w > widest) {
                widest = w;
                groundX = r->transform().position().x;
            }
        }
        // A ground of zero width keeps the default, since width divides the screen below.
        if (widest > 0) width = widest;
    }
    const engine::SceneObject* heroPoint = battle->attachmentPlayer.get();
    const Character* hero = GlobalBattleVariable::MainPlayer.get();
    const float heroZ = heroPoint ? heroPoint->transform().position().z : hero ? hero->transform().position().z : 0.0f;
    // The smaller scale fits both the ground's width and the 20 units of depth. On a 1080 by 1920
    // screen with 12 units, min(90, 96) gives 90 pixels per unit, and the hero stands 180 pixels
    // above the bottom.
    const float ppu = std::min(screen.width / width, screen.height / FieldDepth);
    view_ = engine::SceneProjection::topDown({groundX, heroZ}, {screen.center().x, screen.y + HeroMargin * ppu}, ppu,
                                             screen);

    list.rect(screen, Background);
    for (const engine::MeshRenderer* r : ground) {
        const engine::Transform& t = r->transform();
        const engine::Vector3 at = t.position(), half = t.lossyScale() * 0.5f;
        const engine::Vector3 a = view_.toScreen(at - engine::Vector3(half.x, 0, half.z));
        const engine::Vector3 b = view_.toScreen(at + engine::Vector3(half.x, 0, half.z));
        const engine::Transform* root = t.parent() ? t.parent() : &t;
        // Corners are sorted because a negative scale swaps them.
        list.rect(engine::Rect::minMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)),
                  muted(engine::PlaceholderArt::model(root->sceneObject().name()).color));
    }

    drawer_.draw(list, view_);

    // Enemies first, so the hero's bar lies on top where they overlap.
    for (int i = 0; i < battle->enemies.Count(); ++i)
        if (Character* enemy = battle->enemies[i].get()) drawBar(list, *enemy, EnemyFill);
    if (Character* h = GlobalBattleVariable::MainPlayer.get()) drawBar(list, *h, HeroFill);
    drew_ = true;
}

void BattleView::drawBar(engine::DrawList& list, Character& fighter, const engine::Color& fill) {
    if (fighter.IsDead || !fighter.sceneObject().activeInHierarchy()) return;
    const float scale = modelScale(fighter);
    const engine::Vector3 at = fighter.transform().position() + engine::Vector3(0, 0, 0.5f * FighterSize * scale + 0.12f);
    const engine::Vector3 s = view_.toScreen(at);
    const float ppu = view_.pixelsPerUnit(s.z);
    // Scales below 0.5 count as 0.5, so small fighters keep a readable bar. At 90 pixels per unit
    // and scale 1 the bar is 72 pixels wide and 10.8 high.
    const float halfW = 0.5f * BarWidthUnits * std::max(scale, 0.5f) * ppu, halfH = std::max(BarHeightUnits * ppu, MinBarPixels) * 0.5f;
    const engine::Rect bar = engine::Rect::minMaxRect(s.x - halfW, s.y - halfH, s.x + halfW, s.y + halfH);
    if (!bar.overlaps(view_.viewport)) return;
    const engine::DrawQuad quad = engine::DrawList::quadOf(bar);
    // The full-width back goes first; the fill covers only the health ratio, leaving the lost part
    // red.
    list.shape(quad, engine::DrawShape::Rect, BarBack);
    list.filled(quad, engine::DrawShape::Rect, fill, engine::DrawFill::Horizontal, static_cast<float>(healthRatio(fighter)));
}

}  // namespace Trovek
