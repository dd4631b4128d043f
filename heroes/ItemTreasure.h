#pragma once
// One revealed drop of the chest-opening screen: the item's icon and class icon, the quantity
// (shown above 1), the rank frame and the S mark. The container is closed until the drop is
// revealed; ShowItemFrom reveals it (flying from a point when the container has a show
// animation to fly it home, else in place).

#include <vector>

#include "data/inventory/ItemTreasureInfo.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/ImageSpritePicker.h"
#include "framework/ui/UIElement.h"

class ItemTreasure : public engine::Component {
public:
    engine::Ref<engine::Image> iconItem;
    engine::Ref<engine::Image> classIcon;
    engine::Ref<engine::Text> quantityText;
    // Each shows the frame of the shown rank, so a drop's rarity reads at a glance.
    std::vector<engine::Ref<ImageSpritePicker>> frameRank;
    engine::Ref<UIElement> container;
    engine::Ref<engine::Toggle> toggleS;
    // Hidden when the view is put away.
    engine::Ref<engine::SceneObject> objEffect;

    const ItemTreasureInfo& Data() const { return info_; }
    void setData(const ItemTreasureInfo& info);
    // The shown rank: the drop's, or the item's own when higher.
    int ShownRank() const;
    void ShowItemFrom(engine::Vector3 position, bool immediately);
    bool Revealed() const { return revealed_; }

    void onDisable() override;

    static void describe(engine::FieldList<ItemTreasure>& f);

private:
    ItemTreasureInfo info_;
    bool revealed_ = false;
};
