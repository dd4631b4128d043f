/*
 * Lists the data fields of a board piece's config, the WeaponItem ones first, and registers the
 * kind with the engine's data layer.
 */
#include "battle/InteractableObjectConfig.h"

#include "engine/data/Kinds.h"

namespace Sabrel::UI::Battle {

void InteractableObjectConfig::describe(engine::FieldList<InteractableObjectConfig>& f) {
    f.base<WeaponItem>();
    f.field("SlotCoordinate", &InteractableObjectConfig::SlotCoordinate);
    f.field("VisualBackgroundAds", &InteractableObjectConfig::VisualBackgroundAds);
}

}  // namespace Sabrel::UI::Battle

ENGINE_KIND(Sabrel::UI::Battle::InteractableObjectConfig);
