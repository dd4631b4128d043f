#pragma once
// Event-bus record: a weapon piece was attached to the board (isEquip) or a placed weapon
// left it with its battle-inventory entry. The HUD recomputes its stat panel.

namespace Trovek {

class WeaponUIHandler;

struct EquipWeaponConfigEvent {
    WeaponUIHandler* weapon = nullptr;
    bool isEquip = false;
};

}  // namespace Trovek
