#pragma once
// A decision of a decision brain's transition: told when its state is entered and left, and
// asked for a yes or no every frame while its state runs.

#include "engine/scene/Component.h"

namespace engine {

class DecisionBrain;

class Decision : public Component {
public:
    DecisionBrain* brain() const { return brain_.get(); }

    virtual void onEnterState() {}
    virtual void onExitState() {}
    virtual bool decide() = 0;

private:
    friend class DecisionBrain;
    Ref<DecisionBrain> brain_;
};

}  // namespace engine
