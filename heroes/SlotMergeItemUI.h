#pragma once
// One cell of the merge row (the main item, a material, or the result preview).

#include <functional>
#include <memory>
#include <vector>

#include "data/inventory/SlotInventory.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/ImageSpritePicker.h"
#include "framework/ui/UIElement.h"

class PanelCombine;

class SlotMergeItemUI : public VeltEngine::UI::BaseItem<std::shared_ptr<SlotInventory>> {
public:
    engine::Ref<UIElement> container;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> levelWeapon;  // optional
    std::vector<engine::Ref<ImageSpritePicker>> rankGraphics;
    engine::Ref<engine::FeedbackPlayer> highlightPlayer;  // optional
    engine::Ref<engine::Image> iconSlotType;              // optional
    engine::Ref<engine::SceneObject> equipped, layerS;    // optional
    std::vector<engine::Ref<ImageSpritePicker>> levelRank;
    engine::Ref<engine::SceneObject> randomLayer;  // optional
    engine::Ref<::PanelCombine> PanelCombine;
    engine::Vector3 cachePos;

    void setData(std::shared_ptr<SlotInventory> stack) override;
    // Holds a real stack.
    bool Filled() const { return _data && !_data->Empty(); }
    void HighLightResult();
    // Shakes, waits, flies to the target and shrinks (2.3 s of game time), then calls
    // onComplete and puts the cell back where it was.
    void AnimationMerge(engine::Transform& target, std::function<void()> onComplete);
    void OnSelectSlotButton() {}

    static void describe(engine::FieldList<SlotMergeItemUI>& f);
};
