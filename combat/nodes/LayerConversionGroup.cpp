/*
 * Selects a layer mask by matching the layer of the owner's object against two configured layers,
 * and describes the fields of both mask types.
 */
#include "combat/nodes/LayerConversionGroup.h"

#include "combat/fighter/Character.h"
#include "engine/data/Kinds.h"

uint32_t LayerMaskConversionGroup::GetMask(const Character* owner) const {
    if (!owner) return 0;
    const int layer = owner->sceneObject().layer();
    // B is compared first, so when both layers are equal, as with the defaults of 0, maskB wins.
    if (layer == ownerLayerB) return maskB;
    if (layer == ownerLayerA) return maskA;
    return 0;
}

void LayerConversionGroup::describe(engine::FieldList<LayerConversionGroup>& f) {
    f.field("mask", &LayerConversionGroup::mask);
}

void LayerMaskConversionGroup::describe(engine::FieldList<LayerMaskConversionGroup>& f) {
    f.field("ownerLayerA", &LayerMaskConversionGroup::ownerLayerA);
    f.field("ownerLayerB", &LayerMaskConversionGroup::ownerLayerB);
    f.field("maskA", &LayerMaskConversionGroup::maskA);
    f.field("maskB", &LayerMaskConversionGroup::maskB);
}

ENGINE_KIND(LayerConversionGroup);
ENGINE_KIND(LayerMaskConversionGroup);
