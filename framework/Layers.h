#pragma once

class Layers {
public:
    // Whether bit (layer mod 32) of the mask is set; any layer number is safe.
    static bool LayerInLayerMask(int layer, int mask) {
        return ((static_cast<unsigned>(mask) >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
    }
};
