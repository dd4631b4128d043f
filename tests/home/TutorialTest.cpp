// The tutorial: the queue's move to the next sequence, the step buttons, and the manager's
// focus (block, hand, the marked object's own canvas) while a marker shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TrovekUtility.h"
#include "engine/core/EventBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "heroes/TutorialObject.h"
#include "home/TutorialButton.h"
#include "home/TutorialManager.h"
#include "support/WorldTest.h"

namespace {

// Drives the tutorial through its saved key and step, which the queue, the step buttons and the
// markers share. SetUp builds a manager with a queue of two sequences, a touch block and a hand;
// the tests then place the saved position, press or raise something, and read the position and the
// focus objects back. Some of the manager's work is finished frames later, so several checks come
// only after a step.
class TutorialTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The store is replaced before the run is reset, so no position saved by an earlier test
        // reaches this one.
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
        TrovekUtility::ResetRun();
        // Created inactive, so the queue, the block and the hand are all in place before setActive
        // lets the manager run.
        engine::SceneObject& object = engine::SceneObject::create("Tutorial", false);
        manager = &object.addComponent<TutorialManager>();
        manager->queueTutorial = {{"Equipment", 3}, {"ChestLevel", 2}};
        manager->blockTouch = &engine::SceneObject::create("Block", object.transform(), false);
        manager->hand = &engine::SceneObject::create("Hand", object.transform(), false);
        object.setActive(true);
    }
    void TearDown() override {
        // The world goes first, while the run state its objects use is still there; the reset and
        // the fresh store follow.
        WorldTest::TearDown();
        TrovekUtility::ResetRun();
        engine::SaveStore::setCurrent(engine::SaveStore::inMemory());
    }
    // The key goes in before the step, since it is the step that is measured against the length of
    // the current key's sequence.
    static void at(const std::string& key, int step) {
        TrovekUtility::TutorialKey(key);
        TrovekUtility::TutorialStep(step);
    }
    static std::pair<std::string, int> saved() { return {TrovekUtility::TutorialKey(), TrovekUtility::TutorialStep()}; }

    TutorialManager* manager = nullptr;
};

TEST_F(TutorialTest, PassingASequencesLastStepStartsTheNextOneAndTheLastStaysPut) {
    struct Case {
        std::string key;
        int step;
        std::pair<std::string, int> after;
    };
    // Equipment has 3 steps, so 3 stays and 4 passes the end and becomes ChestLevel 0. ChestLevel
    // has 2 steps, but 3 stays because nothing follows it in the queue. A key outside the queue is
    // left alone whatever its step.
    for (const Case& c : std::vector<Case>{{"Equipment", 3, {"Equipment", 3}},
                                           {"Equipment", 4, {"ChestLevel", 0}},
                                           {"ChestLevel", 3, {"ChestLevel", 3}},
                                           {"Unknown", 9, {"Unknown", 9}}}) {
        at(c.key, c.step);
        EXPECT_EQ(saved(), c.after) << c.key << " " << c.step;
    }
    EXPECT_EQ(manager->CountStep("ChestLevel"), 2);
    EXPECT_EQ(manager->CountStep("Unknown"), std::nullopt);
}

TEST_F(TutorialTest, AStepButtonMovesOnlyItsOwnStep) {
    auto& button = engine::SceneObject::create("Button").addComponent<TutorialButton>();
    button.key = "Equipment";
    button.step = 1;
    // Key and step must both match: here the step differs, next the key does, and only the third
    // press, at Equipment 1, moves on to 2.
    at("Equipment", 2);
    button.Click();
    EXPECT_EQ(saved(), (std::pair<std::string, int>{"Equipment", 2}));
    at("ChestLevel", 1);
    button.Click();
    EXPECT_EQ(saved(), (std::pair<std::string, int>{"ChestLevel", 1}));
    at("Equipment", 1);
    button.Click();
    EXPECT_EQ(saved(), (std::pair<std::string, int>{"Equipment", 2}));
}

TEST_F(TutorialTest, AShowingMarkerIsLiftedAboveTheBlockAndDroppedWhenItHides) {
    engine::SceneObject& target = engine::SceneObject::create("Target");
    engine::SceneObject& focus = engine::SceneObject::create("Focus");
    engine::EventBus::Raise(TutorialEvent{&target, &focus, true});
    EXPECT_TRUE(manager->blockTouch->activeSelf());
    EXPECT_TRUE(manager->hand->activeSelf());
    ASSERT_NE(target.getComponent<engine::Canvas>(), nullptr);
    EXPECT_TRUE(target.getComponent<engine::Canvas>()->overrideSorting);
    // The order counts only together with overrideSorting, which takes the target out of its
    // parent canvas's order. The raycaster is needed as well, since a nested canvas without one
    // gets no touches.
    EXPECT_EQ(target.getComponent<engine::Canvas>()->sortingOrder, 1000);
    EXPECT_NE(target.getComponent<engine::GraphicRaycaster>(), nullptr);
    // The block and the hand show within the event itself, but the hand's new parent is checked
    // only after two frames.
    step();
    step();
    EXPECT_EQ(manager->hand->transform().parent(), &focus.transform());

    engine::EventBus::Raise(TutorialEvent{&target, &focus, false});
    EXPECT_FALSE(manager->blockTouch->activeSelf());
    EXPECT_FALSE(manager->hand->activeSelf());
    // Hiding must also undo what showing added: after these frames the canvas and raycaster are
    // gone and the hand hangs under the manager again, not under the focus object.
    step();
    step();
    EXPECT_EQ(target.getComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(target.getComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(manager->hand->transform().parent(), &manager->transform());
}

class TutorialMarkerTest : public TutorialTest {
protected:
    // Builds a marker whose one button is both the lifted object and the hand's parent. It stays
    // inactive until key and step are set, because a marker decides whether to show when it is
    // enabled; call at() first so that the saved position matches.
    TutorialObject& marker(const std::string& key, int step) {
        engine::SceneObject& object = engine::SceneObject::create("Marker", false);
        engine::SceneObject& b = engine::SceneObject::create("Button", object.transform());
        b.addComponent<engine::Button>();
        auto& m = object.addComponent<TutorialObject>();
        m.key = key;
        m.step = step;
        m.tutorialObject = &b;
        m.parentFocus = &b;
        object.setActive(true);
        return m;
    }
};

TEST_F(TutorialMarkerTest, TwoQuickTapsAdvanceOnce) {
    at("Equipment", 1);
    TutorialObject& m = marker("Equipment", 1);
    EXPECT_TRUE(m._isShow);
    EXPECT_TRUE(manager->blockTouch->activeSelf());
    engine::Button& b = *m.sceneObject().getComponentInChildren<engine::Button>();
    b.press();
    b.press();
    EXPECT_FALSE(manager->blockTouch->activeSelf());
    // Long enough for the delayed advance. Two presses that each counted would leave step 3, not
    // 2.
    stepSeconds(0.2f);
    EXPECT_EQ(saved(), (std::pair<std::string, int>{"Equipment", 2}));
}

TEST_F(TutorialMarkerTest, AStepMovedDuringTheWaitIsNotMovedAgain) {
    at("Equipment", 1);
    TutorialObject& m = marker("Equipment", 1);
    m.sceneObject().getComponentInChildren<engine::Button>()->press();
    // The press has already begun its wait for step 1. If the marker then added one without
    // looking at the saved step again, the result would be 3.
    TrovekUtility::TutorialStep(2);  // a step button took the step on in between
    stepSeconds(0.2f);
    EXPECT_EQ(saved(), (std::pair<std::string, int>{"Equipment", 2}));
}

TEST_F(TutorialMarkerTest, DisablingAShowingMarkerHidesTheFocus) {
    at("Equipment", 1);
    TutorialObject& m = marker("Equipment", 1);
    // Held from before the marker is disabled, so the clean-up can be checked on the very object
    // that was lifted.
    engine::SceneObject& target = *m.tutorialObject;
    EXPECT_NE(target.getComponent<engine::Canvas>(), nullptr);
    m.sceneObject().setActive(false);
    EXPECT_FALSE(m._isShow);
    EXPECT_FALSE(manager->hand->activeSelf());
    EXPECT_FALSE(manager->blockTouch->activeSelf());
    step();
    EXPECT_EQ(target.getComponent<engine::Canvas>(), nullptr);
}

}  // namespace
