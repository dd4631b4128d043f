// Action steps: cloning, the players the toolbox builds, and the context a step reads.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/abilities/AbilityController.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/BaseAbilityController.h"
#include "combat/actions/GameAction.h"
#include "combat/actions/GameActionBridge.h"
#include "combat/actions/RPG_Player.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/CombatTest.h"
#include "combat/nodes/RPGUltis.h"

namespace {

using RPG::Scripts::Core::RPGUltis;

// Follows an action step from its prototype to the moment it plays and checks the context it sees
// there. A prototype is cloned, the clone is wrapped in a bridge on a player, and on play it
// writes its label, owner, node, target and position into a journal that the fixture supplies. A
// player built for combat holds these bindings itself; on a plain player the step looks for its
// fighter in the scene. The last test traces the blackboard, which is found through the node's
// root.
struct Seen {
    std::string label;
    Character* owner;
    CombatNode* node;
    Character* target;
    engine::Vector3 position;
};

// Not checked for null when a step plays, so steps may play only between SetUp and TearDown.
std::vector<Seen>* journal = nullptr;

class RecordingStep : public GameActionOf<RecordingStep> {
public:
    std::string label;
    // Clone relies on this for the fields of the derived step; without it the entries would carry
    // an empty label.
    void DeepCopy(RecordingStep& instance) override { instance.label = label; }
    void CustomPlayFeedback(const engine::Vector3& position, float /*intensity*/) override {
        // The context is asked for at play time and not stored with the clone, which is why a new
        // binding takes effect without another initialisation.
        journal->push_back({label, OwnerCharacter(), CombatNode(), Target(), position});
    }
};

// Adds nothing to the base kind; it is there to carry a blackboard.
class QuietKind : public BaseAbilityControllerOf<QuietKind> {};

std::shared_ptr<RecordingStep> makeStep(const std::string& label) {
    auto s = std::make_shared<RecordingStep>();
    s->label = label;
    return s;
}

class ActionStepTest : public combat_test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        journal = &seen;
    }
    void TearDown() override {
        journal = nullptr;
        CombatTest::TearDown();
    }
    // A weapon root owned by the fighter.
    CombatRoot& rootOf(Character& owner) {
        auto& root = engine::SceneObject::create("Ability").addComponent<CombatRoot>();
        // Gives the root its owner. The toolbox is handed just the root, so this is where the
        // owner the steps report comes from.
        root.Initialization(&owner);
        return root;
    }
    std::vector<Seen> seen;
};

TEST_F(ActionStepTest, CloneIsActiveWithoutTimingAndKeepsTheConfiguredFieldsAndBlackboard) {
    auto prototype = makeStep("hit");
    // Active and Timing get the opposite of what a clone should have, so the checks can't pass on
    // copied values: the clone is active and has no timing, while label and blackboard are carried
    // over.
    prototype->Active = false;
    prototype->Timing = engine::FeedbackTiming{true, engine::FeedbackTimeScale::Unscaled, 0.5f};
    AbilityItem& board = item<AbilityItem>("Board");
    prototype->BlackBoard(&board);

    // Clone returns the base type; the cast succeeds only if the copy is a full RecordingStep.
    auto clone = std::dynamic_pointer_cast<RecordingStep>(prototype->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, prototype);
    EXPECT_TRUE(clone->Active);
    EXPECT_FALSE(clone->Timing.has_value());
    EXPECT_EQ(clone->label, "hit");
    EXPECT_EQ(clone->BlackBoard(), &board);
}

TEST_F(ActionStepTest, ToolboxPlayerPlaysClonesInOrderAndStepsReadTheBindingsLive) {
    Character& hero = fighter("Player", 0);
    Character& enemy = fighter("Enemy", 1, {0, 0, 4});
    CombatRoot& root = rootOf(hero);
    GameActionList actions{makeStep("a"), makeStep("b")};

    auto* player = dynamic_cast<RPG_Player*>(RPGUltis::GenerateFeedbackPlayer(&root, actions));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->sceneObject().name(), "Action");
    ASSERT_EQ(player->feedbacks().size(), 2u);
    for (const auto& feedback : player->feedbacks()) {
        auto* bridge = dynamic_cast<GameActionBridge*>(feedback.get());
        ASSERT_NE(bridge, nullptr);
        // Each step is compared with both prototypes, since the player must hold clones:
        // initialising and playing it then leaves the configured steps as they were.
        EXPECT_NE(bridge->action, actions[0]);
        EXPECT_NE(bridge->action, actions[1]);
    }

    player->playFeedbacks({1, 2, 3});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].label, "a");
    EXPECT_EQ(seen[1].label, "b");
    for (const Seen& s : seen) {
        EXPECT_EQ(s.owner, &hero);
        EXPECT_EQ(s.node, &root);
        // The toolbox was given a root but no target, so the target stays null until one is bound.
        EXPECT_EQ(s.target, nullptr);
        EXPECT_EQ(s.position, engine::Vector3(1, 2, 3));
    }

    // Re-binding without re-initialising re-targets every step.
    seen.clear();
    player->Target(&enemy);
    // No initialisation comes between the new target and this play, so a step that had kept its
    // first target would still report null.
    player->playFeedbacks({0, 0, 0});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target, &enemy);
    EXPECT_EQ(seen[1].target, &enemy);
}

TEST_F(ActionStepTest, InitOnlyReplacesTheBindingsThatAreGiven) {
    Character& hero = fighter("Player", 0);
    Character& enemy = fighter("Enemy", 1);
    CombatRoot& root = rootOf(hero);
    auto& player = RPG_Player::Build(root.sceneObject(), {makeStep("a")});
    player.Init(&hero, &root, &enemy);
    // Null means "keep what is there", so Init can't be used to clear a binding.
    player.Init(nullptr, nullptr, nullptr);
    EXPECT_EQ(player.OwnerCharacter(), &hero);
    EXPECT_EQ(player.CombatNode(), &root);
    EXPECT_EQ(player.Target(), &enemy);
}

TEST_F(ActionStepTest, StepOnAPlainPlayerFindsItsFighterAmongTheAncestors) {
    Character& hero = fighter("Player", 0);
    engine::SceneObject& fx = engine::SceneObject::create("Fx", hero.transform());
    auto& player = fx.addComponent<engine::FeedbackPlayer>();
    // The bridge gets a clone directly, as no toolbox does the cloning here.
    player.addFeedback<GameActionBridge>(makeStep("plain")->Clone());
    // A player put together by hand has to be initialised before it plays.
    player.initialization();
    player.playFeedbacks({0, 0, 0});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].owner, &hero);
    // Only the fighter is found by searching upward; a plain player has no node or target to
    // offer, so both read as null.
    EXPECT_EQ(seen[0].node, nullptr);
    EXPECT_EQ(seen[0].target, nullptr);
}

TEST_F(ActionStepTest, BlackboardComesFromTheAbilityKindOnTheNodesRootAndIsKeptOnThePrototype) {
    Character& hero = fighter("Player", 0);
    CombatRoot& root = rootOf(hero);
    // The controller shares its object with the root, which gives the path to the board: player,
    // node, root, controller, ability kind, blackboard.
    auto& controller = root.sceneObject().addComponent<AbilityController>();
    controller.abilityControler = std::make_shared<QuietKind>();
    AbilityItem& board = item<AbilityItem>("Board");
    controller.abilityControler->BlackBoard(&board);

    auto& player = RPG_Player::Build(root.sceneObject(), {});
    // Only the node is bound, so the board can't come from an owner or a target.
    player.CombatNode(&root);
    auto prototype = makeStep("p");
    // The prototype itself is initialised, not a clone, because the test is about what it keeps
    // and passes on.
    prototype->Initialization(player, 0);

    auto clone = prototype->Clone();
    EXPECT_EQ(clone->BlackBoard(), &board);
    // The board found is stored in the prototype, so clones made after the initialisation receive
    // it without a search of their own.
    EXPECT_EQ(prototype->_blackBoard.get(), &board);
}

}  // namespace
