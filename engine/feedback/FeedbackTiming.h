#pragma once
// How one step of a feedback sequence takes its time and intensity.

#include "engine/data/EnumNames.h"

namespace engine {

template <class T>
class FieldList;

enum class FeedbackTimeScale { Scaled, Unscaled };

struct FeedbackTiming {
    // Play at intensity 1 whatever the player was asked for.
    bool constantIntensity = false;
    FeedbackTimeScale timeScale = FeedbackTimeScale::Scaled;
    // Seconds between the player's play and this step's play.
    float initialDelay = 0.0f;

    static void describe(FieldList<FeedbackTiming>& f);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::FeedbackTimeScale, Scaled, Unscaled);
