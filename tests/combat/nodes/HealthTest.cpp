// Health: announcing a change, death once per life, revive, clamping and the health bar.
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

#include "combat/nodes/ChangeHealthEvent.h"
#include "combat/nodes/CombatTest.h"
#include "combat/nodes/HealthBar.h"
#include "engine/core/EventBus.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"

namespace combat_test {
namespace {

// A health listener that records what it hears.
class Listener : public engine::Component, public IHeathController {
public:
    std::vector<std::string>* journal = nullptr;
    std::string name;
    int changes = 0;
    std::function<void()> onChange;
    void OnDeath() override { journal->push_back(name + " death"); }
    // The fighter revives after its modules: it is still dead when they hear of it.
    void OnRevive() override {
        journal->push_back(name + " revive");
        if (getComponent<Character>()->IsDead) journal->back() += " first";
    }
    void OnChangeHeath(double, double, Character*, CombatRoot*) override {
        ++changes;
        if (onChange) onChange();
    }
};

class BusCounter : public engine::IBusListener<ChangeHealthEvent> {
public:
    int count = 0;
    void OnBusEvent(const ChangeHealthEvent&) override { ++count; }
};

class HealthTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        hero = &fighter("Player", 0);
        enemy = &fighter("Enemy", 1, {0, 0, 5});
        for (const char* name : {"a", "b", "c"}) addListener(name);
        node = &weapon(*hero);
        step();  // the health finds its listeners when first active
        engine::EventBus::Subscribe<ChangeHealthEvent>(&bus);
    }
    void TearDown() override {
        engine::EventBus::Unsubscribe<ChangeHealthEvent>(&bus);
        CombatTest::TearDown();
    }
    Listener& addListener(std::string name) {
        auto& l = enemy->sceneObject().addComponent<Listener>();
        l.journal = &journal;
        l.name = std::move(name);
        listeners.push_back(&l);
        return l;
    }
    HealthBehavior& healthOf(Character& c) { return *c.getComponent<HealthBehavior>(); }
    void hit(double amount) { enemy->StatHolder()->ModifyAttribute("Health", -amount, hero, &node->sceneObject()); }

    Character* hero = nullptr;
    Character* enemy = nullptr;
    CombatNode* node = nullptr;
    std::vector<Listener*> listeners;
    std::vector<std::string> journal;
    BusCounter bus;
};

TEST_F(HealthTest, OneChangeTellsEachListenerOnceAndTheCausesOnce) {
    int heroCauses = 0, rootCauses = 0, hitCallbacks = 0;
    hero->CauseDamageEvent.add([&](const ChangeHealthEvent& e) {
        if (++heroCauses > 1) return;
        EXPECT_DOUBLE_EQ(e.previousValue, 100);
        EXPECT_DOUBLE_EQ(e.currentValue, 70);
        EXPECT_EQ(e.characterCause.get(), hero);
        EXPECT_EQ(e.weaponCause.get(), node->OriginalCombatRoot());
    });
    node->OriginalCombatRoot()->CauseDamageEvent.add([&](const ChangeHealthEvent&) { ++rootCauses; });
    auto& damagePlayer = enemy->sceneObject().addComponent<engine::FeedbackPlayer>();
    healthOf(*enemy).OnDamageFeedbacks = &damagePlayer;
    healthOf(*enemy).onHitEvent.add([&] { ++hitCallbacks; });

    const size_t listenerCount = enemy->sceneObject().getComponents<IHeathController>().size();
    hit(30);
    for (Listener* l : listeners) EXPECT_EQ(l->changes, 1);
    EXPECT_EQ(bus.count, static_cast<int>(listenerCount));
    EXPECT_EQ(heroCauses, 1);
    EXPECT_EQ(rootCauses, 1);
    EXPECT_EQ(hitCallbacks, 1);
    EXPECT_TRUE(damagePlayer.initialized());

    // A heal is announced and passed to the causes, but plays no hit feedback.
    enemy->StatHolder()->ModifyAttribute("Health", 10, hero, &node->sceneObject());
    EXPECT_EQ(heroCauses, 2);
    EXPECT_EQ(hitCallbacks, 1);
    // A change without a source object has no causes.
    enemy->StatHolder()->ModifyAttribute("Health", -10, hero, nullptr);
    EXPECT_EQ(heroCauses, 2);
    EXPECT_EQ(hitCallbacks, 1);
}

// The change is told from the list as it was when it came, short or long, even when a listener
// empties the list while it hears it.
TEST_F(HealthTest, AListenerThatEmptiesTheListCutsNoOneShort) {
    HealthBehavior& enemyHealth = healthOf(*enemy);
    for (size_t count : {size_t(3), size_t(8)}) {
        SCOPED_TRACE(count);
        while (listeners.size() < count) addListener("extra");
        enemyHealth.healths.clear();  // found again at the next change
        for (Listener* l : listeners) l->changes = 0;
        listeners.front()->onChange = [&enemyHealth] { enemyHealth.healths.clear(); };
        hit(1);
        for (Listener* l : listeners) EXPECT_EQ(l->changes, 1);
    }
}

// The listeners are kept between searches: one added after they were found still hears the
// next death.
TEST_F(HealthTest, AListenerAddedAfterTheSearchHearsTheNextDeath) {
    hit(10);
    addListener("late");
    journal.clear();
    hit(100);
    EXPECT_EQ(journal, (std::vector<std::string>{"a death", "b death", "c death", "late death"}));
}

TEST_F(HealthTest, DeathRunsOncePerLifeAndTheFighterRevivesLast) {
    int deaths = 0;
    enemy->OnDeathEvent.add([&](Character*) { ++deaths; });
    hit(99.9999);
    EXPECT_FALSE(enemy->IsDead);
    hit(40);
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(enemy->IndexMove, -1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a death", "b death", "c death"}));

    // A heal and another hit on the dead fighter do not kill it again; Die from outside neither.
    enemy->StatHolder()->ModifyAttribute("Health", 20, nullptr, nullptr);
    hit(50);
    healthOf(*enemy).Die();
    EXPECT_EQ(deaths, 1);

    journal.clear();
    int attributesBack = 0;
    healthOf(*enemy).Revive();
    attributesBack = static_cast<int>(hp(*enemy));
    EXPECT_EQ(journal, (std::vector<std::string>{"a revive first", "b revive first", "c revive first"}));
    EXPECT_EQ(attributesBack, 100);
    EXPECT_FALSE(enemy->IsDead);
    hit(100);
    EXPECT_EQ(deaths, 2);
}

// An animator that counts the asks for its "Hit" parameter.
class AskCounter final : public IAnimator {
public:
    int* asks = nullptr;
    bool HasParameter(std::string_view name) const override { return ++*asks, name == "Hit"; }
    void ClearTrigger() override {}
    void SetTrigger(std::string_view) override {}
    void SetFloat(std::string_view, float) override {}
    void SetBool(std::string_view, bool) override {}
    float GetFloat(std::string_view) const override { return 0; }
    int GetInteger(std::string_view) const override { return 0; }
    void SetInteger(std::string_view, int) override {}
    bool GetBool(std::string_view) const override { return false; }
    void SetTrigger(int) override {}
    void SetFloat(int, float) override {}
    void SetBool(int, bool) override {}
    float GetFloat(int) const override { return 0; }
    bool GetBool(int) const override { return false; }
    void PlayAnim(std::string_view, float) override {}
    void SetNewAnimator(engine::SceneObject&) override {}
    void Init() override {}
};

// The first after-update step after each Init reads whether the model has "Hit", and only
// that one: also when Init comes while the health is switched off, or during a late pass.
TEST_F(HealthTest, TheLateStepReadsTheModelOnceAfterEachInit) {
    int asks = 0;
    auto counter = std::make_unique<AskCounter>();
    counter->asks = &asks;
    enemy->_animatorModel = std::move(counter);
    HealthBehavior& hb = healthOf(*enemy);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(asks, 0);  // its first step ran before the model came

    hb.Init();
    EXPECT_TRUE(hb.firstInit);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(hb.hasParameterHit);
    EXPECT_FALSE(hb.firstInit);

    hb.enabled(false);
    hb.Init();
    hb.enabled(true);
    step();
    step();
    EXPECT_EQ(asks, 2);

    // Asked during the late pass by a component made after it: read in the next pass.
    struct InitLate final : engine::Component {
        HealthBehavior* target = nullptr;
        void onLateUpdate() override {
            if (target) std::exchange(target, nullptr)->Init();
        }
    };
    auto& late = hero->sceneObject().addComponent<InitLate>();
    step();  // its start
    late.target = &hb;
    step();
    EXPECT_EQ(asks, 2);
    EXPECT_TRUE(hb.firstInit);
    step();
    EXPECT_EQ(asks, 3);
    EXPECT_FALSE(hb.firstInit);
}

TEST_F(HealthTest, ClaimHpClampsToTheMaximum) {
    AttributeInstance* instance = enemy->StatHolder()->GetAttribute("Health");
    instance->currentValue = 150;
    healthOf(*enemy).ClaimHP();
    EXPECT_DOUBLE_EQ(hp(*enemy), 100);
    instance->currentValue = 40;
    healthOf(*enemy).ClaimHP();
    EXPECT_DOUBLE_EQ(hp(*enemy), 40);
}

class HealthBarTest : public CombatTest {};

TEST_F(HealthBarTest, HealthAndTwoShieldLayers) {
    engine::Material material("Fill");
    engine::SceneObject& o = engine::SceneObject::create("Bar");
    auto& bar = o.addComponent<HealthBar>();
    for (auto* slot : {&bar.meshRender, &bar.shieldFillRender, &bar.shieldFillRender1}) {
        auto& r = engine::SceneObject::create("Fill", o.transform()).addComponent<engine::MeshRenderer>();
        r.sharedMaterial(&material);
        *slot = &r;
    }
    const int fill = HealthBar::ClipUvRight();
    struct Case {
        double health, shield, first, second;
    } cases[] = {{60, 30, 0.9, 0}, {60, 70, 1, 0.3}, {100, 30, 0, 0.3}, {100, 150, 0, 1}};
    for (const Case& c : cases) {
        bar.UpdateInfo(c.health, 100);
        bar.UpdateShieldValue(c.shield, 100);
        EXPECT_NEAR(bar._matShield->getFloat(fill), c.first, 1e-5) << c.health << " " << c.shield;
        EXPECT_NEAR(bar._matShield1->getFloat(fill), c.second, 1e-5) << c.health << " " << c.shield;
    }
    EXPECT_FALSE(o.activeSelf());  // full health hides the bar
    bar.UpdateInfo(50, 100);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_NEAR(bar._matHealth->getFloat(fill), 0.5, 1e-6);
    // A maximum of 0 shows empty fills instead of dividing by it.
    bar.UpdateInfo(10, 0);
    EXPECT_EQ(bar._matHealth->getFloat(fill), 0);
    EXPECT_EQ(material.getFloat(fill), 0);  // every bar fills its own copy
}

}  // namespace
}  // namespace combat_test
