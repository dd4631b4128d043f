/*
 * Converts shader values between maps keyed by id and JSON objects keyed by property name, passing
 * each value to the codec of its own type. Shader translates between id and name in both
 * directions.
 */
#include "engine/render/ShaderValues.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/ValueCodec.h"
#include "engine/render/Shader.h"

namespace engine {

template <class V>
Json ValueCodec<ShaderValues<V>>::encode(const ShaderValues<V>& values, EncodeContext& context) {
    std::vector<std::pair<std::string, const V*>> named;
    named.reserve(values.byId.size());
    // Pointers spare copying the values and stay valid because the map is not changed during
    // encoding.
    for (const auto& [id, v] : values.byId) named.emplace_back(Shader::propertyName(id), &v);
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Json out = Json::object();
    for (const auto& [name, v] : named) out[name] = ValueCodec<V>::encode(*v, context);
    return out;
}

template <class V>
void ValueCodec<ShaderValues<V>>::decode(const Json& json, ShaderValues<V>& values, DecodeContext& context) {
    if (!json.is_object()) context.fail("an object of shader property names", json);
    // Decoding replaces the whole map, so a property absent from the JSON does not keep its
    // earlier value.
    values.byId.clear();
    for (const auto& [name, item] : json.items()) {
        PathScope at(context, name);
        if (name.empty()) context.failWith("a shader property needs a name");
        ValueCodec<V>::decode(item, values.byId[Shader::propertyToId(name)], context);
    }
}

// The template bodies are defined in this source file, so another value type needs its own
// instantiation here to link.
template struct ValueCodec<ShaderValues<float>>;
template struct ValueCodec<ShaderValues<Color>>;
template struct ValueCodec<ShaderValues<Vector2>>;
template struct ValueCodec<ShaderValues<Vector4>>;

}  // namespace engine
