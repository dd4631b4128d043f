#pragma once
// A slot piece of the weapon board: dropped on locked cells it opens them and is used up.
// Its picture and, while it needs a video, its bubble.

#include "battle/InteractableObject.h"
#include "battle/SlotConfig.h"
#include "engine/ui/Image.h"

namespace Trovek {

class SlotHandler;

class SlotUI : public InteractableObject {
public:
    engine::Ref<engine::Image> _icon, _iconBubble, _iconAds;

    Sabrel::UI::Battle::SlotConfig* Config() const override { return _slotConfig.get(); }

    void AssignReference(InteractableObjectManager* manager) override;
    void ConfigureWeapon(InteractableObjectConfig* config, InteractableObjectType type,
                         RequireRewardVideo require) override;
    void OnBeginDrag(const engine::Vector3& point) override;
    void OnDrag(const engine::Vector3& point) override;
    void OnEndDrag(const engine::Vector3& point) override;
    void OnClick() override;
    void PurchaseByRewardAds() override;
    void ReleaseInteractableObject() override;
    void UpdateVisual();

    static void describe(engine::FieldList<SlotUI>& f);

private:
    engine::Ref<Sabrel::UI::Battle::SlotConfig> _slotConfig;
    SlotHandler* _slotHandler = nullptr;
};

}  // namespace Trovek
