/*
 * Lists the data fields of a status effect item by name, after those of its base item, and
 * registers the type.
 */
#include "combat/nodes/EffectItem.h"

#include "combat/actions/GameAction.h"
#include "engine/data/Kinds.h"

void EffectItem::describe(engine::FieldList<EffectItem>& f) {
    f.base<BaseAbstractItem>();
    // The string is the field's name in the data; a changed string no longer matches data written
    // under the old one.
    f.field("weightEffect", &EffectItem::weightEffect);
    f.field("isHelpful", &EffectItem::isHelpful);
    f.field("showText", &EffectItem::showText);
    f.field("textTemplate", &EffectItem::textTemplate);
    f.field("isCritical", &EffectItem::isCritical);
    f.field("critTextTemplate", &EffectItem::critTextTemplate);
    f.field("colorText", &EffectItem::colorText);
    f.field("isFillColor", &EffectItem::isFillColor);
    f.field("stackAble", &EffectItem::stackAble);
    f.field("effectController", &EffectItem::effectController);
    f.field("actionOnEffect", &EffectItem::actionOnEffect);
}

ENGINE_KIND(EffectItem);
