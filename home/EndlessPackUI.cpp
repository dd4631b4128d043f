/*
 * Fills one cell with its pack and keeps the lock and the claim button in step with the shared
 * claim position. The view is refreshed on binding, on enabling and on each change heard while
 * enabled. A press decides nothing here: the cell passes itself to the EndlessTreasure found on
 * parentBox.
 */
#include "home/EndlessPackUI.h"

#include <algorithm>

#include "engine/data/Kinds.h"
#include "home/EndlessTreasure.h"

namespace {
// An unset variable reads as position 0, which leaves the first pack unlocked.
int claimPosition(const engine::Ref<engine::SharedVariable<int>>& variable) {
    const engine::SharedVariable<int>* v = variable.get();
    return v ? v->value() : 0;
}
}  // namespace

void EndlessPackUI::setData(std::shared_ptr<EndlessPack> data) {
    BaseItem::setData(std::move(data));
    if (!_data) return;
    std::vector<ItemWithQuantity> lines;
    for (const RewardConfig& config : _data->rewards) {
        // The higher rank wins: a configured 2 on an item of rank 4 shows 4.
        const int itemRank = config.item ? config.item->rank : 0;
        lines.emplace_back(config.item.get(), config.quantity, std::max(config.rank, itemRank));
    }
    if (RewardPanel* panel = reward.get()) panel->DataSource(RewardPanel::Lines(lines));
    if (engine::Text* text = price.get()) text->text(PriceText);
    UpdateView();
}

bool EndlessPackUI::Locked() const { return claimPosition(currentClaim) < Index; }

void EndlessPackUI::UpdateView() {
    if (!_data) return;
    if (engine::SceneObject* lock = lockIcon.get()) lock->setActive(Locked());
    // At position 1, pack 0 cannot be pressed but packs 1 and 2 can; pack 2 is locked, and its
    // press lets the screen answer with the toast.
    if (engine::Button* button = btnClaim.get()) button->interactable(Index >= claimPosition(currentClaim));
}

void EndlessPackUI::Claim() {
    engine::Transform* box = parentBox.get();
    EndlessTreasure* screen = box ? box->sceneObject().getComponent<EndlessTreasure>() : nullptr;
    if (screen) screen->Claim(*this);
}

void EndlessPackUI::onEnable() {
    if (engine::SharedVariable<int>* v = currentClaim.get()) v->changed.add(this, &EndlessPackUI::UpdateView);
    // The contains check keeps a repeated enable from claiming twice per press.
    if (engine::Button* button = btnClaim.get())
        if (!button->onClick.contains(this, &EndlessPackUI::Claim)) button->onClick.add(this, &EndlessPackUI::Claim);
    UpdateView();
}

void EndlessPackUI::onDisable() {
    if (engine::SharedVariable<int>* v = currentClaim.get()) v->changed.remove(this, &EndlessPackUI::UpdateView);
    if (engine::Button* button = btnClaim.get()) button->onClick.remove(this, &EndlessPackUI::Claim);
}

void EndlessPackUI::describe(engine::FieldList<EndlessPackUI>& f) {
    f.field("reward", &EndlessPackUI::reward);
    f.field("price", &EndlessPackUI::price);
    f.field("lockIcon", &EndlessPackUI::lockIcon);
    f.field("currentClaim", &EndlessPackUI::currentClaim);
    f.field("btnClaim", &EndlessPackUI::btnClaim);
}

ENGINE_KIND(EndlessPackUI);
