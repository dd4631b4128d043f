#pragma once
// Layer masks chosen by the owner's layer. The nodes do not use them (ConvertLayer changes
// nothing); they are kept as configured data.
#include <cstdint>

#include "engine/data/Fields.h"

class Character;

class LayerConversionGroup {
public:
    uint32_t mask = 0;
    static void describe(engine::FieldList<LayerConversionGroup>& f);
};

class LayerMaskConversionGroup {
public:
    int ownerLayerA = 0;
    int ownerLayerB = 0;
    uint32_t maskA = 0;
    uint32_t maskB = 0;
    // maskB when the owner's object is on ownerLayerB, else maskA on ownerLayerA, else none.
    uint32_t GetMask(const Character* owner) const;
    static void describe(engine::FieldList<LayerMaskConversionGroup>& f);
};
