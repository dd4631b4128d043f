// A whole fight from the game's content: the Knight of the starting record with its three
// weapons against 30 enemies walking in, on a fixed delta and a seeded generator.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/FightRun.h"
#include "battle/GlobalBattleVariable.h"
#include "combat/abilities/AbilityBar.h"
#include "combat/abilities/AbilityController.h"
#include "combat/abilities/CharacterAbilityController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterItem.h"
#include "combat/nodes/ChangeHealthEvent.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/EffectController.h"
#include "combat/nodes/RPGUltis.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "support/WorldTest.h"

namespace {

using RPG::Scripts::Core::RPGUltis;
using Trovek::FightOutcome;
using Trovek::FightRun;
using Trovek::FightSettings;

// What one frame of a fight looks like from outside.
struct Sample {
    // sample() fills the first four fields by position, so their order must stay. The equality
    // compares floats without tolerance: a repeated fight has to reproduce each sum exactly.
    int frame = 0;
    int alive = 0;
    int projectiles = 0;
    double heroHealth = 0;
    float enemyX = 0, enemyZ = 0;  // sums of the live enemies' positions
    bool operator==(const Sample&) const = default;
};

class FightRunTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    }
    // A second fight needs a world of its own, set up as the fixture sets up the first.
    void freshWorld() {
        engine::World::reset();
        world().setDeviceClock(std::make_unique<engine::ManualDeviceClock>());
        world().setWallClock(std::make_unique<engine::ManualWallClock>());
        engine::AssetDatabase::current().loadFolder(TROVEK_CONTENT_DIR);
    }

    // The true takes in inactive objects, so dead fighters waiting in the pool are listed too; a
    // caller that wants the living filters for itself.
    static std::vector<Character*> enemies() {
        std::vector<Character*> out;
        for (Character* c : engine::World::current().findObjectsOfType<Character>(true))
            if (c->teamID == 1) out.push_back(c);
        return out;
    }
    // Emitters in world space stay with their ability, which a dead enemy keeps for its next
    // life; they are counted apart, by their particles.
    static int activeObjects() {
        int n = 0;
        for (engine::Transform* t : engine::World::current().findObjectsOfType<engine::Transform>())
            n += t->getComponent<engine::ParticleSystem>() == nullptr;
        return n;
    }
    // Zero for an enemy that is switched off, since activeObjects() does not count it either and
    // the baseline subtracts one from the other.
    static int activeObjectsUnder(Character& c) {
        if (!c.sceneObject().activeInHierarchy()) return 0;
        int n = 0;
        for (engine::Transform* t : c.sceneObject().getComponentsInChildren<engine::Transform>())
            n += t->getComponent<engine::ParticleSystem>() == nullptr;
        return n;
    }

    static Sample sample(const FightRun& fight) {
        Sample s{fight.frames(), fight.enemiesAlive(), fight.projectilesLive(), fight.heroHealth()};
        // Float sums depend on the order of adding, so a repeat must also find the enemies in the
        // same order.
        for (Character* c : enemies())
            if (!c->IsDead && c->sceneObject().activeInHierarchy()) {
                s.enemyX += c->transform().position().x;
                s.enemyZ += c->transform().position().z;
            }
        return s;
    }
    // Samples after each step, so the first entry is the state after one frame, not the start. The
    // loop has no limit of its own and relies on the fight coming to an end.
    static std::vector<Sample> play(FightRun& fight) {
        std::vector<Sample> trace;
        while (!fight.finished()) {
            fight.step();
            trace.push_back(sample(fight));
        }
        return trace;
    }
};

TEST_F(FightRunTest, TheKnightClearsThirtyEnemiesLeavingNothingBehindAndARepeatPlaysTheSame) {
    std::vector<Sample> first;
    for (int round = 0; round < 2; ++round) {
        // The first round's FightRun is gone by now: declared inside the loop, it was destroyed
        // with its round, before its world is reset.
        if (round == 1) freshWorld();
        FightSettings settings;
        settings.enemyCount = 30;
        FightRun fight(settings);
        Character* hero = fight.hero();
        ASSERT_NE(hero, nullptr);
        ASSERT_EQ(hero->AbilityController()->AllAbilityController().size(), 3u) << "one ability per equipped weapon";
        ASSERT_EQ(fight.enemiesAlive(), 30);
        // Damage dealt by each weapon's ability.
        std::map<const CombatRoot*, double> dealt;
        hero->CauseDamageEvent.add([&](const ChangeHealthEvent& e) {
            // Health lost, summed under the weapon that caused it: a hit from 100 to 70 adds 30.
            dealt[e.weaponCause.get()] += e.previousValue - e.currentValue;
        });
        // What should still be active once all enemies are gone: everything at the start less the
        // enemies' own objects. Taken before the first step, while nothing has been fired yet.
        int baseline = activeObjects();
        for (Character* e : enemies()) baseline -= activeObjectsUnder(*e);

        const std::vector<Sample> trace = play(fight);
        ASSERT_EQ(fight.outcome(), FightOutcome::Victory) << "at " << fight.time() << " s, " << fight.enemiesAlive()
                                                         << " enemies left, hero health " << fight.heroHealth();
        EXPECT_EQ(fight.kills(), 30);
        EXPECT_LT(fight.time(), 120.0f);
        EXPECT_GT(fight.heroHealth(), 0);
        EXPECT_LT(fight.heroHealth(), trace.front().heroHealth) << "the enemies fought back";
        for (int k = 0; k < 3; ++k) {
            AbilityController* weapon = hero->AbilityController()->AbilityAt(k);
            // A weapon that never hit has no entry; the lookup makes one with 0, which fails the
            // check.
            EXPECT_GT(dealt[weapon->CombatRoot()], 100.0) << weapon->sceneObject().name();
        }

        // Let the last flights, texts and put-aways run out.
        for (int i = 0; i < 240; ++i) {
            dynamic_cast<engine::ManualWallClock&>(world().wallClock()).advance(std::chrono::milliseconds(17));
            world().step(1.0f / 60.0f);
        }
        EXPECT_EQ(fight.projectilesLive(), 0);
        int bodies = 0;
        for (const auto& [key, list] : RPGUltis::poolProjectile) bodies += static_cast<int>(list.size());
        EXPECT_GT(bodies, 0) << "projectiles were pooled";
        for (const auto& wrapper : RPGUltis::poolEffect) {
            ASSERT_TRUE(wrapper);
            EXPECT_TRUE(wrapper->IsFree());
        }
        // Every enemy ever built is dead and back on its kind's free list, once.
        std::set<const Character*> listed;
        int listedCount = 0;
        for (const auto& kind : CharacterItem::poolEnemy)
            for (const auto& fighter : *kind.characterInstance) {
                listed.insert(fighter.get());
                ++listedCount;
            }
        const std::vector<Character*> built = enemies();
        // A fighter listed twice counts twice but enters the set once, so equal numbers rule out
        // duplicates. With as many built as listed, and each one built found in the set, the two
        // groups are the same.
        EXPECT_EQ(listedCount, static_cast<int>(listed.size()));
        EXPECT_EQ(static_cast<int>(built.size()), listedCount);
        for (Character* e : built) {
            EXPECT_TRUE(e->IsDead);
            EXPECT_TRUE(listed.count(e)) << e->sceneObject().name();
        }
        EXPECT_EQ(activeObjects(), baseline);
        // activeObjects() leaves emitters out, so they are checked here, switched-off ones
        // included.
        for (engine::ParticleSystem* emitter : world().findObjectsOfType<engine::ParticleSystem>(true))
            EXPECT_EQ(emitter->particleCount(), 0);
        EXPECT_EQ(log().count(engine::LogLevel::Error), 0u);

        if (round == 0) {
            first = trace;
        } else {
            // Lengths first, so that the index stays inside both. The ASSERT in the loop then
            // stops at the first frame where the runs part.
            ASSERT_EQ(trace.size(), first.size());
            for (size_t i = 0; i < trace.size(); ++i) ASSERT_EQ(trace[i], first[i]) << "frame " << i;
        }
    }
}

TEST_F(FightRunTest, AnEndlessFightKeepsItsEnemyCountUntilTheTimeLimit) {
    FightSettings settings;
    settings.enemyCount = 12;
    settings.endless = true;
    // With a hero who cannot die and enemies that are replaced, the time limit is what ends the
    // fight.
    settings.heroImmortal = true;
    settings.timeLimit = 20;
    FightRun fight(settings);
    fight.run();
    EXPECT_EQ(fight.outcome(), FightOutcome::TimeUp);
    EXPECT_GT(fight.kills(), 0);
    // There were kills, yet all 12 are alive at the end: the fallen have been replaced.
    EXPECT_EQ(fight.enemiesAlive(), 12);
    // The tolerance has room for one 60 Hz frame (0.0167 s) past the limit.
    EXPECT_NEAR(fight.time(), 20.0f, 0.02f);
}

TEST_F(FightRunTest, AFallenHeroEndsTheFightAsADefeatAndNothingMovesOn) {
    FightSettings settings;
    settings.enemyCount = 18;
    settings.enemyLevel = 40;
    FightRun fight(settings);
    EXPECT_EQ(fight.run(), FightOutcome::Defeat);
    EXPECT_TRUE(fight.hero()->IsDead);
    EXPECT_LE(fight.heroHealth(), 0);
    EXPECT_GT(fight.enemiesAlive(), 0);
    const int frames = fight.frames();
    // A step after the end must change nothing, not even the frame count.
    fight.step();
    EXPECT_EQ(fight.frames(), frames);
}

TEST_F(FightRunTest, MissingContentIsReportedBeforeAnythingIsBuilt) {
    FightSettings noRecord;
    noRecord.record = "NoSuchRecord";
    // Braces, not parentheses: FightRun(noRecord); would declare a variable of that name instead
    // of building a fight from the settings.
    EXPECT_THROW(FightRun{noRecord}, engine::DataError);
    FightSettings noKind;
    // The unknown kind comes second, so a fight that checked each kind only while building it
    // would leave Goblins behind for the last check to find.
    noKind.enemyKinds = {"Goblin", "Dragon"};
    EXPECT_THROW(FightRun{noKind}, engine::DataError);
    EXPECT_TRUE(enemies().empty());
}

}  // namespace
