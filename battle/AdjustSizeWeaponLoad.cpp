/*
 * Sets the cell size and spacing of a grid layout on the same object from a weapon count. It first
 * restores the full size, then for larger counts tries whole sizes downwards and keeps the first
 * whose estimated height fits. Without a grid it does nothing.
 */
#include "battle/AdjustSizeWeaponLoad.h"

#include <cmath>

#include "engine/data/Fields.h"
#include "engine/data/Kinds.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Sabrel {

void AdjustSizeWeaponLoad::AdjustSize(int amount) {
    if (!_gridLayoutGroup) _gridLayoutGroup = sceneObject().getComponent<engine::GridLayoutGroup>();
    engine::GridLayoutGroup* grid = _gridLayoutGroup.get();
    if (!grid) return;
    grid->cellSize(engine::Vector2(WIDTH, WIDTH));
    grid->spacing(engine::Vector2(SPACE, SPACE));
    if (amount <= 5) return;
    const engine::RectTransform* rect = grid->sceneObject().getComponent<engine::RectTransform>();
    const float W = rect ? rect->rect().width : 0.0f;
    const float H = rect ? rect->rect().height : 0.0f;
    const float count = static_cast<float>(amount);
    float spacing = SPACE;
    // Single precision throughout; the search ends at cell size 1 (0 would divide by zero).
    for (int size = static_cast<int>(WIDTH); size >= 1; --size) {
        const float n = static_cast<float>(size);
        spacing = n / WIDTH * SPACE;
        // One spacing is added to the width because the last column has none after it. At width
        // 800 and size 140, 825 / 165 gives 5 columns, so 10 weapons take 2 rows, 305 high.
        const float columns = (W + spacing) / (spacing + n);
        float rows = count / columns;
        if (std::fmod(count, columns) != 0.0f) rows += 1.0f;
        if (n * rows + spacing * (rows - 1.0f) <= H) {
            grid->spacing(engine::Vector2(spacing, spacing));
            grid->cellSize(engine::Vector2(n, n));
            return;
        }
    }
    // Reached when even size 1 is too high, as without a RectTransform, where the height counts as
    // 0.
    grid->spacing(engine::Vector2(spacing, spacing));
    grid->cellSize(engine::Vector2(WIDTH, WIDTH));
}

void AdjustSizeWeaponLoad::describe(engine::FieldList<AdjustSizeWeaponLoad>& f) {
    f.field("_gridLayoutGroup", &AdjustSizeWeaponLoad::_gridLayoutGroup);
}

}  // namespace Sabrel

ENGINE_KIND(Sabrel::AdjustSizeWeaponLoad);
