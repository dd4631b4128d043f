/*
 * Applies one hit or heal to a single attribute of the target as soon as the effect starts.
 * OnStart takes the amount through a critical roll, the cause's stats, armour, the early-damage
 * hook, the shield and the critical multiplier, then subtracts it from the attribute. Only
 * afterwards does it decide on the hit reaction and the floating number. The text settings it
 * changes on the way go back to their old values on every return.
 */
#include "combat/nodes/ModifyAttribute.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "combat/fighter/Character.h"
#include "combat/nodes/CombatRoot.h"
#include "combat/nodes/DamageEvent.h"
#include "combat/nodes/EffectItem.h"
#include "combat/nodes/RPGUltis.h"
#include "data/GlobalVariables.h"
#include "data/stats/StatHolder.h"
#include "engine/core/Random.h"
#include "engine/data/Kinds.h"
#include "framework/AssetRefExtension.h"

using RPG::Scripts::Core::RPGUltis;

namespace {
// The temporary text settings of one application end with it, however it ends: the kind
// is shared by every cast, so a leaked setting would change every later text.
class TextSettingsScope {
public:
    TextSettingsScope(bool& disableText, const engine::ObjectTemplate*& textTemplate)
        : disableText_(disableText), textTemplate_(textTemplate), savedDisable_(disableText),
          savedTemplate_(textTemplate) {}
    bool SavedDisable() const { return savedDisable_; }
    ~TextSettingsScope() {
        disableText_ = savedDisable_;
        textTemplate_ = savedTemplate_;
    }

private:
    bool& disableText_;
    const engine::ObjectTemplate*& textTemplate_;
    bool savedDisable_;
    const engine::ObjectTemplate* savedTemplate_;
};

// A missing container reads as 0: no armour, no critical chance, no critical bonus.
double StatOf(IStatContainer* stats, const std::string& id) { return stats ? stats->GetStatValue(id) : 0.0; }

// Cuts toward zero and marks heals, which are negative here: 12.7 gives 12, -12.7 gives +12.
std::string AmountText(double v) {
    const long long whole = static_cast<long long>(std::trunc(v));
    if (v < 0) return "+" + std::to_string(std::llabs(whole));
    return std::to_string(whole);
}
}  // namespace

void ModifyAttribute::CopySettingsTo(ModifyAttribute& clone) const {
    clone.attribute = attribute;
    clone.modifyValue = RPGValue::Copy(modifyValue);
    clone.hitAnimationTrigger = hitAnimationTrigger;
}

void ModifyAttribute::OnStart() {
    Character* target = AffectedCharacter();
    EffectItem* item = DataEffect();
    TextSettingsScope scope(disableText, textTemplateThisTime_);
    // The base start still runs without a target, item or attribute, but no attribute is changed.
    if (!target || !item || !attribute) {
        EffectControllerCommon::OnStart();
        return;
    }
    IStatContainer* stats = CauseStats();
    StatHolder* targetStats = target->StatHolder();
    const bool onWrapper = CombatNodeParent() != nullptr;
    engine::SceneObject* causeObject = CauseObject();
    Character* characterCause = CharacterCause();

    bool critical = false;
    if (onWrapper && item->isCritical) {
        const float r = engine::Random::range(0.0f, 1.0f);
        // The stat is a fraction: 0.25 passes for about a quarter of the rolls.
        critical = StatOf(stats, RPGUltis::Constant::STAT_CRITICAL_ID) >= r;
        if (critical) textTemplateThisTime_ = item->critTextTemplate.get();
    }

    double v = stats ? modifyValue.GetValue(stats) : modifyValue.GetValue();

    if (v > 0 && item->isCritical) {
        double a = v - StatOf(targetStats, RPGUltis::Constant::STAT_ARMOR_ID);
        // Armour 4 turns 10 into 6; armour 15 would give -5, which becomes 1.
        if (a < 0) a = 1;
        CombatRoot* root = CombatRootCause();
        Character* hookOwner = root ? root->Owner() : characterCause;
        if (hookOwner && hookOwner->earlyDamageEvent) {
            DamageEvent event;
            event.affectedCharacter = target;
            event.damageObject = causeObject;
            event.weapon = root;
            event.CharacterCause = characterCause;
            event.isCritical = critical;
            // The hook sees the damage after armour but before the shield and the critical
            // multiplier; its answer replaces the amount.
            event.damage = a;
            a = hookOwner->earlyDamageEvent.valueOr(a, event);
        }
        const double sh = targetStats ? targetStats->GetAttributeCurrentValue("Shield") : 0.0;
        if (sh > 0) {
            // With 6 damage, a shield of 10 is asked to give up 6 and nothing passes; a shield of
            // 4 is used up and 2 passes.
            if (a - sh < 0) {
                targetStats->ModifyAttribute("Shield", -a, characterCause, causeObject);
                v = 0;
            } else {
                targetStats->ModifyAttribute("Shield", -sh, characterCause, causeObject);
                v = a - sh;
            }
        } else {
            v = a > 0 ? a : 1;
        }
    }

    // Multiplies only what passed the shield: 2 with a bonus of 0.5 becomes 3, and a fully
    // absorbed hit stays 0.
    if (critical) v = v * (StatOf(stats, "CriticalAttack") + 1);

    // Text is disabled only around the base start; the number is set further down, once the final
    // amount has been applied.
    if (onWrapper && item->showText) disableText = true;
    EffectControllerCommon::OnStart();
    disableText = scope.SavedDisable();

    if (!targetStats) return;
    // Only a shown number compares the attribute before and after.
    const bool showing = onWrapper && item->showText;
    const double before = showing ? targetStats->GetAttributeCurrentValue(attribute->ID) : 0.0;
    targetStats->ModifyAttribute(attribute->ID, -v, characterCause, causeObject);

    if (v != 0) {
        if (hitAnimationTrigger && !item->isHelpful) target->Hit();
    } else if (!item->isHelpful) {
        // A fully absorbed hit ends here, with neither hit reaction nor number; a helpful effect
        // goes on even at 0.
        return;
    }

    if (!showing) return;
    const double after = targetStats->GetAttributeCurrentValue(attribute->ID);
    // The tolerance is the smallest positive float, so practically any difference counts; a
    // harmful hit that left the attribute where it was shows no number.
    const bool changed = std::fabs(before - after) > std::numeric_limits<float>::denorm_min();
    if (!item->isHelpful && !changed) return;
    if (!target->IsVisibleOnView) return;

    const engine::ObjectTemplate* textTemplate = nullptr;
    Character* hero = GlobalVariables::MainPlayer().get();
    // The hero's own text is chosen even for a critical hit; if the chosen template is missing,
    // the item's plain one is used below.
    if (hero && hero == target) {
        if (auto* variables = GlobalVariables::Instance().get())
            textTemplate = AssetRefExtension::LoadAssets<engine::ObjectTemplate>(variables->mainDamageText);
    } else if (critical) {
        textTemplate = item->critTextTemplate.get();
    }
    if (!textTemplate) textTemplate = item->textTemplate.get();
    textTemplateThisTime_ = textTemplate;
    if (InitText(critical)) SetTextValue(AmountText(v));
}

void ModifyAttribute::describe(engine::FieldList<ModifyAttribute>& f) {
    f.base<EffectControllerCommon>();
    f.field("attribute", &ModifyAttribute::attribute);
    f.field("modifyValue", &ModifyAttribute::modifyValue);
    f.field("hitAnimationTrigger", &ModifyAttribute::hitAnimationTrigger);
}

ENGINE_KIND(ModifyAttribute);
