/*
 * Repeats an attribute change on a frame timer: OnStart makes the first change, and OnUpdate
 * gathers frame time until the next is due.
 */
#include "combat/nodes/ModifyAttributeOverTime.h"

#include <cmath>

#include "combat/fighter/Character.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Kinds.h"
#include "engine/time/Time.h"

void ModifyAttributeOverTime::CopySettingsTo(ModifyAttributeOverTime& clone) const {
    clone.attribute = attribute;
    clone.modifyValue = RPGValue::Copy(modifyValue);
    clone.timeBetween = timeBetween;
}

void ModifyAttributeOverTime::Change() {
    Character* target = AffectedCharacter();
    if (!target || !attribute || !target->StatHolder()) return;
    IStatContainer* stats = CauseStats();
    // Worked out anew at each change, so a stat that moves in between can alter the next amount.
    const double m = stats ? modifyValue.GetValue(stats) : modifyValue.GetValue();
    target->StatHolder()->ModifyAttribute(attribute->ID, -m, CharacterCause(), CauseObject());
    SetTextValue(std::to_string(static_cast<long long>(std::trunc(m))));
}

void ModifyAttributeOverTime::OnStart() {
    EffectControllerCommon::OnStart();
    // A reused controller starts its ticks afresh.
    currentTime = 0;
    Change();
}

void ModifyAttributeOverTime::OnUpdate() {
    EffectControllerCommon::OnUpdate();
    currentTime += engine::Time::deltaTime();
    // With 0.5 between changes and frames of 0.2, the third frame reaches 0.6 and fires; the extra
    // 0.1 is dropped, and a long frame still makes one change.
    if (timeBetween <= currentTime) {
        currentTime = 0;
        InitText(false);
        Change();
    }
}

void ModifyAttributeOverTime::describe(engine::FieldList<ModifyAttributeOverTime>& f) {
    f.base<EffectControllerCommon>();
    f.field("attribute", &ModifyAttributeOverTime::attribute);
    f.field("modifyValue", &ModifyAttributeOverTime::modifyValue);
    f.field("timeBetween", &ModifyAttributeOverTime::timeBetween);
}

ENGINE_KIND(ModifyAttributeOverTime);
