#pragma once
// Camera-shake requests, raised on the event bus and applied by every CameraShaker whose
// channel they address.

namespace engine {

template <class T>
class FieldList;

struct CameraShakeRequest {
    float duration = 0.1f;   // seconds; ignored when infinite
    float amplitude = 0.2f;  // offset along the shaker's local X and Y
    float frequency = 40.0f; // oscillations per second
    // Rotation amplitudes in degrees about the shaker's local X, Y and Z.
    float amplitudeX = 0.0f;
    float amplitudeY = 0.0f;
    float amplitudeZ = 0.0f;
    bool infinite = false;   // shakes until a stop request
    int channel = -1;        // -1: every shaker
    bool useUnscaledTime = false;

    static void describe(FieldList<CameraShakeRequest>& f);
};

struct CameraShakeStopRequest {
    int channel = -1;  // -1: every shaker
};

}  // namespace engine
