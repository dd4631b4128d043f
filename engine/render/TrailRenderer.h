#pragma once
// A trail behind a moving object. Headless it records the world points the object passed
// (on game time) and forgets those older than `time`, so code that clears and re-times
// trails can be checked.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

template <class T>
class FieldList;

class TrailRenderer : public Renderer {
public:
    // Seconds a point stays; 0 or less records nothing and drops what was recorded.
    float time = 5.0f;
    bool emitting = true;
    float minVertexDistance = 0.1f;

    void clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 getPosition(int index) const;

    void onLateUpdate() override;
    Bounds localBounds() const override;

    static void describe(FieldList<TrailRenderer>& f);

private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::vector<Point> points_;
};

}  // namespace engine
