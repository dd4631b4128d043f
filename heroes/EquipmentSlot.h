#pragma once
// The widget of one equipment slot category: the worn item's icon, level, rank frames,
// sub-rank marks, S marker and an arrow when the next category upgrade is affordable and
// below the item's level cap.

#include <vector>

#include "heroes/BaseEquipmentSlot.h"

class EquipmentSlot : public BaseEquipmentSlot {
public:
    inline static std::vector<engine::Ref<EquipmentSlot>> equipmentSlot;

    std::vector<engine::Ref<ImageSpritePicker>> levelRank;
    engine::Ref<engine::SceneObject> layerS;
    engine::Ref<engine::SceneObject> arrowUpgrade;
    engine::Ref<engine::FeedbackPlayer> onUnEquipPlayer;

    static void describe(engine::FieldList<EquipmentSlot>& f);

protected:
    bool Holds(const ::SlotInventory& stack) const override;
    void Register(bool enabled) override;
    void DrawMore(const ::SlotInventory& stack) override;
    void OnCleared(bool wasShown) override;
};
