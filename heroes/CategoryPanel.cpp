#include "heroes/CategoryPanel.h"

#include "engine/data/Kinds.h"

void CategoryPanel::describe(engine::FieldList<CategoryPanel>& f) {
    f.field("attachMent", &CategoryPanel::attachMent);
    f.field("itemTemplate", &CategoryPanel::itemTemplate);
    f.field("findExistData", &CategoryPanel::findExistData);
}

ENGINE_KIND(CategoryPanel);
