#pragma once
// The weapon board's offers and pieces, a scene singleton of the battle scene. Only what the
// battle controller calls exists yet and it does nothing: the board's offers, rolls and
// placement are built on this later.

#include "engine/data/Fields.h"
#include "framework/Singleton.h"

namespace Trovek {

class InteractableObjectManager : public Singleton<InteractableObjectManager> {
public:
    // Reopens the board for the next placement phase after a wave's weapon chest: chapter
    // index and the number of the wave that ended minus one.
    virtual void AdjustWeapon(int /*chapter*/, int /*wave*/) {}

    static void describe(engine::FieldList<InteractableObjectManager>& f);
};

}  // namespace Trovek
