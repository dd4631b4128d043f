// The battle seen from above: a shape and a health bar for every living fighter, bars that
// follow health, the dead leaving the picture, nothing at all without a battle.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "BattleTest.h"
#include "battle/BattleView.h"
#include "combat/nodes/HealthBehavior.h"
#include "data/stats/StatHolder.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"

namespace {

using battle_test::BattleTest;
using Trovek::BattleView;

class BattleViewTest : public BattleTest {
protected:
    // A wave of goblins spread across the field, all spawned, with the hero's weapons off.
    void enterWithGoblins(int count) {
        Trovek::WaveInfo wave = simpleWave(count);
        wave.spawnLoopInfos[0].lengthSpawn = 8;
        levels().zones[0].waves.assign(1, wave);
        enterBattle();
        beginWave();
        disarmHero();
        for (int frame = 0; frame < 600 && battle().enemies.Count() < count; ++frame) step();
        ASSERT_EQ(battle().enemies.Count(), count);
    }
    void draw() {
        list.clear();
        view.draw(list);
    }
    static bool same(const engine::Color& a, const engine::Color& b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
    }
    // Full shapes (of this colour, when given) centred on the fighter.
    int shapesOn(const Character& fighter, std::optional<engine::Color> color = {}) const {
        const engine::Vector3 at = view.projection().toScreen(fighter.transform().position());
        int n = 0;
        for (const engine::DrawCommand& c : list.commands()) {
            const engine::Vector2 mid = engine::DrawList::boundsOf(c.quad).center();
            n += c.kind == engine::DrawCommand::Kind::Shape && c.fill == engine::DrawFill::Full && (!color || same(c.color, *color)) &&
                 std::abs(mid.x - at.x) < 0.5f && std::abs(mid.y - at.y) < 0.5f;
        }
        return n;
    }
    // The bar fill just above the fighter; null when none.
    const engine::DrawCommand* barOf(const Character& fighter, const engine::Color& fill) const {
        const engine::Vector3 at = view.projection().toScreen(fighter.transform().position());
        for (const engine::DrawCommand& c : list.commands()) {
            const engine::Rect box = engine::DrawList::boundsOf(c.quad);
            if (c.fill == engine::DrawFill::Horizontal && same(c.color, fill) && std::abs(box.center().x - at.x) < 0.5f &&
                box.center().y > at.y && box.center().y < at.y + view.projection().scale)
                return &c;
        }
        return nullptr;
    }
    int count(engine::DrawFill fill, const engine::Color& color) const {
        int n = 0;
        for (const engine::DrawCommand& c : list.commands()) n += c.fill == fill && same(c.color, color);
        return n;
    }

    BattleView view;
    engine::DrawList list;
};

TEST_F(BattleViewTest, EveryLivingFighterHasItsShapeAndABarThatFollowsItsHealth) {
    draw();
    EXPECT_FALSE(view.drew());
    EXPECT_TRUE(list.commands().empty()) << "no battle, nothing drawn";

    enterWithGoblins(5);
    draw();
    ASSERT_TRUE(view.drew());
    const engine::Color goblin = engine::PlaceholderArt::model("GoblinModel").color;
    for (int i = 0; i < battle().enemies.Count(); ++i) {
        const Character& enemy = *battle().enemies[i];
        EXPECT_GE(shapesOn(enemy, goblin), 1) << i;
        const engine::DrawCommand* bar = barOf(enemy, BattleView::EnemyFill);
        ASSERT_NE(bar, nullptr) << i;
        EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f) << i;
    }
    EXPECT_EQ(count(engine::DrawFill::Horizontal, BattleView::EnemyFill), 5);
    const engine::DrawCommand* heroBar = barOf(hero(), BattleView::HeroFill);
    ASSERT_NE(heroBar, nullptr);
    EXPECT_GE(shapesOn(hero(), engine::PlaceholderArt::model("KnightModel").color), 1);
    // The hero stands low on the screen and the enemies above it.
    EXPECT_LT(view.projection().toScreen(hero().transform().position()).y, 0.25f * engine::Screen::height());
    EXPECT_GT(view.projection().toScreen(battle().enemies[0]->transform().position()).y,
              view.projection().toScreen(hero().transform().position()).y);

    // Hurt: the fill shrinks to what is left.
    Character& hurt = *battle().enemies[2];
    AttributeInstance* health = hurt.StatHolder()->GetAttribute("Health");
    ASSERT_NE(health, nullptr);
    const double max = health->maxValue.GetValue();
    health->CurrentValue(max * 0.25);
    draw();
    const engine::DrawCommand* bar = barOf(hurt, BattleView::EnemyFill);
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->fillAmount, 0.25f, 1e-4f);
    // The scene's own bar that the hit showed is not drawn as a stray shape.
    EXPECT_EQ(shapesOn(hurt), 1);
}

TEST_F(BattleViewTest, AKilledEnemyLeavesThePicture) {
    enterWithGoblins(4);
    const engine::Color goblin = engine::PlaceholderArt::model("GoblinModel").color;
    const engine::Ref<Character> victim = battle().enemies[1];
    draw();
    const int shapesBefore = count(engine::DrawFill::Full, goblin);
    ASSERT_GE(shapesBefore, 4);

    kill(1);
    draw();
    EXPECT_EQ(barOf(*victim, BattleView::EnemyFill), nullptr) << "no bar from the moment it dies";
    EXPECT_EQ(count(engine::DrawFill::Horizontal, BattleView::EnemyFill), 3);
    stepSeconds(2);
    draw();
    if (victim) {
        EXPECT_FALSE(victim->sceneObject().activeInHierarchy());
    }
    EXPECT_EQ(count(engine::DrawFill::Full, goblin), shapesBefore - 1) << "its shape is gone once it is put away";
    for (int i = 0; i < battle().enemies.Count(); ++i) EXPECT_EQ(shapesOn(*battle().enemies[i], goblin), 1) << i;
}

}  // namespace
