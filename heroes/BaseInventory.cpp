/*
 * Feeds inventory stacks to a one-dimensional list and, with more than one column, lays its cells
 * out as a grid. onCreate prepares the list's per-item figures and the cell factory, which the
 * list needs before it makes cells; ShowCategory or a derived class then supplies the data.
 * PlaceCell works out a cell's place from its index alone, so it can be repeated at will, as
 * onLateUpdate does after a scroll.
 */
#include "heroes/BaseInventory.h"

#include <algorithm>

#include "engine/assets/ObjectTemplate.h"
#include "engine/data/Kinds.h"
#include "engine/ui/RectTransform.h"
#include "heroes/EquipmentRules.h"

void BaseInventory::onCreate() {
    if (columns > 1) {
        // The list's range is counted in items: a row's stride shared by its cells keeps it
        // covering whole rows.
        itemExtent = (cellExtent + cellSpacing) / static_cast<float>(columns);
        // The gap is already part of itemExtent. With extent 160, gap 20 and four columns, each
        // item counts 180 / 4 = 45, so four items span exactly one row.
        spacing = 0.0f;
        itemsPerLine = columns;
    }
    // A factory set earlier wins over the template. The lambda holds its own reference to the
    // template and does not capture this.
    if (!itemFactory && cellTemplate) {
        engine::Ref<InventorySlotUI> prototype = cellTemplate;
        itemFactory = [prototype](engine::Transform& parent) -> engine::ListItemView& {
            engine::SceneObject& copy = engine::instantiate(prototype->sceneObject(), &parent, true);
            return *copy.getComponent<InventorySlotUI>();
        };
    }
}

void BaseInventory::PlaceCell(engine::ListItemView& view) {
    if (columns <= 1 || view.index() < 0) return;
    const float stride = cellExtent + cellSpacing;
    if (engine::RectTransform* c = content.get()) {
        // Rounds up: 10 items in 4 columns make (10 + 3) / 4 = 3 rows, 3 * 180 - 20 = 520 high.
        // The clamp turns the -20 of an empty list into 0.
        const int rows = (itemCount() + columns - 1) / columns;
        c->sizeDelta({c->sizeDelta().x, std::max(0.0f, static_cast<float>(rows) * stride - cellSpacing)});
    }
    auto* r = view.getComponent<engine::RectTransform>();
    if (!r) return;
    const int row = view.index() / columns, column = view.index() % columns;
    // Positions count from the top centre of the content, with y going down as negative. At stride
    // 180 and four columns, index 5 is row 1, column 1, so x = (1 - 1.5) * 180 = -90 and y = -180.
    r->anchorMin({0.5f, 1.0f});
    r->anchorMax({0.5f, 1.0f});
    r->pivot({0.5f, 1.0f});
    r->sizeDelta({cellExtent, cellExtent});
    r->anchoredPosition({(static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * stride,
                         -static_cast<float>(row) * stride});
}

void BaseInventory::onLateUpdate() {
    // The base update goes first because it may move the views. placedAt_ starts at -1, so a list
    // resting at scroll position 0 still gets its first placement.
    ListViewBase::onLateUpdate();
    // A scroll places the list's views as rows again without binding them anew.
    if (columns <= 1 || scrollPosition() == placedAt_) return;
    for (engine::ListItemView* view : items()) PlaceCell(*view);
    placedAt_ = scrollPosition();
}

Inventory* BaseInventory::ShownInventory() const {
    InventoryVariable* variable = mainInventory.get();
    return variable ? variable->value().get() : nullptr;
}

std::shared_ptr<SlotInventory> BaseInventory::EmptySlot() {
    // Each call makes a new object, so padding cells do not share a stack.
    auto slot = std::make_shared<SlotInventory>();
    slot->isEmpty = true;
    return slot;
}

// Two stacks with reverseSlot 5 gain three empty ones, while a list of seven is never cut. The
// size is cast to int so that a negative reverseSlot pads nothing.
void BaseInventory::Pad(std::vector<std::shared_ptr<SlotInventory>>& list) const {
    while (static_cast<int>(list.size()) < reverseSlot) list.push_back(EmptySlot());
}

void BaseInventory::ShowCategory(const std::string& category) {
    std::vector<std::shared_ptr<SlotInventory>> shown;
    if (Inventory* inventory = ShownInventory())
        for (const auto& slot : inventory->slots)
            if (slot && (category == "All" || slot->category == category) && slot->dataExtend &&
                !EquipmentRules::IsEquipped(*slot))
                shown.push_back(slot);
    Pad(shown);
    setData(shown);
}

std::vector<InventorySlotUI*> BaseInventory::Items() const {
    std::vector<InventorySlotUI*> out;
    // Views of other types are skipped, so a position in the result need not equal the view's
    // index.
    for (engine::ListItemView* view : items())
        if (auto* cell = dynamic_cast<InventorySlotUI*>(view)) out.push_back(cell);
    return out;
}

void BaseInventory::describe(engine::FieldList<BaseInventory>& f) {
    f.base<engine::ListViewBase>();
    f.field("mainInventory", &BaseInventory::mainInventory);
    f.field("reverseSlot", &BaseInventory::reverseSlot);
    f.field("cellTemplate", &BaseInventory::cellTemplate);
    f.field("columns", &BaseInventory::columns);
    f.field("cellExtent", &BaseInventory::cellExtent);
    f.field("cellSpacing", &BaseInventory::cellSpacing);
}

ENGINE_KIND(BaseInventory);
