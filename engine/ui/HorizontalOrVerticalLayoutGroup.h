#pragma once
// Rows and columns: children one after another along the axis with spacing. With child
// size control the children get sizes between their minimum and preferred sizes as room
// allows, and what is left goes to flexible children (force-expand counts every child as
// flexible); without it they keep their own sizes.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    void calculateLayoutInputHorizontal() override { calcAlongAxis(0); }
    void calculateLayoutInputVertical() override { calcAlongAxis(1); }
    void setLayoutHorizontal() override { setChildrenAlongAxis(0); }
    void setLayoutVertical() override { setChildrenAlongAxis(1); }

    // Configured besides the base: spacing and the four child flags (kinds
    // "HorizontalLayoutGroup", "VerticalLayoutGroup").
    static void describe(FieldList<HorizontalOrVerticalLayoutGroup>& f);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void childSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
    void calcAlongAxis(int axis);
    void setChildrenAlongAxis(int axis);
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
