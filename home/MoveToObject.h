#pragma once
// A highlight that slides to the object it is sent to (a tab under the selected button): the
// first time it is placed there 100 ms of wall clock later, without a slide (the layout has
// settled by then); later it slides over 0.2 s. Either way it hides itself on arrival.

#include "engine/data/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

class MoveToObject : public engine::Component {
public:
    static constexpr float SlideSeconds = 0.2f;

    bool first = true;

    void MoveToObjectTarget(engine::RectTransform* target);

    static void describe(engine::FieldList<MoveToObject>& f);
};
