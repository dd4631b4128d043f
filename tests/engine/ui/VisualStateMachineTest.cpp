// The visual state machine: states set looks, triggers follow transitions, a forced state
// always shows right, and a copy from content drives its own objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/VisualStateMachine.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// A reward cell: a glow shown only when special, a frame tinted and given a sprite.
const char* const Content = R"([
  {"$type": "Sprite", "$name": "PlainFrame", "rect": {"x": 0, "y": 0, "width": 8, "height": 8}},
  {"$type": "Sprite", "$name": "GoldFrame", "rect": {"x": 0, "y": 0, "width": 8, "height": 8}},
  {"$type": "ObjectTemplate", "$name": "Cell", "root": {
    "components": [
      {"$type": "VisualStateMachine", "initialState": "Normal",
       "states": [
         {"name": "Normal",
          "objects": [{"object": {"$object": "Glow"}, "active": false}],
          "colors": [{"graphic": {"$object": "Frame"}, "color": "#FFFFFF"}],
          "sprites": [{"image": {"$object": "Frame"}, "sprite": "PlainFrame"}]},
         {"name": "Special",
          "objects": [{"object": {"$object": "Glow"}, "active": true}],
          "colors": [{"graphic": {"$object": "Frame"}, "color": "#FFD700"}],
          "sprites": [{"image": {"$object": "Frame"}, "sprite": "GoldFrame"}]},
         {"name": "Locked"}],
       "transitions": [
         {"from": "", "trigger": "toNormal", "to": "Normal"},
         {"from": "Normal", "trigger": "toSpecial", "to": "Special"},
         {"from": "", "trigger": "toNowhere", "to": "Missing"}]}
    ],
    "children": [
      {"name": "Glow"},
      {"name": "Frame", "components": [{"$type": "Image"}]}
    ]}}
])";

class VisualStateMachineTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AssetDatabase::current().loadText(Content, "content/cell.json");
        cells = AssetDatabase::current().find<ObjectTemplate>("Cell");
        ASSERT_NE(cells, nullptr);
    }
    SceneObject& part(SceneObject& cell, const char* name) { return cell.transform().find(name)->sceneObject(); }
    Image& frame(SceneObject& cell) { return *part(cell, "Frame").getComponent<Image>(); }

    ObjectTemplate* cells = nullptr;
};

TEST_F(VisualStateMachineTest, TriggersFollowTheTransitionsAndStatesSetTheirLooks) {
    SceneObject& cell = cells->instantiate();
    auto& fsm = *cell.getComponent<VisualStateMachine>();
    std::vector<std::string> changes;
    fsm.onStateChanged.add([&](const std::string& s) { changes.push_back(s); });
    EXPECT_EQ(fsm.currentState(), "Normal");  // entered at creation
    EXPECT_FALSE(part(cell, "Glow").activeSelf());
    EXPECT_EQ(frame(cell).sprite()->name(), "PlainFrame");

    EXPECT_TRUE(fsm.trigger("toSpecial"));
    EXPECT_TRUE(part(cell, "Glow").activeSelf());
    EXPECT_EQ(frame(cell).color(), Color(1.0f, 215.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(frame(cell).sprite()->name(), "GoldFrame");
    // From Special there is no "toSpecial"; "toNormal" holds from any state.
    EXPECT_FALSE(fsm.trigger("toSpecial"));
    EXPECT_TRUE(fsm.trigger("toNormal"));
    EXPECT_EQ(frame(cell).color(), Color::white());
    // A trigger to a state that does not exist, or no trigger at all, changes nothing.
    EXPECT_FALSE(fsm.trigger("toNowhere"));
    EXPECT_FALSE(fsm.trigger("jump"));
    EXPECT_EQ(fsm.currentState(), "Normal");
    EXPECT_EQ(changes, (std::vector<std::string>{"Special", "Normal"}));

    // Forcing the current state again puts right what someone else changed, quietly.
    part(cell, "Glow").setActive(true);
    EXPECT_TRUE(fsm.setState("Normal"));
    EXPECT_FALSE(part(cell, "Glow").activeSelf());
    EXPECT_TRUE(fsm.setState("Locked"));
    EXPECT_FALSE(fsm.setState("Missing"));
    EXPECT_EQ(fsm.currentState(), "Locked");
    EXPECT_EQ(changes, (std::vector<std::string>{"Special", "Normal", "Locked"}));
}

TEST_F(VisualStateMachineTest, EachCopyDrivesItsOwnObjectsAndAnEarlyStateIsKept) {
    SceneObject& first = cells->instantiate();
    // Set while inactive, before its creation: the initial state does not override it.
    SceneObject& second = cells->instantiate(nullptr, false);
    auto& early = *second.getComponent<VisualStateMachine>();
    EXPECT_TRUE(early.setState("Special"));
    second.setActive(true);
    EXPECT_EQ(early.currentState(), "Special");
    EXPECT_TRUE(part(second, "Glow").activeSelf());
    EXPECT_FALSE(part(first, "Glow").activeSelf());
    EXPECT_EQ(first.getComponent<VisualStateMachine>()->currentState(), "Normal");
}

}  // namespace
