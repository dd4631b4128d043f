#pragma once
// A fortune wheel: slices with whole-number chances, a start button and a finish event that
// reports the slice drawn. A spin draws its slice at once from the engine's generator, with
// probability chance / total (a chance of 0 or less is never drawn), then turns `wheel` for
// `spinDuration` seconds of real time (so a paused game still finishes the spin) and ends
// with the slice under the pointer; onFinish follows with the slice's index. A spin with no
// drawable slice, or while one runs, does not start (logged).
//
// Slices are laid out evenly, slice i centred at i x 360 / count degrees clockwise from the
// pointer, so the wheel's stop angle shows the slice drawn.

#include <optional>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

struct SpinWheelSlice {
    int chance = 0;

    static void describe(engine::FieldList<SpinWheelSlice>& f);
};

class SpinWheel : public engine::Component {
public:
    std::vector<SpinWheelSlice> slices;
    engine::Ref<engine::Button> startButton;
    // The turning part; optional (a wheel without one finishes after the same time).
    engine::Ref<engine::SceneObject> wheel;
    float spinDuration = 3.0f;
    int fullTurns = 4;
    // The index of the slice won.
    engine::Signal<int> onFinish;

    void ClearSlices() { slices.clear(); }
    void AddSlice(int chance) { slices.push_back(SpinWheelSlice{chance}); }

    // Starts a spin; false when none starts.
    bool StartSpin();
    bool Spinning() const { return target_.has_value(); }
    // The slice the running spin will stop on.
    std::optional<int> Target() const { return target_; }

    // A slice drawn by chance; none when no chance is above 0.
    static std::optional<int> Draw(const std::vector<SpinWheelSlice>& slices);
    // The wheel's angle (degrees about z) that puts slice `index` of `count` under the pointer.
    static float StopAngle(int index, int count);

    void onCreate() override;
    void onDestroy() override;
    void onUpdate() override;

    static void describe(engine::FieldList<SpinWheel>& f);

private:
    void Press() { StartSpin(); }

    std::optional<int> target_;
    float elapsed_ = 0;
    float from_ = 0;
};
