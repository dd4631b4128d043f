#pragma once
// What a layout pass asks a child for: minimum, preferred and flexible sizes per axis. A
// negative value means "no opinion"; among an object's elements the highest priority with an
// opinion wins, ties take the largest value. The calculate steps run before the sizes are
// read, children before parents.

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void calculateLayoutInputHorizontal() {}
    virtual void calculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 1; }
};

// Places and sizes children; horizontal first, then vertical, parents before children.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void setLayoutHorizontal() = 0;
    virtual void setLayoutVertical() = 0;
};

}  // namespace engine
