#pragma once
// A weapon piece of the weapon board: an offer in the row, held in a drag, or placed on the
// board (Take, with its battle-inventory entry and links from its cells). Its look: the
// weapon's icon over its rarity layer, the video background while it needs a video, the
// bubble, the "LUCKY" label of a level-1 offer and the merge effect.

#include <memory>

#include "battle/InteractableObject.h"
#include "battle/WeaponConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TypewriterText.h"

class SlotInventory;

namespace Trovek {
class WeaponUIHandler;
}

namespace Sabrel::UI::Battle {

class WeaponUI : public Trovek::InteractableObject {
public:
    static constexpr const char* LuckyText = "LUCKY";

    engine::Ref<engine::FeedbackPlayer> dropPlayer, mergePlayer;
    // The piece's state under the weapon's own name.
    Trovek::InteractableObjectState WeaponState() const { return State(); }
    engine::Ref<engine::Image> _icon, _iconBackgroudAds, _iconBubble, _iconRarity;
    engine::Ref<engine::TypewriterText> textLucky;
    engine::WiredEvent<> _mergeEvent;
    engine::Ref<engine::SceneObject> _mergeEffect;
    engine::Ref<engine::AudioSource> _audioSource;
    // Its battle-inventory entry while placed.
    std::shared_ptr<::SlotInventory> SlotInventory;

    WeaponConfig* Config() const override { return _weaponConfig.get(); }
    WeaponConfig* GetWeaponConfig() const { return _weaponConfig.get(); }
    engine::RectTransform* RectTransform() const;
    int LevelWeapon() const { return _weaponConfig ? _weaponConfig->Level() : 0; }

    void AssignReference(Trovek::InteractableObjectManager* manager) override;
    void Init() override;
    void ConfigureWeapon(InteractableObjectConfig* config, InteractableObjectType type,
                         Trovek::RequireRewardVideo require) override;
    void OnBeginDrag(const engine::Vector3& point) override;
    void OnDrag(const engine::Vector3& point) override;
    void OnEndDrag(const engine::Vector3& point) override;
    void OnClick() override;
    void PurchaseByRewardAds() override;
    void ReleaseInteractableObject() override;

    std::vector<int> GetSlotAttach() const { return CurrentAttachSlot; }
    // Pool state, every attached cell -1.
    void DetachSlot();
    void OnWeaponAttach(const engine::Vector3& snap, const std::vector<int>& cells);
    // To the next level in place (the merge target, or a buff card): the look, the sounds,
    // the merge effect, and for a placed piece a new inventory entry of the new level.
    void UpgradeWeapon();

    // Every image from the configuration, at native size; the video background only while
    // a video is needed.
    void UpdateVisual();
    void ShowTextLucky();
    void DelayHideTextLucky();
    void DisappearingTextLucky();
    void HideTextLucky();

    static void describe(engine::FieldList<WeaponUI>& f);

private:
    engine::Ref<WeaponConfig> _weaponConfig;
    Trovek::WeaponUIHandler* _weaponUIHandler = nullptr;
};

}  // namespace Sabrel::UI::Battle
