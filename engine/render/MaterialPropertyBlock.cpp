/*
 * Reads go through find, so asking for an unset id gives the default without adding an entry that
 * would make the has... checks and isEmpty report an override.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

float MaterialPropertyBlock::getFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}
Color MaterialPropertyBlock::getColor(int id) const {
    auto it = colors_.find(id);
    return it == colors_.end() ? Color::clear() : it->second;
}
Vector4 MaterialPropertyBlock::getVector(int id) const {
    auto it = vectors_.find(id);
    return it == vectors_.end() ? Vector4::zero() : it->second;
}
void MaterialPropertyBlock::clear() {
    floats_.clear();
    colors_.clear();
    vectors_.clear();
}

}  // namespace engine
