/*
 * Registers the two weapon frame lists and the colour list as named fields.
 */
#include "heroes/ColorDefineRarity.h"

void ColorDefineRarity::describe(engine::FieldList<ColorDefineRarity>& f) {
    f.field("frameWeaponInGame", &ColorDefineRarity::frameWeaponInGame);
    f.field("frameWeaponInBoxInfo", &ColorDefineRarity::frameWeaponInBoxInfo);
    f.field("colors", &ColorDefineRarity::colors);
}
