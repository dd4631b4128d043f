#pragma once
// Draw state of one user-interface graphic: culling and a clip rectangle in the root
// canvas's space. Points outside an enabled clip rectangle are neither drawn nor touchable.
// Configured: cull; the clip rectangle is set at run time by whatever clips (masks).

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class FieldList;

class CanvasRenderer : public Component {
public:
    bool cull = false;

    void enableRectClipping(const Rect& rect) {
        clipRect_ = rect;
        clipping_ = true;
    }
    void disableRectClipping() { clipping_ = false; }
    bool hasRectClipping() const { return clipping_; }
    Rect clipRect() const { return clipRect_; }

    void onCreate() override;
    void onDestroy() override;

    static void describe(FieldList<CanvasRenderer>& f);

private:
    Rect clipRect_;
    bool clipping_ = false;
};

}  // namespace engine
