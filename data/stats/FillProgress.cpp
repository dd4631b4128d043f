/*
 * Keeps one fill amount, with code and the described property both writing through the same
 * setter.
 */
#include "data/stats/FillProgress.h"

#include "engine/ui/Image.h"

void FillProgress::FillAmount(float value) {
    // Stored before the image lookup, so the value is kept without an image.
    fillAmount_ = value;
    if (auto* image = getComponent<engine::Image>()) image->fillAmount(value);
}

void FillProgress::describe(engine::FieldList<FillProgress>& f) {
    f.property(
        "FillAmount", [](const FillProgress& c) { return c.FillAmount(); },
        [](FillProgress& c, float value) { c.FillAmount(value); });
}

ENGINE_KIND(FillProgress);
