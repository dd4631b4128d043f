#pragma once
// Shader values of one type by property id, as a material keeps them. Content names the
// properties ({"_Color": "#FF8000"}): ids are process-wide numbers given out in lookup
// order, so they never go into files.

#include <unordered_map>

#include "engine/data/CodecContext.h"

namespace engine {

template <class V>
struct ShaderValues {
    std::unordered_map<int, V> byId;
};

template <class T>
struct ValueCodec;

// Written in name order, so equal values give equal text. Defined for float, Color,
// Vector2 and Vector4.
template <class V>
struct ValueCodec<ShaderValues<V>> {
    static constexpr ValueKind kind = ValueKind::Map;
    static Json encode(const ShaderValues<V>& values, EncodeContext& context);
    static void decode(const Json& json, ShaderValues<V>& values, DecodeContext& context);
};

}  // namespace engine
