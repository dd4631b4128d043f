#pragma once
// A layout that places the children of its object (list views ask for it after a repaint).

class ILayoutGroup {
public:
    virtual ~ILayoutGroup() = default;
    virtual void Reposition() = 0;
};
