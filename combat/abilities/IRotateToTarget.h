#pragma once
// The rotate-to-target behaviour as the ability state machine sees it: a component on the
// ability object (or its root) that turns the object to face its target at once.

class IRotateToTarget {
public:
    virtual ~IRotateToTarget() = default;
    virtual void ForceRotateToTarget() = 0;
};
