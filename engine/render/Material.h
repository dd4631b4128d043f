#pragma once
// A material: a shader name and values by shader property id. An asset (kind "Material",
// values by property name in content) shared by every renderer that uses it; a renderer's
// own copy comes from Renderer::materials().

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/ShaderValues.h"

namespace engine {

template <class T>
class FieldList;

class Material final : public Asset {
public:
    explicit Material(std::string name = "Material", std::string shaderName = "Default");
    // An independent copy named "<name> (Instance)".
    static std::unique_ptr<Material> copyOf(const Material& source);

    const std::string& shaderName() const { return shaderName_; }

    void setFloat(int id, float value) { floats_.byId[id] = value; }
    void setColor(int id, const Color& value) { colors_.byId[id] = value; }
    void setVector(int id, const Vector4& value) { vectors_.byId[id] = value; }
    void setTextureOffset(int id, const Vector2& value) { offsets_.byId[id] = value; }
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

    static void describe(FieldList<Material>& f);

private:
    std::string shaderName_;
    ShaderValues<float> floats_;
    ShaderValues<Color> colors_;
    ShaderValues<Vector4> vectors_;
    ShaderValues<Vector2> offsets_;
};

}  // namespace engine
