/*
 * Binds one drop to its widgets and later brings its container into view. setData copies the drop,
 * fills whichever widgets are wired and clears the revealed flag, so it has to run before
 * ShowItemFrom for the right drop to appear. The rank frames are computed from the stored copy
 * rather than from the argument.
 */
#include "heroes/ItemTreasure.h"

#include <algorithm>

#include "data/inventory/CharacterEquipmentItem.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"

void ItemTreasure::setData(const ItemTreasureInfo& info) {
    info_ = info;
    revealed_ = false;
    // Null both for a missing item and for one that is not equipment, so either case turns the S
    // mark off and clears the class icon.
    auto* equipment = dynamic_cast<CharacterEquipmentItem*>(info.item.get());
    if (engine::Toggle* s = toggleS.get()) s->isOn(equipment && equipment->itemS);
    if (engine::Image* icon = iconItem.get()) icon->sprite(info.item ? info.item->Icon() : nullptr);
    if (engine::Image* icon = classIcon.get()) {
        const EquipmentCategorySlot* slot = equipment ? equipment->categorySlot.get() : nullptr;
        icon->sprite(slot ? slot->Icon() : nullptr);
    }
    if (engine::Text* text = quantityText.get()) {
        text->text(std::to_string(info.quantity));
        text->sceneObject().setActive(info.quantity > 1);
    }
    for (const engine::Ref<ImageSpritePicker>& frame : frameRank)
        if (ImageSpritePicker* f = frame.get()) f->setFrameIndex(ShownRank());
    if (UIElement* c = container.get()) c->close(true);
}

// A drop of rank 1 whose item has rank 3 shows 3; without an item the second operand is 0, so a
// negative drop rank shows as 0.
int ItemTreasure::ShownRank() const { return std::max(info_.rank, info_.item ? info_.item->rank : 0); }

void ItemTreasure::ShowItemFrom(engine::Vector3 position, bool immediately) {
    revealed_ = true;
    UIElement* c = container.get();
    if (!c) return;
    if (immediately) {
        c->transform().localPosition(engine::Vector3{});
        c->transform().localScale(engine::Vector3{1, 1, 1});
    } else if (c->localTweenShow) {
        // This sets the world position, while the other two branches set the local one, where zero
        // is the container's place inside its view.
        c->transform().position(position);  // its show animation flies it home
    } else {
        // Nothing would fly it back from the point: it shows in its place.
        c->transform().localPosition(engine::Vector3{});
    }
    c->show(immediately);
}

void ItemTreasure::onDisable() {
    if (engine::SceneObject* effect = objEffect.get()) effect->setActive(false);
}

void ItemTreasure::describe(engine::FieldList<ItemTreasure>& f) {
    f.field("iconItem", &ItemTreasure::iconItem);
    f.field("classIcon", &ItemTreasure::classIcon);
    f.field("quantityText", &ItemTreasure::quantityText);
    f.field("frameRank", &ItemTreasure::frameRank);
    f.field("container", &ItemTreasure::container);
    f.field("toggleS", &ItemTreasure::toggleS);
    f.field("objEffect", &ItemTreasure::objEffect);
}

ENGINE_KIND(ItemTreasure);
