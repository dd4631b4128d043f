/*
 * Keeps shader values in four maps by property id, one per value type, and answers a read of an
 * unset id with a default instead of adding an entry. The colour and main-texture accessors turn a
 * fixed property name into an id and then use the same maps.
 */
#include "engine/render/Material.h"

#include "engine/render/Shader.h"

namespace engine {

Material::Material(std::string name, std::string shaderName) : Asset(std::move(name)), shaderName_(std::move(shaderName)) {}

std::unique_ptr<Material> Material::copyOf(const Material& source) {
    auto m = std::make_unique<Material>(source.name() + " (Instance)", source.shaderName_);
    // Each value map is copied by hand, so a map added to the class must be added here too or
    // copies lose its values.
    m->floats_ = source.floats_;
    m->colors_ = source.colors_;
    m->vectors_ = source.vectors_;
    m->offsets_ = source.offsets_;
    return m;
}

float Material::getFloat(int id) const {
    auto it = floats_.byId.find(id);
    return it == floats_.byId.end() ? 0.0f : it->second;
}
Color Material::getColor(int id) const {
    auto it = colors_.byId.find(id);
    return it == colors_.byId.end() ? Color::clear() : it->second;
}
Vector4 Material::getVector(int id) const {
    auto it = vectors_.byId.find(id);
    return it == vectors_.byId.end() ? Vector4::zero() : it->second;
}
Vector2 Material::getTextureOffset(int id) const {
    auto it = offsets_.byId.find(id);
    return it == offsets_.byId.end() ? Vector2::zero() : it->second;
}
bool Material::hasProperty(int id) const {
    return floats_.byId.count(id) || colors_.byId.count(id) || vectors_.byId.count(id) || offsets_.byId.count(id);
}

Color Material::color() const {
    static const int id = Shader::propertyToId("_Color");
    // The map is asked first because an unset colour reads as white here, where getColor would
    // give transparent black.
    return colors_.byId.count(id) ? getColor(id) : Color::white();
}
void Material::color(const Color& value) {
    static const int id = Shader::propertyToId("_Color");
    setColor(id, value);
}
Vector2 Material::mainTextureOffset() const {
    static const int id = Shader::propertyToId("_MainTex");
    return getTextureOffset(id);
}
void Material::mainTextureOffset(const Vector2& value) {
    static const int id = Shader::propertyToId("_MainTex");
    setTextureOffset(id, value);
}

}  // namespace engine
