#pragma once
// One designer-configured step of a feedback sequence (play an animation, spawn particles,
// trigger an ability...). Assets and components hold prototype steps; each user plays clones
// of them through an RPG_Player, and every clone reads its context (fighter, node, target,
// blackboard) from the player it is bound to:
//   OwnerCharacter  the RPG_Player's fighter, read live; for another player, the nearest
//                   Character on the player's object or above it, cached
//   CombatNode      the RPG_Player's node, read live; absent for another player
//   Target          the RPG_Player's target, read live; absent for another player
//   BlackBoard      the stored one; else, once, the blackboard of the ability kind whose
//                   controller sits on the root of the player's node
// Cloning (GameActionOf<T>) makes a fresh T, hands it this prototype's blackboard and lets the
// prototype copy its configured fields; `Active` and `Timing` are never copied, so every clone
// is active and has no timing record.

#include <memory>
#include <optional>

#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackTiming.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "framework/IBlackBoard.h"

namespace engine {
template <class T>
class FieldList;
}

class Character;
class CombatNode;

class GameAction {
public:
    virtual ~GameAction() = default;

    // Read only by the camera-shake step.
    bool Active = true;
    // Read only by the camera-shake step; absent unless configured.
    std::optional<engine::FeedbackTiming> Timing;

    engine::Ref<engine::FeedbackPlayer> _owner;
    engine::Ref<Character> ownerCharacter;
    engine::Ref<IBlackBoard> _blackBoard;

    engine::FeedbackPlayer* Owner() const { return _owner.get(); }
    void Owner(engine::FeedbackPlayer* player) { _owner = player; }

    virtual float FeedbackDuration() const { return 0; }
    virtual void FeedbackDuration(float /*seconds*/) {}
    virtual bool HasChannel() const { return false; }
    // A new step of the same concrete kind (see GameActionOf).
    virtual std::shared_ptr<GameAction> Clone() = 0;
    // Binds the step to its player; the index is not used.
    virtual void Initialization(engine::FeedbackPlayer& owner, int index);
    virtual void CustomPlayFeedback(const engine::Vector3& position, float intensity) = 0;
    virtual void Stop(const engine::Vector3& /*position*/, float /*intensity*/) {}
    virtual void CustomStopFeedback(const engine::Vector3& /*position*/, float /*intensity*/) {}

    Character* OwnerCharacter();
    ::CombatNode* CombatNode() const;
    Character* Target() const;

    // Reading may resolve the ability kind's blackboard and keep it.
    IBlackBoard* BlackBoard();
    void BlackBoard(IBlackBoard* value) { _blackBoard = value; }

    static void describe(engine::FieldList<GameAction>& f);
};

// The base every concrete step derives from: T is the step itself.
template <class T>
class GameActionOf : public GameAction {
public:
    // Nothing reads it.
    bool enableAction = true;

    std::shared_ptr<GameAction> Clone() override {
        auto step = std::make_shared<T>();
        step->_blackBoard = BlackBoard();
        DeepCopy(*step);
        return step;
    }

    // Copies this prototype's configured fields into the new step.
    virtual void DeepCopy(T& instance) = 0;
};
