#pragma once
// Per-renderer overrides of material values by shader property id, without copying the
// material. A plain value: a renderer keeps its own copy of the block it was given.

#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void setFloat(int id, float value) { floats_[id] = value; }
    void setColor(int id, const Color& value) { colors_[id] = value; }
    void setVector(int id, const Vector4& value) { vectors_[id] = value; }

    bool hasFloat(int id) const { return floats_.count(id) != 0; }
    bool hasColor(int id) const { return colors_.count(id) != 0; }
    bool hasVector(int id) const { return vectors_.count(id) != 0; }
    // Unset values read as 0, transparent black and the zero vector.
    float getFloat(int id) const;
    Color getColor(int id) const;
    Vector4 getVector(int id) const;

    bool isEmpty() const { return floats_.empty() && colors_.empty() && vectors_.empty(); }
    void clear();

private:
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, Color> colors_;
    std::unordered_map<int, Vector4> vectors_;
};

}  // namespace engine
