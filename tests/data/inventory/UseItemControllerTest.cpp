/*
 * Runs item effects on a character's inventory and checks when they start, refresh and end. Most
 * tests build a prototype effect, bind a clone of it to an owner, an item and a stack, and hand
 * the clone to that owner; the last one goes through UseItem instead. Frames are stepped by hand
 * with chosen lengths, so the countdowns are predictable. The effects write lines such as
 * "rage:start" to a shared journal, which is compared along with the owner's list of running
 * effects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/AddictiveLevel.h"
#include "data/inventory/InventoryTestSupport.h"
#include "data/inventory/ItemInstance.h"
#include "data/inventory/RPGUltis.h"
#include "engine/time/Time.h"

namespace inventory_test {
namespace {

using RPG::Scripts::Inventory::CharacterInventory;

class UseItemControllerTest : public InventoryTest {
protected:
    // A running clone of the prototype on the owner, bound to a stack at that level.
    std::shared_ptr<IBaseUseItemController> use(CharacterInventory& on, BaseItem& item, const JournalEffect& prototype,
                                                int level = 1) {
        // The level travels in the stack's instance data and is not passed to Init, so an effect
        // that reports level 3 has read it from its stack.
        auto data = std::make_unique<ItemInstance>();
        data->levelItem = level;
        auto stack = std::make_shared<SlotInventory>(item.ID, item.CategoryID(), 1, std::move(data));
        auto clone = prototype.Clone();
        // Binding comes before the hand-over, so the effect already has its owner, item and stack
        // when the inventory takes it in.
        clone->Init(&on, &item, stack);
        on.AddUseItemController(clone);
        return clone;
    }
    // Compares pointers, so another clone of the same prototype does not count as this effect.
    static bool running(const CharacterInventory& on, const std::shared_ptr<IBaseUseItemController>& c) {
        for (const auto& r : on.useItemControllers)
            if (r == c) return true;
        return false;
    }
};

// Timed effects end in the first frame whose countdown leaves 0 or less, exactly 0 included.
TEST_F(UseItemControllerTest, TimedEffectsEndOnceTheirTimeIsUp) {
    struct Case {
        float duration;
        float frame;
        int framesToEnd;
    };
    // 1.0 in frames of 0.25 reaches exactly 0 in frame 4. In frames of 0.3 about 0.1 is left after
    // frame 3, and frame 4 takes it below 0. Durations of 0 and -1 still last until the first
    // frame instead of ending when the effect is added.
    const std::vector<Case> cases = {{1.0f, 0.25f, 4}, {2.0f, 0.5f, 4}, {1.0f, 0.3f, 4}, {0.0f, 0.25f, 1}, {-1.0f, 0.25f, 1}};
    BaseItem& rage = thing("Rage", 0, "Buff");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", frames of " << c.frame);
        auto& hero = owner("Hero" + std::to_string(&c - cases.data()));
        journal().clear();
        const auto e = use(hero, rage, *effect("rage", DurationType::Time, c.duration));
        for (int frame = 1; frame < c.framesToEnd; ++frame) {
            step(c.frame);
            ASSERT_TRUE(running(hero, e)) << "ended early, in frame " << frame;
        }
        step(c.frame);
        EXPECT_FALSE(running(hero, e));
        EXPECT_EQ(journal(), (std::vector<std::string>{"rage:start", "rage:end"}));
        // Removes this hero before the next case starts. Whatever the extra step writes to the
        // journal is wiped by the clear at the top of the loop.
        engine::Object::destroy(&hero.sceneObject());
        step(c.frame);
    }
}

TEST_F(UseItemControllerTest, NothingElapsesWhileTheGameIsPausedAndCustomEffectsEndWhenTheySaySo) {
    BaseItem& rage = thing("Rage", 0, "Buff");
    auto& hero = owner();
    const auto timed = use(hero, rage, *effect("timed", DurationType::Time, 0.5f));
    const auto custom = use(hero, rage, *effect("custom"));
    // Twenty frames of 0.1 would be 2 seconds, four times the effect's 0.5, yet at scale 0 they
    // count for nothing. Two frames of 0.25 then use up the 0.5 exactly. The scale is global, so
    // it must return to 1 before time can run again.
    engine::Time::timeScale(0);
    stepFrames(20, 0.1f);
    EXPECT_TRUE(running(hero, timed));
    engine::Time::timeScale(1);
    stepFrames(2, 0.25f);
    EXPECT_FALSE(running(hero, timed));
    EXPECT_TRUE(running(hero, custom));

    std::static_pointer_cast<JournalEffect>(custom)->done = true;
    step();
    EXPECT_FALSE(running(hero, custom));
    EXPECT_EQ(journal().back(), "custom:end");
}

TEST_F(UseItemControllerTest, ACloneKeepsEverySettingAndTheLevelScaledDuration) {
    BaseItem& rage = thing("Rage", 0, "Buff");
    auto& hero = owner();
    JournalEffect prototype;
    prototype.id = "rage";
    prototype.power = 7;
    prototype._isSingleton = true;
    prototype.durationType = DurationType::Time;
    prototype.duration = ProgressValue(2.0, std::make_shared<AddictiveLevel>());  // +1 per level from 2

    // At level 3 the duration is 2 + 1 + 1 = 4, which the clone must hold as its remaining time.
    const auto clone = use(hero, rage, prototype, 3);
    const auto* copy = dynamic_cast<const JournalEffect*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->power, 7);
    EXPECT_EQ(copy->ID(), "rage");
    EXPECT_TRUE(copy->isSingleton());
    EXPECT_FLOAT_EQ(copy->CurrentTime(), 4.0f) << "the duration at the stack's level 3";
    EXPECT_TRUE(copy->IsActive());
    EXPECT_EQ(copy->Owner(), &hero);
    EXPECT_EQ(copy->MainItem(), &rage);
    EXPECT_EQ(copy->Level(), 3);

    // The prototype is left as it was, and a clone of a running effect starts unbound.
    EXPECT_FALSE(prototype.IsActive());
    EXPECT_EQ(prototype.Owner(), nullptr);
    const auto again = clone->Clone();
    EXPECT_EQ(again->Owner(), nullptr);
    EXPECT_EQ(again->SlotInventory(), nullptr);
    EXPECT_FALSE(again->IsActive());
    EXPECT_EQ(again->GetStringAtLevel(5), "InventoryTest.JournalEffect");
    EXPECT_EQ(again->Description(), "");
}

TEST_F(UseItemControllerTest, SingletonsReplaceTheRunningEffectOfTheSameItemAndOneShotsNeverStay) {
    BaseItem& rage = thing("Rage", 0, "Buff");
    BaseItem& calm = thing("Calm", 0, "Buff");
    auto& hero = owner();
    auto single = [](const std::string& id) {
        auto e = effect(id);
        e->_isSingleton = true;
        return e;
    };

    const auto first = use(hero, rage, *single("first"));
    const auto beside = use(hero, rage, *effect("beside"));
    const auto other = use(hero, calm, *single("other"));
    // Replaces "first", a singleton of the same item, which ends before "second" starts. "beside"
    // survives because it is no singleton, and "other" because it belongs to another item. The
    // newcomer goes to the end of the list, not into the freed place.
    const auto second = use(hero, rage, *single("second"));
    auto oneShot = effect("once");
    oneShot->oneShotItem = true;
    // A one-shot starts and ends within this call, with no frame stepped, so it is missing from
    // the list afterwards.
    const auto once = use(hero, rage, *oneShot);

    EXPECT_EQ(journal(), (std::vector<std::string>{"first:start", "beside:start", "other:start", "first:end",
                                                   "second:start", "once:start", "once:end"}));
    EXPECT_EQ(hero.useItemControllers, (std::vector<std::shared_ptr<IBaseUseItemController>>{beside, other, second}));
    EXPECT_FALSE(running(hero, once));
}

TEST_F(UseItemControllerTest, TheOwnerFindsRefreshesRemovesAndEndsItsEffects) {
    BaseItem& rage = thing("Rage", 0, "Buff");
    auto& hero = owner();
    const auto a = use(hero, rage, *effect("a"));
    const auto b = use(hero, rage, *effect("b"));
    b->InstanceObject(&engine::SceneObject::create("Aura"));

    // use() makes a new stack for each effect, so looking up a's stack finds a alone.
    EXPECT_EQ(hero.GetUseItemController(a->SlotInventory().get()), (std::vector<std::shared_ptr<IBaseUseItemController>>{a}));
    EXPECT_TRUE(hero.GetUseItemController(nullptr).empty());
    EXPECT_EQ(hero.GetAllUseItemController().size(), 2u);

    journal().clear();
    hero.UpdateData();
    EXPECT_EQ(journal(), std::vector<std::string>{"a:refresh"}) << "b acts through a live object";

    // Removing an effect the owner does not run, or the same one twice, writes nothing: there is a
    // single "a:end".
    hero.RemoveUseItemController(effect("stranger"));
    hero.RemoveUseItemController(a);
    hero.RemoveUseItemController(a);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:refresh", "a:end"}));

    engine::Object::destroy(&hero.sceneObject());
    step();
    EXPECT_EQ(journal().back(), "b:end");
}

TEST_F(UseItemControllerTest, UsingAnItemHandsEveryEffectToTheOwner) {
    BaseItem& elixir = thing("Elixir", 0, "Buff");
    // The null entry is passed over, so three entries give two running effects.
    elixir.useItemControllers = {effect("heal"), nullptr, effect("shield", DurationType::Time, 3)};
    auto& hero = owner();
    const auto stack = std::make_shared<SlotInventory>("Elixir", "Buff", 1);
    engine::SceneObject& aura = engine::SceneObject::create("Aura");

    RPG::Scripts::Inventory::RPGUltis::UseItem(&elixir, &hero, &aura, stack);

    ASSERT_EQ(hero.useItemControllers.size(), 2u);
    for (const auto& c : hero.useItemControllers) {
        EXPECT_EQ(c->SlotInventory(), stack);
        EXPECT_EQ(c->InstanceObject(), &aura);
        EXPECT_EQ(c->MainItem(), &elixir);
    }
    EXPECT_NE(hero.useItemControllers[0], elixir.useItemControllers[0]) << "a clone, not the prototype";
    EXPECT_EQ(journal(), (std::vector<std::string>{"heal:start", "shield:start"}));
}

}  // namespace
}  // namespace inventory_test
