/*
 * Dresses an ability button as a weapon button and keeps its cooldown fill up to date. Binding
 * data draws the rarity frame and icon, empties the fill and starts the staggered fade-in. After
 * that, state changes switch the fill object on or off, and the per-frame step moves its amount
 * only while it is on; both reach the ability through the base class's controller. The overrides
 * run the base version first, and an image or canvas group that is not set is skipped.
 */
#include "battle/WeaponLoad.h"

#include <algorithm>

#include "battle/WeaponConfig.h"
#include "combat/abilities/AbilityController.h"
#include "combat/abilities/IAbilityController.h"
#include "data/GlobalVariables.h"
#include "data/inventory/SlotInventory.h"
#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "heroes/ColorDefineRarity.h"

namespace Sabrel::UI::Battle {

// The result is a position in frameWeaponInGame, so that list must keep the rare frame second and
// the epic frame third.
int WeaponLoad::FrameIndex(InteractableObjectType type) {
    if (type == InteractableObjectType::WeaponEpic) return 2;
    if (type == InteractableObjectType::WeaponRare) return 1;
    return 0;
}

void WeaponLoad::setData(std::shared_ptr<AbilityActiveData> data) {
    AbilityButtonActive::setData(data);
    // Data without a source slot has still reached the base class; the button just keeps the look
    // it had.
    if (!data || !data->sourceSlot) return;
    // An item that is not a WeaponConfig changes nothing here. The button's sibling index serves
    // as its place in the bar and so sets its fade-in delay.
    if (auto* config = dynamic_cast<WeaponConfig*>(data->sourceSlot->Item()))
        SetData(config, config->Rarity, sceneObject().transform().siblingIndex());
}

void WeaponLoad::SetData(WeaponConfig* config, InteractableObjectType type, int index) {
    if (_iconRariry) {
        const GlobalVariables* hub = GlobalVariables::Instance().get();
        const ColorDefineRarity* colors = hub ? hub->ColorDefine.get() : nullptr;
        const auto frame = static_cast<size_t>(FrameIndex(type));
        // A missing colour table or a list that is too short gives a null sprite instead of a read
        // past the end: with two frames, an epic weapon (index 2) gets none.
        _iconRariry->sprite(colors && frame < colors->frameWeaponInGame.size() ? colors->frameWeaponInGame[frame].get()
                                                                               : nullptr);
    }
    if (_iconWeapon) _iconWeapon->sprite(config ? config->Icon() : nullptr);
    Load(0);
    // The first button waits 0.1 s and the third (index 2) 2 × 0.05 + 0.1 = 0.2 s.
    PlayAnimationFadeIn(static_cast<float>(index) * 0.05f + 0.1f);
}

void WeaponLoad::Load(float percent) {
    if (_iconFill) _iconFill->fillAmount(percent);
}

void WeaponLoad::PlayAnimationFadeIn(float delay) {
    if (engine::CanvasGroup* group = _canvasGroup.get()) {
        // Binding again during a fade would otherwise leave two tweens writing the same alpha.
        engine::Tweens::kill(*group);
        group->alpha = 0;
        engine::Tweens::fade(*group, 1.0f, 0.3f).delay(delay).unscaled();
    }
    engine::Transform& t = sceneObject().transform();
    engine::Tweens::kill(t);
    // The small scale is set at once, not by the tween, so the button stays small through the
    // delay as well.
    t.localScale(engine::Vector3(0.3f, 0.3f, 0.3f));
    engine::Tweens::scale(t, 1.0f, 0.3f).delay(delay).ease(engine::Ease::OutBack).unscaled();
}

void WeaponLoad::OnStateChange() {
    AbilityButtonActive::OnStateChange();
    const AbilityController* controller = _controller.get();
    // A missing controller, ability or state counts as not running, which hides the fill.
    const IAbilityController* ability = controller ? controller->abilityControler.get() : nullptr;
    const AbilityStateHolder* state = ability ? ability->State() : nullptr;
    const bool running =
        state && (state->CurrentState == StateAbility::Cooldown || state->CurrentState == StateAbility::Playing);
    if (_iconFill) _iconFill->sceneObject().setActive(running);
}

void WeaponLoad::EveryFrame() {
    AbilityButtonActive::EveryFrame();
    engine::Image* fill = _iconFill.get();
    AbilityController* controller = _controller.get();
    // The fill shrinks as the cooldown advances: a progress of 0.25 shows 0.75. A hidden fill is
    // left alone.
    if (fill && fill->sceneObject().activeInHierarchy() && controller && controller->abilityControler)
        fill->fillAmount(std::clamp(1.0f - controller->abilityControler->ProcessCoolDown(), 0.0f, 1.0f));
}

void WeaponLoad::describe(engine::FieldList<WeaponLoad>& f) {
    f.base<AbilityButtonActive>();
    f.field("_iconRariry", &WeaponLoad::_iconRariry);
    f.field("_iconWeapon", &WeaponLoad::_iconWeapon);
    f.field("_iconFill", &WeaponLoad::_iconFill);
    f.field("_canvasGroup", &WeaponLoad::_canvasGroup);
}

}  // namespace Sabrel::UI::Battle

ENGINE_KIND(Sabrel::UI::Battle::WeaponLoad);
