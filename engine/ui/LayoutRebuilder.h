#pragma once
// The layout pass. Marked rectangles are rebuilt in the frame's late phase (after the
// after-all-updates steps), or at once on request. A rebuild starts at the topmost layout
// controller above the marked rectangle and runs: horizontal inputs (children first),
// horizontal placement (parents first), then the same for the vertical axis. Headless, the
// pass only moves and sizes rectangles.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void markLayoutForRebuild(RectTransform& rect);
    // Marks the parent's layout when the parent is laid out by a controller (a child came
    // or went).
    static void markParentLayout(RectTransform& child);
    static void forceRebuildLayoutImmediate(RectTransform& rect);
    // Rebuilds everything marked so far (the late phase calls this).
    static void rebuildMarked();
    static bool isMarked(const RectTransform& rect);
};

}  // namespace engine
