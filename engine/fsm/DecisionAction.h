#pragma once
// An action of a decision brain's state: called when its state is entered, every frame
// while it runs, and when it is left. Actions reach what they act on through their brain's
// owner object. They are called whether or not their own component is enabled.

#include "engine/scene/Component.h"

namespace engine {

class DecisionBrain;

class DecisionAction : public Component {
public:
    // The brain that last called this action; null before.
    DecisionBrain* brain() const { return brain_.get(); }

    virtual void onEnterState() {}
    virtual void performAction() {}
    virtual void onExitState() {}

private:
    friend class DecisionBrain;
    Ref<DecisionBrain> brain_;
};

}  // namespace engine
