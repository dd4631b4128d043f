#pragma once
// The card reveal of a bought talent. SetResult grants it (a new talent at level 1, an owned
// one a level more) and fills the cards; Show activates the panel, whose reveal then plays on
// game time: the show tween, 1.4 s, the middle card, 1 s, the other cards, 0.5 s, and for a
// level gained the merge object for 3 s more, then the info layer.

#include <memory>
#include <vector>

#include "data/inventory/SlotInventory.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "heroes/TalentItem.h"

class PanelOpenCardTalent : public engine::Component {
public:
    static constexpr float CardsTime = 1.4f + 1.0f + 0.5f;
    static constexpr float MergeTime = 3.0f;

    engine::Ref<UIElement> infoLayer;
    engine::Ref<engine::Text> nameCardText;
    engine::Ref<engine::SceneObject> mergeObject;
    // The level texts of the result cards (the first shows an owned talent's old level).
    std::vector<engine::Ref<engine::Text>> resultItems;
    engine::Ref<engine::Text> mainMergeResult;

    bool MergeAnimation() const { return mergeAnimation_; }
    const std::shared_ptr<SlotInventory>& CacheSlotInventory() const { return cacheSlot_; }

    // Must run inside the purchase's save.
    void SetResult(const TalentItem& talent);
    void Show();

    void onEnable() override;

    static void describe(engine::FieldList<PanelOpenCardTalent>& f);

private:
    engine::Routine reveal();

    bool mergeAnimation_ = false;
    std::shared_ptr<SlotInventory> cacheSlot_;
};
