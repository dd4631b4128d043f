#pragma once
// A reward cell of the shop and offer screens: icon, amount, an appear animation and a
// visual state ("toNormal", or "toSpecial" for the items listed in specialItems).
//
//   ShowData(line)   "toNormal" (when there is a state machine), the icon, the amount as a
//                    plain integer, then "toSpecial" when specialItems holds the item
//   setData / ShowReward(line)  ShowData, then uiElementAppear shows with its animation
//   Hide()           uiElementAppear closes at once
//   GetTextDisplay(q) "<size=80%>x</size>" and q in the short money form (12500 -> "12.50K");
//                    the tag stays in the text for the text's rich-text parsing
//   GetAmountFormText(text) the text without that prefix
//   DoAnimateIncreaseAmount(final, duration) counts the shown amount (read back from the
//                    text, the short form expanded) up to `final` over `duration` of real
//                    time, writing GetTextDisplay at every step; a shown text that is no
//                    number counts from 0

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/inventory/BaseItem.h"
#include "data/inventory/ItemWithQuantity.h"
#include "engine/data/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisualStateMachine.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/UIElement.h"

namespace Dravon::UI {

class RewardItem : public VeltEngine::UI::BaseItem<std::shared_ptr<ItemWithQuantity>> {
public:
    static constexpr const char* Prefix = "<size=80%>x</size>";

    engine::Ref<engine::VisualStateMachine> stateMachine;
    engine::Ref<engine::Text> quantityTxt;
    engine::Ref<engine::Image> iconItem;
    engine::Ref<UIElement> uiElementAppear;
    std::vector<engine::Ref<RPG::Scripts::Inventory::BaseItem>> specialItems;

    void setData(std::shared_ptr<ItemWithQuantity> line) override;
    void ShowReward(std::shared_ptr<ItemWithQuantity> line);
    void ShowData(const std::shared_ptr<ItemWithQuantity>& line);
    void Hide();
    void DoAnimateIncreaseAmount(int finalAmount, float duration);
    static std::string GetAmountFormText(std::string_view text);
    static std::string GetTextDisplay(int quantity);

    static void describe(engine::FieldList<RewardItem>& f);
};

}  // namespace Dravon::UI
