/*
 * Rewrites the icon's countdown every frame through the static helpers of EndlessTreasure, so the
 * icon and the screen show the same time.
 */
#include "home/EndlessSaleIcon.h"

#include "engine/data/Kinds.h"
#include "home/EndlessTreasure.h"

void EndlessSaleIcon::onUpdate() {
    if (engine::Text* text = timeToReset.get())
        text->text(EndlessTreasure::ResetText(EndlessTreasure::TimeLeftToNextWeek()));
}

void EndlessSaleIcon::describe(engine::FieldList<EndlessSaleIcon>& f) {
    f.field("timeToReset", &EndlessSaleIcon::timeToReset);
}

ENGINE_KIND(EndlessSaleIcon);
ENGINE_KIND(IconEnlessTreasure);
