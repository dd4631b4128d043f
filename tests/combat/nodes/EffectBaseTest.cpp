// What every effect does at start and stop: tint, text, visual, and its end at death.
#include <cstring>

#include "combat/fighter/AnimationText.h"
#include "combat/fighter/EffectApplication.h"
#include "combat/actions/GameAction.h"
#include "combat/actions/GameActionBridge.h"
#include "combat/nodes/CombatTest.h"
#include "combat/nodes/EffectController.h"
#include "combat/nodes/RPGUltis.h"
#include "combat/nodes/StunEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace combat_test {
namespace {

using RPG::Scripts::Core::RPGUltis;

// Null except while a test collects places. It points at that test's local vector, so it has to be
// set back to null before the vector goes away.
std::vector<engine::Vector3>* effectBasePlaces = nullptr;

// Notes where the effect's actions were played.
class PlaceStep : public GameActionOf<PlaceStep> {
public:
    // The step holds no settings, so there is nothing to carry over to a copy.
    void DeepCopy(PlaceStep&) override {}
    void CustomPlayFeedback(const engine::Vector3& position, float) override {
        // Without a collecting test the step plays and notes nothing.
        if (effectBasePlaces) effectBasePlaces->push_back(position);
    }
};

class EffectBaseTest : public DuelTest {
protected:
    EffectItem& stunItem(const std::string& id, double seconds) {
        EffectItem& e = item<EffectItem>(id, &category("Effect"));
        auto stun = std::make_shared<StunEffect>();
        stun->durationEffect = RPGValue(seconds);
        e.effectController = stun;
        return e;
    }
    void cast(EffectItem& e) {
        auto c = castOf(e);
        EffectApplication::CastEffect(*hero, enemy, c->instance, node, 1);
    }
    // Gives the last active text of the search, or null when none is showing. The tests that use
    // it keep one text up at a time, or cast only once before reading.
    AnimationText* lastText() {
        AnimationText* last = nullptr;
        for (AnimationText* t : engine::World::current().findObjectsOfType<AnimationText>()) last = t;
        return last;
    }
};

TEST_F(EffectBaseTest, ALastingEffectKeepsItsTintAnInstantOneFlashesIt) {
    EffectItem& stun = stunItem("Stun", 1);
    stun.isFillColor = true;
    stun.colorFill.color = engine::Color(0, 0, 1, 0.5f);
    cast(stun);
    ASSERT_EQ(enemy->fillColors.size(), 1u);
    // Outlasts the one-second stun, and the tint has to leave with it.
    stepSeconds(1.25f, 0.125f);
    EXPECT_TRUE(enemy->fillColors.empty());

    EffectItem& hit = damageItem("Hit", 1);
    hit.isFillColor = true;
    // The effect itself is over at once, yet its tint stays for a moment on its own timer and is
    // gone within 0.25 seconds.
    cast(hit);
    EXPECT_EQ(enemy->fillColors.size(), 1u);  // the flash
    stepSeconds(0.25f, 0.05f);
    EXPECT_TRUE(enemy->fillColors.empty());
}

// A colour that is not white replaces the template's. The number comes from a hit of 1 without the
// critical flag.
TEST_F(EffectBaseTest, TextColourWhiteKeepsTheTemplatesOwn) {
    EffectItem& red = damageItem("Red", 1);
    red.colorText = engine::Color(1, 0, 0, 1);
    cast(red);
    ASSERT_NE(lastText(), nullptr);
    EXPECT_EQ(lastText()->text->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(lastText()->text->text(), "1");
}

TEST_F(EffectBaseTest, AWhiteTextColourPutsAPooledTextBackToItsTemplatesColour) {
    engine::SceneObject& yellow = engine::SceneObject::create("YellowText", false);
    // Any colour but white or red would do here: it has to differ from the red item's text and
    // from a plain default.
    yellow.addComponent<engine::TextMesh>().color = engine::Color::yellow();
    yellow.addComponent<AnimationText>();
    auto& yellowTemplate = assets().add(engine::ObjectTemplate::capture(yellow, "YellowText"));
    engine::Object::destroy(&yellow);
    EffectItem& red = damageItem("Red", 1);
    red.colorText = engine::Color(1, 0, 0, 1);
    // Both items use one template, so their texts come from the same pool.
    red.textTemplate = &yellowTemplate;
    EffectItem& plain = damageItem("Plain", 1);
    plain.textTemplate = &yellowTemplate;

    cast(red);
    AnimationText* used = lastText();
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->text->color, engine::Color(1, 0, 0, 1));
    // The red text must finish first, or the second cast would need another object and the old
    // colour would not be put to the test.
    stepSeconds(0.75f);  // back in its pool
    cast(plain);
    ASSERT_EQ(lastText(), used) << "the same pooled text is reused";
    // Merely leaving the colour alone for a white setting would keep the red of the earlier hit.
    EXPECT_EQ(used->text->color, engine::Color::yellow());
}

TEST_F(EffectBaseTest, TheKindsTextOverrideLastsUntilThePoolsAreCleared) {
    engine::SceneObject& other = engine::SceneObject::create("Other", false);
    other.addComponent<engine::TextMesh>();
    other.addComponent<AnimationText>();
    auto& overrideTemplate = assets().add(engine::ObjectTemplate::capture(other, "OtherText"));
    // The override is static, so it applies to the whole kind and wins over the template that
    // damageItem() set on the item.
    ModifyAttribute::TextTemplateOverride = &overrideTemplate;
    cast(damageItem("Hit", 1));
    ASSERT_NE(lastText(), nullptr);
    // Checks only how the name begins, so a suffix given to the pooled object does no harm.
    EXPECT_EQ(lastText()->sceneObject().name().rfind("Other", 0), 0u);
    // Clearing the pools also resets the static override, which would otherwise carry over into
    // later tests.
    RPGUltis::ClearPool();
    EXPECT_EQ(ModifyAttribute::TextTemplateOverride, nullptr);
}

TEST_F(EffectBaseTest, TheVisualPlaysOnTheFighterAndGoesBackAtTheEnd) {
    engine::SceneObject& fx = engine::SceneObject::create("Sparks", false);
    fx.addComponent<engine::ParticleSystem>();
    EffectItem& stun = stunItem("Stun", 1);
    stun.Models.front().value = &assets().add(engine::ObjectTemplate::capture(fx, "Sparks"));
    cast(stun);
    auto* running = dynamic_cast<EffectController*>(enemy->effectControllers.at(0).get());
    // The visual is held by the controller running in the wrapper, not by the item's prototype, so
    // it is reached through the fighter's list.
    auto& controller = static_cast<StunEffect&>(*running->Controller);
    engine::SceneObject* visual = controller.cacheEffect.get();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->transform().parent(), &enemy->transform());
    EXPECT_TRUE(visual->getComponent<engine::ParticleSystem>()->isPlaying());
    stepSeconds(1.25f, 0.125f);
    // The pointer can still be read here because the visual is switched off at the end and not
    // destroyed.
    EXPECT_FALSE(visual->activeSelf());
}

// The actions play where the wrapper is at each cast, also on a kept player that had no step
// at the casts before (which skip working out the place).
TEST_F(EffectBaseTest, TheActionsPlayWhereTheWrapperIsAtEachCast) {
    std::vector<engine::Vector3> places;
    effectBasePlaces = &places;
    // The same item is cast twice with a move in between, so a place remembered from the first
    // cast would show up as a wrong second entry.
    EffectItem& hit = damageItem("Hit", 1);
    hit.actionOnEffect.push_back(std::make_shared<PlaceStep>());
    cast(hit);
    enemy->transform().position({2, 0, 5});
    cast(hit);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], engine::Vector3(0, 0, 5));
    EXPECT_EQ(places[1], engine::Vector3(2, 0, 5));

    // This item has no actions, so its two casts add no places but leave a player behind on the
    // prototype.
    EffectItem& plain = damageItem("Plain", 1);
    cast(plain);
    cast(plain);
    EXPECT_EQ(places.size(), 2u);
    auto& prototype = static_cast<EffectControllerCommon&>(*plain.effectController);
    engine::FeedbackPlayer* player = prototype._playerEffect.get();
    ASSERT_NE(player, nullptr);
    std::vector<std::unique_ptr<engine::FeedbackStep>> steps;
    steps.push_back(std::make_unique<GameActionBridge>(std::make_shared<PlaceStep>()));
    // Gives the kept player its first step after those casts. The next cast must notice it and
    // work out the place, which is now x = -1.
    player->setFeedbacks(std::move(steps));
    enemy->transform().position({-1, 0, 5});
    cast(plain);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[2], engine::Vector3(-1, 0, 5));
    effectBasePlaces = nullptr;
}

// The wrapper sits under its fighter where a world placement puts it, bit for bit, at every
// cast: the same again on a fighter that has not moved, and after it has moved and turned.
TEST_F(EffectBaseTest, TheWrapperIsPlacedUnderTheFighterAsAWorldPlacementPutsIt) {
    EffectItem& hit = damageItem("Hit", 1);
    // The probe is a child of the fighter just as the wrapper is, so both go through the same
    // parent rotation and scale.
    engine::SceneObject& probe = engine::SceneObject::create("Probe", enemy->transform());
    const auto expectPlacedAsTheProbe = [&](const char* when) {
        engine::Transform& p = probe.transform();
        // The last call left the probe where it had placed it, so it starts again from the
        // fighter's own origin.
        p.localPosition(engine::Vector3::zero());
        engine::Vector3 at = p.position();
        // The wrapper stands at the fighter's x and z but at the height of the node that caused
        // the hit. With the node at 0.75, the fighter at 0.25 and a scale of 1.5, the local height
        // is 0.5 / 1.5, a third.
        at.y = node->transform().position().y;
        p.position(at);
        const engine::Vector3 want = p.localPosition();
        int found = 0;
        for (int i = 0; i < enemy->transform().childCount(); ++i) {
            engine::SceneObject& child = enemy->transform().child(i).sceneObject();
            // Other children, the probe among them, carry no EffectController and are skipped.
            if (!child.getComponent<EffectController>()) continue;
            const engine::Vector3 got = child.transform().localPosition();
            // Compares bytes, not values, so even a last-bit rounding difference or a zero of the
            // other sign fails.
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << when;
            ++found;
        }
        // Exactly one, because each instant hit frees its wrapper and the next cast takes the same
        // one.
        EXPECT_EQ(found, 1) << when;
    };
    node->transform().position({0, 0.75f, 5});
    // A skewed angle and a scale other than 1 make the step from world to local space round, so a
    // shortcut with different arithmetic would be noticed.
    enemy->transform().localRotation(engine::Quaternion::euler(0, 37, 0));
    enemy->transform().localScale({1.5f, 1.5f, 1.5f});
    enemy->transform().position({3, 0.25f, 5});
    cast(hit);
    expectPlacedAsTheProbe("first");
    cast(hit);
    expectPlacedAsTheProbe("unmoved");
    enemy->transform().position({-2, 0.5f, 7});
    enemy->transform().localRotation(engine::Quaternion::euler(0, -80, 0));
    cast(hit);
    expectPlacedAsTheProbe("moved");
}

TEST_F(EffectBaseTest, DeathStopsEveryRunningEffect) {
    // The stun would last five seconds and no time is stepped, so only the death can end it and
    // remove its tint.
    EffectItem& stun = stunItem("Stun", 5);
    stun.isFillColor = true;
    cast(stun);
    // Takes 500 from a fighter with 100 health, so the fighter dies while this hit is still being
    // applied.
    cast(damageItem("Kill", 500));
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_TRUE(enemy->effectControllers.empty());
    EXPECT_TRUE(enemy->fillColors.empty());
    // Covers the wrapper of the killing hit as well as that of the stun: both must be ready for
    // another cast.
    for (auto& wrapper : RPGUltis::poolEffect) EXPECT_TRUE(wrapper->IsFree());
}

}  // namespace
}  // namespace combat_test
