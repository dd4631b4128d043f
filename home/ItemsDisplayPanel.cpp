/*
 * Names the panel's configured fields and registers the panel as a kind; filling the cells is left
 * to BaseBox.
 */
#include "home/ItemsDisplayPanel.h"

#include "engine/data/Kinds.h"

namespace Dravon::UI {

void ItemsDisplayPanel::describe(engine::FieldList<ItemsDisplayPanel>& f) {
    f.field("attachMent", &ItemsDisplayPanel::attachMent);
    f.field("itemTemplate", &ItemsDisplayPanel::itemTemplate);
    f.field("findExistData", &ItemsDisplayPanel::findExistData);
}

}  // namespace Dravon::UI

ENGINE_KIND(Dravon::UI::ItemsDisplayPanel);
