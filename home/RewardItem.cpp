/*
 * Draws a reward line into a cell and animates its amount. Data arrives through setData or
 * ShowReward, which store the line in the base cell, draw it with ShowData and then play the
 * appear element. ShowData alone redraws without storing or animating. The counting animation
 * keeps no number of its own between calls: it starts from whatever the text shows, so the text
 * formats written here must stay readable by GetAmountFormText.
 */
#include "home/RewardItem.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/data/Kinds.h"
#include "engine/tween/Tweens.h"
#include "framework/StringUtils.h"
#include "framework/objExtend.h"

namespace Dravon::UI {

void RewardItem::ShowData(const std::shared_ptr<ItemWithQuantity>& line) {
    engine::VisualStateMachine* fsm = stateMachine.get();
    // Reset first, because a reused cell may still be in the special state of its previous item.
    if (fsm) fsm->trigger("toNormal");
    // The full name is needed: inside this class, plain BaseItem means the base cell. A null line
    // gives a null item, which clears the icon and the amount below.
    const RPG::Scripts::Inventory::BaseItem* item = line ? line->item.get() : nullptr;
    if (engine::Image* icon = iconItem.get()) icon->sprite(item ? item->Icon() : nullptr);
    if (engine::Text* text = quantityTxt.get()) text->text(line ? std::to_string(line->quantity) : "");
    if (!fsm || !item) return;
    // Compares by address, so the list must hold the very same item object, not one with an equal
    // ID.
    const bool special = std::any_of(specialItems.begin(), specialItems.end(),
                                     [&](const auto& s) { return s.get() == item; });
    if (special) fsm->trigger("toSpecial");
}

void RewardItem::setData(std::shared_ptr<ItemWithQuantity> line) { ShowReward(std::move(line)); }

void RewardItem::ShowReward(std::shared_ptr<ItemWithQuantity> line) {
    // The pointer is copied, not moved, because ShowData still needs the line.
    BaseItem::setData(line);
    ShowData(line);
    if (UIElement* appear = uiElementAppear.get()) appear->show();
}

void RewardItem::Hide() {
    if (UIElement* appear = uiElementAppear.get()) appear->close(true);
}

std::string RewardItem::GetTextDisplay(int quantity) {
    return std::string(Prefix) + StringUtils::convertMoneyAndAddText(quantity);
}

std::string RewardItem::GetAmountFormText(std::string_view text) {
    std::string out(text);
    // Only a prefix at the very start is cut; the plain "25" written by ShowData comes back
    // unchanged.
    if (out.rfind(Prefix, 0) == 0) out.erase(0, std::string_view(Prefix).size());
    return out;
}

void RewardItem::DoAnimateIncreaseAmount(int finalAmount, float duration) {
    engine::Text* text = quantityTxt.get();
    if (!text) return;
    int from = 0;
    try {
        // For example "<size=80%>x</size>12.50K" is cut to "12.50K" and read as 12500.
        from = StringUtils::convertStringDotToInt(GetAmountFormText(text->text()));
    } catch (const engine::Error&) {
        from = 0;
    }
    // The tween outlives this call, so it holds a reference that is checked at each step instead
    // of the raw pointer.
    const engine::Ref<engine::Text> shown(text);
    // Getter and setter share this one count, which lives as long as either of them.
    auto current = std::make_shared<int>(from);
    // Stops an earlier count on this text, so that two tweens do not write to it in turn.
    engine::Tweens::kill(*text);
    engine::Tweens::to([current] { return *current; },
                       [current, shown](const int& v) {
                           *current = v;
                           if (engine::Text* t = shown.get()) t->text(GetTextDisplay(v));
                       },
                       finalAmount, duration)
        .unscaled()
        .target(text);
}

void RewardItem::describe(engine::FieldList<RewardItem>& f) {
    f.field("stateMachine", &RewardItem::stateMachine);
    f.field("quantityTxt", &RewardItem::quantityTxt);
    f.field("iconItem", &RewardItem::iconItem);
    f.field("uiElementAppear", &RewardItem::uiElementAppear);
    f.field("specialItems", &RewardItem::specialItems);
}

}  // namespace Dravon::UI

ENGINE_KIND(Dravon::UI::RewardItem);
