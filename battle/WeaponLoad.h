#pragma once
// One button of the weapon bar shown during a wave: an ability button whose ability comes
// from a placed weapon, with the weapon's icon on its rarity frame and a cooldown fill shown
// while the ability plays or cools down. The buttons fade in one after another on real time.

#include "battle/InteractableObjectType.h"
#include "combat/abilities/AbilityButtonActive.h"
#include "engine/ui/CanvasGroup.h"

namespace Sabrel::UI::Battle {

class WeaponConfig;

class WeaponLoad : public AbilityButtonActive {
public:
    engine::Ref<engine::Image> _iconRariry;
    engine::Ref<engine::Image> _iconWeapon;
    engine::Ref<engine::Image> _iconFill;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    void setData(std::shared_ptr<AbilityActiveData> data) override;
    // Frame 2 for epic, 1 for rare, 0 for anything else; fill 0; fades in after
    // index × 0.05 + 0.1 s.
    void SetData(WeaponConfig* config, InteractableObjectType type, int index);
    void Load(float percent);
    void PlayAnimationFadeIn(float delay);
    void OnStateChange() override;
    // The rarity frame's index for a type.
    static int FrameIndex(InteractableObjectType type);

    static void describe(engine::FieldList<WeaponLoad>& f);

protected:
    void EveryFrame() override;
};

}  // namespace Sabrel::UI::Battle
