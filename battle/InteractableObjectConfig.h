#pragma once
// What every piece of the weapon board has: its shape, as cells offset from the anchor cell
// under the piece, and the background shown on the offer row and while it needs a video.
// Every asset is a weapon or a slot piece.

#include <vector>

#include "battle/Vector2Int.h"
#include "combat/fighter/WeaponItem.h"
#include "engine/render/Sprite.h"

namespace Sabrel::UI::Battle {

class InteractableObjectConfig : public WeaponItem {
public:
    // (column, row) offsets from the anchor; one per cell the piece covers.
    std::vector<Trovek::Vector2Int> SlotCoordinate;
    engine::Ref<engine::Sprite> VisualBackgroundAds;

    virtual engine::Sprite* VisualBackgroundAdsProp() const { return VisualBackgroundAds.get(); }
    virtual int Level() const { return 0; }

    static void describe(engine::FieldList<InteractableObjectConfig>& f);
};

}  // namespace Sabrel::UI::Battle
