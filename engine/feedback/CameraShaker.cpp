/*
 * Keeps a list of running shakes fed by bus requests and turns it into one offset and one turn per
 * frame. Enabling subscribes to both request types. Each late update ages the shakes, drops the
 * expired ones, sums the rest and hands the sum to apply, which remembers what it added so the
 * next call can take it back.
 */
#include "engine/feedback/CameraShaker.h"

#include <cmath>

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void CameraShaker::onEnable() {
    EventBus::Subscribe<CameraShakeRequest>(this);
    EventBus::Subscribe<CameraShakeStopRequest>(this);
}

void CameraShaker::onDisable() {
    EventBus::Unsubscribe<CameraShakeRequest>(this);
    EventBus::Unsubscribe<CameraShakeStopRequest>(this);
    shakes_.clear();
    apply(Vector3::zero(), Quaternion::identity());
}

void CameraShaker::OnBusEvent(const CameraShakeRequest& e) {
    if (!hears(e.channel)) return;
    if (!e.infinite && e.duration <= 0.0f) return;
    shakes_.push_back({e, 0.0f});
}

void CameraShaker::OnBusEvent(const CameraShakeStopRequest& e) {
    if (!hears(e.channel)) return;
    shakes_.clear();
    apply(Vector3::zero(), Quaternion::identity());
}

void CameraShaker::apply(const Vector3& offset, const Quaternion& turn) {
    Transform& t = transform();
    // Swaps the old offset for the new one: with x at 5.2, of which 0.2 is shake, a new offset of
    // -0.1 gives 4.9.
    t.localPosition(t.localPosition() - offset_ + offset);
    t.localRotation(t.localRotation() * turn_.inverse() * turn);
    offset_ = offset;
    turn_ = turn;
}

void CameraShaker::onLateUpdate() {
    if (shakes_.empty()) return;
    const float scaled = Time::deltaTime(), real = Time::unscaledDeltaTime();
    Vector3 offset, angles;
    for (Shake& s : shakes_) s.elapsed += s.request.useUnscaledTime ? real : scaled;
    // Expired shakes must go before the sum, which keeps fade above zero: at 0.025 s of 0.1 s it
    // is 0.75. When the last one goes, the sums stay zero and apply restores the transform.
    std::erase_if(shakes_, [](const Shake& s) { return !s.request.infinite && s.elapsed >= s.request.duration; });
    for (const Shake& s : shakes_) {
        const CameraShakeRequest& r = s.request;
        const float fade = r.infinite ? 1.0f : 1.0f - s.elapsed / r.duration;
        const float w = 2.0f * math::PI * r.frequency * s.elapsed;
        offset += Vector3(std::sin(w), std::sin(w * 1.37f + 1.1f), 0.0f) * (r.amplitude * fade);
        angles += Vector3(r.amplitudeX * std::sin(w * 0.91f + 0.5f), r.amplitudeY * std::sin(w * 1.13f + 2.3f),
                          r.amplitudeZ * std::sin(w * 1.29f + 4.1f)) *
                  fade;
    }
    apply(offset, Quaternion::euler(angles));
}

}  // namespace engine
