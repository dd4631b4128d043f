#pragma once
// Applies camera-shake requests from the event bus to its own object's local transform,
// after all per-frame steps (onLateUpdate). Shakes of several requests add up; a finite
// shake fades out linearly over its duration. The shake moves the transform by an offset
// that it takes back before applying the next one, so other code may move the camera
// meanwhile; when no shake is left (or the shaker is disabled) the offset is gone.
// Deterministic: the motion is a sum of sines, no random draws.

#include <vector>

#include "engine/core/EventBus.h"
#include "engine/feedback/CameraShakeRequest.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

// Configured: channel (kind "CameraShaker").
class CameraShaker final : public Component,
                           public IBusListener<CameraShakeRequest>,
                           public IBusListener<CameraShakeStopRequest> {
public:
    int channel = 0;

    bool isShaking() const { return !shakes_.empty(); }

    void OnBusEvent(const CameraShakeRequest& e) override;
    void OnBusEvent(const CameraShakeStopRequest& e) override;
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    static void describe(FieldList<CameraShaker>& f);

private:
    struct Shake {
        CameraShakeRequest request;
        float elapsed = 0.0f;
    };
    bool hears(int requestChannel) const { return requestChannel < 0 || requestChannel == channel; }
    void apply(const Vector3& offset, const Quaternion& turn);

    std::vector<Shake> shakes_;
    Vector3 offset_;
    Quaternion turn_;
};

}  // namespace engine
