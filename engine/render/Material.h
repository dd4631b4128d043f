#pragma once
// A material: a shader name and values by shader property id. An asset shared by every
// renderer that uses it; a renderer's own copy comes from Renderer::materials().

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Object.h"

namespace engine {

class Material final : public Object {
public:
    explicit Material(std::string name = "Material", std::string shaderName = "Default");
    // An independent copy named "<name> (Instance)".
    static std::unique_ptr<Material> copyOf(const Material& source);

    const std::string& shaderName() const { return shaderName_; }

    void setFloat(int id, float value) { floats_[id] = value; }
    void setColor(int id, const Color& value) { colors_[id] = value; }
    void setVector(int id, const Vector4& value) { vectors_[id] = value; }
    void setTextureOffset(int id, const Vector2& value) { offsets_[id] = value; }
    // Unset values read as 0, transparent black, the zero vector and a zero offset.
    float getFloat(int id) const;
    Color getColor(int id) const;
    Vector4 getVector(int id) const;
    Vector2 getTextureOffset(int id) const;
    bool hasProperty(int id) const;

    // "_Color" and "_MainTex" offsets, the common ones.
    Color color() const;
    void color(const Color& value);
    Vector2 mainTextureOffset() const;
    void mainTextureOffset(const Vector2& value);

private:
    std::string shaderName_;
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, Color> colors_;
    std::unordered_map<int, Vector4> vectors_;
    std::unordered_map<int, Vector2> offsets_;
};

}  // namespace engine
