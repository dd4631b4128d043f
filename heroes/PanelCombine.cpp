/*
 * Gathers copies of one equipment item in a row of cells and merges them into the next rank.
 * slotSelect carries the chosen main, and its changes lead to SelectSlot, which places it in the
 * row, previews the result and relists the inventory. Taps come through WrapSelectItem, which sets
 * or clears the main or hands a material to SelectItem. Combine checks the row and starts the cell
 * animations; the last one to end calls finishMerge, which checks again and changes the inventory.
 * Cell 0 of requireMerge is the main and the others are materials.
 */
#include "heroes/PanelCombine.h"

#include "data/GameManager.h"
#include "data/inventory/ItemInstance.h"
#include "engine/core/EventBus.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Kinds.h"
#include "engine/scene/World.h"
#include "framework/ui/VeltGroupTabUI.h"
#include "heroes/CombineEquipEvent.h"
#include "heroes/EquipmentItemDetailPanel.h"
#include "heroes/EquipmentRules.h"
// The home layer's toast and reward-popup records are plain value records (headers only).
#include "home/GlobalRewardEvent.h"
#include "home/ShowToastEvent.h"

namespace {
void closeNow(const engine::Ref<UIElement>& element) {
    if (UIElement* e = element.get()) e->close(true);
}
// Accepts a null cell as well as a cell without an icon, so callers can pass an unwired reference.
void alpha(SlotMergeItemUI* cell, float value) {
    if (engine::Image* image = cell ? cell->icon.get() : nullptr) image->alpha(value);
}
}  // namespace

void PanelCombine::onCreate() {
    BaseInventory::onCreate();
    Instance = this;
    for (const auto& c : requireMerge)
        if (c) c->PanelCombine = this;
}

void PanelCombine::isEquip(bool value) {
    _isEquip = value;
    engine::Log::info("Equip Set Value " + engine::toString(value));
}

void PanelCombine::onEnable() {
    BaseInventory::onEnable();
    // Cleared before the listener is attached, so this does not run SelectSlot early; the call at
    // the end of the method does the first setup.
    if (slotSelect) slotSelect->value(nullptr);
    if (resultMerge) resultMerge->setData(nullptr);
    isEquip(false);
    if (UIElement* tap = tapToClose.get()) tap->show();
    if (slotSelect) selectListener_ = slotSelect->changed.add([this] { SelectSlot(); }, this);
    if (engine::Button* merge = btnCombine.get()) merge->onClick.add(this, &PanelCombine::Combine);
    if (engine::Button* again = btnAgain.get()) again->sceneObject().setActive(false);
    // The returned handle is kept because a lambda cannot be named again for removal, unlike the
    // member function bound to the button.
    clickListener_ = onItemClick.add(
        [this](int index, engine::ListItemView& view, engine::PointerEventData& e) { ClickItem(index, view, e); },
        this);
    if (CategoryPanel* panel = categoryPanel.get()) {
        panel->BuildTabs(displayCategory, this, [this](int tab) { ChooseCategory(tab); });
        // The first tab is chosen by a delayed call rather than within this enable, and onDisable
        // cancels it if the panel goes away first. Without tabs the category is chosen directly,
        // so the list is filled either way.
        invoke("ResetTab", 0.0f, [this] {
            VeltGroupTabUI* group = categoryPanel ? categoryPanel->Group() : nullptr;
            if (group && !group->groupTab.empty()) group->changeTab(0, true, false);
            else ChooseCategory(0);
        });
    }
    SelectSlot();
}

void PanelCombine::onDisable() {
    if (slotSelect) slotSelect->changed.remove(selectListener_);
    onItemClick.remove(clickListener_);
    if (engine::Button* merge = btnCombine.get()) merge->onClick.remove(this, &PanelCombine::Combine);
    cancelInvoke("ResetTab");
}

// Reads the first cell, not slotSelect. The two differ for a moment while SelectSlot is moving a
// new choice into the row.
PanelCombine::Stack PanelCombine::Main() const {
    SlotMergeItemUI* first = cell(0);
    return first && first->Filled() ? first->Data() : nullptr;
}

bool PanelCombine::InMergeCell(const SlotInventory* stack) const {
    for (const auto& c : requireMerge)
        if (c && c->Filled() && c->Data().get() == stack) return true;
    return false;
}

bool PanelCombine::Suitable(const SlotInventory& stack) const {
    const Stack main = slotSelect ? slotSelect->value() : nullptr;
    if (!main || main->Empty()) return true;
    // With a main of rank 3 and sub-rank 1, the same item at rank 3 with sub-rank 0 or 1 fits,
    // while sub-rank 2 or another rank does not.
    return stack.item == main->item && stack.GetRank() == main->GetRank() && stack.GetRank1() <= main->GetRank1();
}

bool PanelCombine::MergeAble(const SlotInventory& stack) {
    const auto* item = stack.GetItem<CharacterEquipmentItem>();
    // Uses the index that ChooseCategory builds from the inventory; before that has run, nothing
    // counts as mergeable.
    auto it = item ? slotInventories.find(item) : slotInventories.end();
    if (it == slotInventories.end()) return false;
    int same = 0;
    for (const auto& s : it->second)
        if (s->GetRank() == stack.GetRank() && s->GetRank1() == stack.GetRank1()) ++same;
    // The stack itself is among those counted, so it needs two others of the same rank and
    // sub-rank. Stacks are counted, not the units in them.
    return same >= 3;
}

void PanelCombine::DataSource(std::vector<Stack> value) {
    // Null and empty entries go first so that old padding is not counted. Short lists are then
    // filled up to five: two stacks get three blanks, none gets five, and five or more get no
    // padding.
    std::erase_if(value, [](const Stack& s) { return !s || s->Empty(); });
    if (value.size() <= 4)
        while (value.size() < 5) value.push_back(EmptySlot());
    for (engine::ListItemView* view : items()) view->transform().localScale(engine::Vector3(1, 1, 1));
    setData(value);
}

void PanelCombine::SelectSlot() {
    if (UIElement* list = containerListWeapon.get()) list->show(true);
    closeNow(statPanel);
    const Stack main = slotSelect ? slotSelect->value() : nullptr;
    if (!main || main->Empty()) {
        if (resultMerge) resultMerge->setData(EmptySlot());
        for (const auto& c : requireMerge)
            if (c) {
                c->setData(EmptySlot());
                // The container is closed but the cell object is switched on, because finishMerge
                // leaves the cells inactive after a merge.
                closeNow(c->container);
                c->sceneObject().setActive(true);
            }
    } else {
        // A new main starts a new row: materials chosen for another main do not stay.
        if (SlotMergeItemUI* first = cell(0); first && first->Filled() && first->Data() != main)
            for (const auto& c : requireMerge)
                if (c) c->setData(EmptySlot());
        if (resultMerge) {
            if (auto next = EquipmentRules::NextRank(main->GetRank(), main->GetRank1())) {
                // The preview is a new stack made only for display, carrying the main's item at
                // the next rank, and the inventory does not hold it. Combine keeps this same
                // object to show as the result later.
                auto data = std::make_unique<ItemInstance>();
                data->rank = next->rank;
                data->rank1 = next->subRank;
                resultMerge->setData(std::make_shared<SlotInventory>(main->item, main->category, 1, std::move(data)));
                // Half transparent marks it as a preview; Combine puts the alpha back to 1.
                alpha(resultMerge.get(), 0.5f);
            } else {
                resultMerge->setData(EmptySlot());  // the last rank: nothing to merge into
            }
        }
        // The guard keeps the main from filling a second cell when the selection is handled again.
        // In an emptied row the first free cell is cell 0, which is where Main looks.
        if (!InMergeCell(main.get()))
            for (const auto& c : requireMerge)
                if (c && !c->Filled()) {
                    c->setData(main);
                    break;
                }
    }
    // Relists under the tab already open, so choosing a main does not throw the player back to the
    // first tab.
    VeltGroupTabUI* group = categoryPanel ? categoryPanel->Group() : nullptr;
    ChooseCategory(group ? group->currentTab : 0);
}

void PanelCombine::ChooseCategory(int tabIndex) {
    const std::shared_ptr<CategoryInfo> tab = categoryPanel ? categoryPanel->Tab(tabIndex) : nullptr;
    std::vector<Stack> listed;
    slotInventories.clear();
    if (const Inventory* inventory = EquipmentRules::MainInventory())
        for (const auto& stack : inventory->slots) {
            const auto* item = stack ? stack->GetItem<CharacterEquipmentItem>() : nullptr;
            if (!item) continue;
            // Indexed before the tab filter, so MergeAble counts copies whatever tab is open.
            slotInventories[item].push_back(stack);
            const bool inTab =
                !tab || tab->IsAll ||
                (tab->categoryItem && item->categorySlot && tab->categoryItem->ID == item->categorySlot->ID);
            // Ranks 0 to 3 are listed for any item, rank 4 and above only for items with the S
            // flag.
            if (inTab && (stack->GetRank() < 4 || item->itemS)) listed.push_back(stack);
        }
    DataSource(listed);
    // The list wants a "comes before" answer, so only a negative result counts and equal stacks
    // give false both ways.
    sortComparison([this](const Stack& x, const Stack& y) { return Comparison(x, y) < 0; });
    refresh();
}

int PanelCombine::Comparison(const Stack& x, const Stack& y) const {
    // Blanks are sorted to the end first, which also means the tests below can read through both
    // pointers.
    const bool ex = !x || x->Empty(), ey = !y || y->Empty();
    if (ex != ey) return ex ? 1 : -1;
    if (ex) return 0;
    // Stacks with enough copies to merge lead the list, ahead of even the main and of what is
    // worn.
    const bool mx = MergeAble(*x), my = MergeAble(*y);
    if (mx != my) return mx ? -1 : 1;
    // Gives -1 to the main, 0 to stacks matching a filled cell and 1 to the rest. With rank 2,
    // sub-rank 1 in a cell, the same item at rank 2, sub-rank 0 gets 0, and at sub-rank 2 gets 1.
    auto key = [this](const Stack& s) {
        const Stack main = Main();
        if (main && s == main) return -1;
        for (const auto& c : requireMerge)
            if (c && c->Filled()) {
                const Stack& held = c->Data();
                if (held->item == s->item && held->GetRank() == s->GetRank() && held->GetRank1() >= s->GetRank1())
                    return 0;
            }
        return 1;
    };
    const int kx = key(x), ky = key(y);
    if (kx != ky) return kx < ky ? -1 : 1;
    if (x->dataExtend && y->dataExtend) {
        const bool wx = EquipmentRules::IsEquipped(*x), wy = EquipmentRules::IsEquipped(*y);
        if (wx != wy) return wx ? -1 : 1;
    }
    return EquipmentRules::CompareInventory(x, y);
}

void PanelCombine::ClickItem(int index, engine::ListItemView& view, engine::PointerEventData& pointer) {
    (void)view;
    (void)pointer;
    WrapSelectItem(index);
}

void PanelCombine::WrapSelectItem(int index) {
    if (Merging() || index < 0 || index >= itemCount()) return;
    const Stack tapped = itemAt(index);
    if (!tapped || tapped->Empty()) return;
    const Stack main = Main();
    // With a main chosen, tapping it again, a different item or a lower rank drops the main. The
    // same item at a higher rank passes this test and is ignored by the next one. Against a main
    // of rank 2, rank 1 clears the choice and rank 3 does nothing.
    if (main && (tapped == main || tapped->item != main->item || tapped->GetRank() < main->GetRank())) {
        if (tapped == main)
            if (SlotMergeItemUI* first = cell(0)) first->setData(nullptr);
        if (slotSelect) slotSelect->value(nullptr);
        return;
    }
    if (main && !Suitable(*tapped)) return;
    if (!main) {
        // Setting the value is enough: the change listener runs SelectSlot, which fills the first
        // cell.
        if (slotSelect) slotSelect->value(tapped);
        return;
    }
    SelectItem(tapped);
    clearSelection();
    // SelectItem has just set this. It is null when only one cell is filled, and then the whole
    // list is rebuilt; otherwise a light update will do.
    if (cacheSlotSelect) UpdateList();
    else UpdateAllList();
}

void PanelCombine::SelectItem(const Stack& stack) {
    // A second tap on a stack already in the row must not use it as two materials.
    if (InMergeCell(stack.get())) return;
    for (const auto& c : requireMerge)
        if (c && !c->Filled()) {
            c->setData(stack);
            if (EquipmentRules::IsEquipped(*stack)) isEquip(true);
            break;
        }
    refresh();
    int filled = 0;
    for (const auto& c : requireMerge)
        if (c && c->Filled()) ++filled;
    // The main counts as one filled cell, so the stack is remembered from the first material
    // onwards.
    cacheSlotSelect = filled == 1 ? nullptr : stack;
    if (filled == static_cast<int>(requireMerge.size()))
        if (engine::Button* button = btnCombine.get()) button->sceneObject().setActive(true);
}

void PanelCombine::UnSelectItem(SlotMergeItemUI& mergeCell) {
    if (Merging()) return;
    // Kept before the cell is emptied, since OnDoneUnSelectItem needs the stack afterwards to put
    // it back in the list.
    _unSelectMemory = mergeCell.Filled() ? mergeCell.Data() : nullptr;
    mergeCell.setData(EmptySlot());
    if (engine::Button* button = btnCombine.get()) button->sceneObject().setActive(false);
    // Taking the main out clears the row, as tapping it in the list does.
    if (&mergeCell == cell(0) && slotSelect) {
        // Clearing the main relists everything through SelectSlot, so there is no single stack
        // left to put back.
        _unSelectMemory = nullptr;
        slotSelect->value(nullptr);
    }
}

void PanelCombine::OnDoneUnSelectItem(SlotMergeItemUI& mergeCell) {
    (void)mergeCell;
    if (!_unSelectMemory) return;
    if (EquipmentRules::IsEquipped(*_unSelectMemory)) isEquip(false);
    std::vector<Stack> shown = data().items();
    // Added only when missing, so the stack does not appear twice. The delayed call below then
    // rebuilds and sorts the list from the inventory.
    if (std::find(shown.begin(), shown.end(), _unSelectMemory) == shown.end()) {
        shown.push_back(_unSelectMemory);
        DataSource(shown);
    }
    _unSelectMemory = nullptr;
    invoke("UpdateAllList", 0.01f, [this] { UpdateAllList(); });
}

void PanelCombine::UpdateAllList() {
    const Stack main = Main();
    std::vector<Stack> listed;
    if (const Inventory* inventory = EquipmentRules::MainInventory())
        for (const auto& stack : inventory->slots) {
            // Stacks lying in the row are left out here, whereas ChooseCategory lists them.
            if (!stack || stack->Empty() || !stack->GetItem<CharacterEquipmentItem>() || InMergeCell(stack.get()))
                continue;
            // Worn copies stay listed: they may be materials.
            if (main ? (stack->category == main->category && stack->GetRank() == main->GetRank())
                     : stack->GetRank() <= 3)
                listed.push_back(stack);
        }
    DataSource(listed);
    sortComparison([this](const Stack& x, const Stack& y) { return Comparison(x, y) < 0; });
    UpdateList();
}

void PanelCombine::UpdateList() {
    if (!Main() && resultMerge) closeNow(resultMerge->container);
}

void PanelCombine::Combine() {
    if (Merging()) return;
    // Every cell must be wired and filled. The code below reads the materials and starts the
    // animations without testing the cells again.
    for (const auto& c : requireMerge)
        if (!c || !c->Filled()) {
            engine::EventBus::Raise(ShowToastEvent{"Select 3 weapon to merge"});
            return;
        }
    Inventory* inventory = EquipmentRules::MainInventory();
    const Stack main = Main();
    std::vector<Stack> materials;
    for (size_t i = 1; i < requireMerge.size(); ++i) materials.push_back(requireMerge[i]->Data());
    // An empty string means the merge is allowed; any other text is the reason, which is logged
    // and not shown to the player.
    const std::string refusal = inventory ? EquipmentRules::MergeRefusal(*inventory, main, materials) : "no inventory";
    if (!refusal.empty()) {
        engine::Log::warning("Merge refused: " + refusal);
        return;
    }
    if (engine::FeedbackPlayer* player = startAnimationMerge.get()) player->playFeedbacks();
    if (engine::Button* button = btnCombine.get()) button->sceneObject().setActive(false);
    // Taken before the result cell is emptied just below, then carried through the animation
    // callbacks to finishMerge.
    const Stack result = resultMerge ? resultMerge->Data() : nullptr;
    if (resultMerge) {
        resultMerge->setData(EmptySlot());
        closeNow(resultMerge->container);
    }
    if (UIElement* list = containerListWeapon.get()) list->close();
    if (UIElement* tap = tapToClose.get())
        if (auto* button = tap->getComponent<engine::Button>()) button->interactable(false);
    // Set before any animation starts, so a callback that comes at once finds the full count. With
    // three cells it goes 3, 2, 1, 0, and only the last callback finishes the merge.
    pending_ = static_cast<int>(requireMerge.size());
    // The callbacks hold a reference instead of a bare pointer and do nothing if the panel is gone
    // when they fire.
    engine::Ref<PanelCombine> self(this);
    for (const auto& c : requireMerge)
        c->AnimationMerge(resultMerge ? resultMerge->transform() : transform(), [self, result] {
            if (PanelCombine* panel = self.get(); panel && --panel->pending_ == 0) panel->finishMerge(result);
        });
    alpha(resultMerge.get(), 1.0f);
}

void PanelCombine::finishMerge(const Stack& result) {
    if (UIElement* tap = tapToClose.get()) {
        if (auto* button = tap->getComponent<engine::Button>()) button->interactable(true);
        tap->close();
    }
    Inventory* inventory = EquipmentRules::MainInventory();
    // The cells still hold their stacks, because Combine emptied only the result cell.
    const Stack main = Main();
    std::vector<Stack> materials;
    for (size_t i = 1; i < requireMerge.size(); ++i)
        materials.push_back(requireMerge[i] ? requireMerge[i]->Data() : nullptr);
    std::vector<Stack> unequipped;
    bool merged = false;
    // Re-checked: the inventory may have changed while the cells flew.
    if (inventory && main && EquipmentRules::MergeRefusal(*inventory, main, materials).empty())
        GameManager::ChangeRecord([&] { merged = EquipmentRules::Merge(*inventory, main, materials, &unequipped); });
    // Covers both a refusal on the second check and a Merge that returned false. Clearing the
    // selection empties the row for a new try.
    if (!merged) {
        engine::Log::warning("Merge not done: the chosen stacks changed meanwhile");
        if (slotSelect) slotSelect->value(nullptr);
        return;
    }
    // Raised after the record change has ended, so listeners find the inventory already merged.
    for (const auto& stack : unequipped)
        engine::EventBus::Raise(BehaviorInventoryEvent{inventory, 0, stack, BehaviorType::UnEquip});
    if (EquipmentItemDetailPanel* panel = EquipmentItemDetailPanel::Find()) panel->SetData(main);
    if (resultMerge) {
        resultMerge->setData(result);
        resultMerge->HighLightResult();
    }
    for (const auto& c : requireMerge)
        if (c) {
            c->setData(EmptySlot());
            c->transform().localScale(engine::Vector3(0.8f, 0.8f, 0.8f));
            // The cells stay off behind the popup. Its claim action calls Again, which clears the
            // selection, and SelectSlot turns them back on.
            c->sceneObject().setActive(false);
        }
    engine::Ref<PanelCombine> self(this);
    GlobalRewardEvent popup;
    popup.title = "Success";
    popup.claimAction = [self] {
        if (PanelCombine* panel = self.get()) panel->Again();
    };
    if (result) popup.items.emplace_back(result->GetItem(), 1, result->GetRank());
    engine::EventBus::Raise(popup);
    // Without a result cell there is no preview stack, so the event names the main's item instead.
    engine::EventBus::Raise(CombineEquipEvent{0, result ? result->item : main->item});
}

void PanelCombine::Again() {
    // The change listener does the rest of the reset: the row is emptied and the inventory listed
    // again.
    if (slotSelect) slotSelect->value(nullptr);
    if (resultMerge) resultMerge->setData(nullptr);
    if (UIElement* tap = tapToClose.get()) tap->show();
}

void PanelCombine::ReCombine() {
    // Switching the object off and on runs onDisable and then onEnable, which resets the whole
    // screen and attaches the listeners afresh.
    sceneObject().setActive(false);
    sceneObject().setActive(true);
}

void PanelCombine::describe(engine::FieldList<PanelCombine>& f) {
    f.base<BaseInventory>();
    f.field("slotSelect", &PanelCombine::slotSelect);
    f.field("requireMerge", &PanelCombine::requireMerge);
    f.field("resultMerge", &PanelCombine::resultMerge);
    f.field("btnCombine", &PanelCombine::btnCombine);
    f.field("startAnimationMerge", &PanelCombine::startAnimationMerge);
    f.field("containerListWeapon", &PanelCombine::containerListWeapon);
    f.field("statPanel", &PanelCombine::statPanel);
    f.field("tapToClose", &PanelCombine::tapToClose);
    f.field("boxDisplayBooster", &PanelCombine::boxDisplayBooster);
    f.field("mainStat", &PanelCombine::mainStat);
    f.field("btnAgain", &PanelCombine::btnAgain);
    f.field("categoryPanel", &PanelCombine::categoryPanel);
    f.field("displayCategory", &PanelCombine::displayCategory);
}

ENGINE_KIND(PanelCombine);
// Registered once during static initialization; the comma expression only supplies the variable's
// value. The map is shared by all panels and holds shared pointers, so without the clear its
// stacks would outlive a world reset.
[[maybe_unused]] static const bool resetCombine = (engine::World::onReset([] {
                                                       PanelCombine::Instance = nullptr;
                                                       PanelCombine::slotInventories.clear();
                                                   }),
                                                   true);
