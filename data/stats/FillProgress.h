#pragma once
// A fill amount written by an attribute display (a health fill); passed on to an image on
// the same object when there is one.

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"

class FillProgress : public engine::Component {
public:
    float FillAmount() const { return fillAmount_; }
    void FillAmount(float value);

    static void describe(engine::FieldList<FillProgress>& f);

private:
    float fillAmount_ = 0;
};
