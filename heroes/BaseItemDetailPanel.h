#pragma once
// The detail panel of a stack: level, rank frames and a use button for items that are used
// on demand.

#include <memory>
#include <vector>

#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/Button.h"
#include "framework/ui/ImageSpritePicker.h"
#include "heroes/ItemDetailBasePanel.h"

class BaseItemDetailPanel : public ItemDetailBasePanel {
public:
    std::vector<engine::Ref<ImageSpritePicker>> rankFrames;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Button> btnUse;
    engine::Ref<engine::FeedbackPlayer> onUsePlayer;  // optional

    using ItemDetailBasePanel::SetData;
    void SetData(std::shared_ptr<SlotInventory> slot) override;
    // Closes the panel and uses one of the stack's item through its own inventory.
    void UseItem();

    static void describe(engine::FieldList<BaseItemDetailPanel>& f);
};
