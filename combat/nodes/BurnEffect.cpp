/*
 * Lowers an attribute of the fighter at start and again whenever timeBetween seconds have built
 * up, while the base class counts down the total duration.
 */
#include "combat/nodes/BurnEffect.h"

#include <cmath>

#include "combat/fighter/Character.h"
#include "data/stats/StatHolder.h"
#include "engine/data/Kinds.h"
#include "engine/time/Time.h"

void BurnEffect::CopySettingsTo(BurnEffect& clone) const {
    clone.attribute = attribute;
    clone.modifyValue = RPGValue::Copy(modifyValue);
    clone.statBinding = statBinding;
    clone.timeBetween = timeBetween;
}

void BurnEffect::Burn() {
    Character* target = AffectedCharacter();
    StatHolder* targetStats = target ? target->StatHolder() : nullptr;
    if (!targetStats || !attribute) return;
    IStatContainer* stats = CauseStats();
    const double value = stats ? modifyValue.GetValue(stats) : modifyValue.GetValue();
    // With a value of 0.05 and a bound stat of 200, m is 10: the attribute changes by -10 and the
    // text shows 10. Without a bound stat m is 0.
    const double m = value * (statBinding ? targetStats->GetStatValue(statBinding->ID) : 0.0);
    targetStats->ModifyAttribute(attribute->ID, -m, CharacterCause(), CauseObject());
    SetTextValue(std::to_string(static_cast<long long>(std::trunc(m))));
}

void BurnEffect::OnStart() {
    EffectControllerCommon::OnStart();
    currentTime = 0;
    Burn();
}

void BurnEffect::OnUpdate() {
    EffectControllerCommon::OnUpdate();
    currentTime += engine::Time::deltaTime();
    if (timeBetween <= currentTime) {
        // The overshoot is dropped, not carried over: with 0.5 s between burns and 0.2 s frames, a
        // burn comes every 0.6 s.
        currentTime = 0;
        // Each burn needs a new text first, because Burn writes its amount on the text shown last.
        InitText(false);
        Burn();
    }
}

void BurnEffect::describe(engine::FieldList<BurnEffect>& f) {
    f.base<EffectControllerCommon>();
    f.field("attribute", &BurnEffect::attribute);
    f.field("statBinding", &BurnEffect::statBinding);
    f.field("modifyValue", &BurnEffect::modifyValue);
    f.field("timeBetween", &BurnEffect::timeBetween);
}

ENGINE_KIND(BurnEffect);
