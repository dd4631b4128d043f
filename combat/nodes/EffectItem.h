#pragma once
// The database item of a status effect (category "Effect"): its look and rules and the
// prototype controller. Its first model is the visual spawned on the fighter.
#include <memory>

#include "combat/fighter/FillColorInfo.h"
#include "combat/nodes/GameActionList.h"
#include "combat/nodes/IBaseEffectController.h"
#include "data/BaseAbstractItem.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/math/Color.h"

class EffectItem : public BaseAbstractItem {
public:
    // A harmful effect lighter than the fighter's blocking weight is ignored.
    float weightEffect = 0;
    // Never dodged or blocked, never plays the hit reaction, shows its amount even unchanged.
    bool isHelpful = false;
    bool showText = false;
    engine::Ref<engine::ObjectTemplate> textTemplate;
    // A hit that may be critical and passes armour and shield.
    bool isCritical = false;
    engine::Ref<engine::ObjectTemplate> critTextTemplate;
    // White stands for the template's own colour.
    engine::Color colorText{1, 1, 1, 1};
    bool isFillColor = false;
    FillColorInfo colorFill;
    // Stored only: effects merge or run side by side by channel.
    bool stackAble = false;
    std::shared_ptr<IBaseEffectController> effectController;
    // Played when the effect starts, after the cast's own actions.
    GameActionList actionOnEffect;

    static void describe(engine::FieldList<EffectItem>& f);
};
