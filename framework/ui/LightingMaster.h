#pragma once
// Sets the game shaders' global lighting every frame: the light direction (the negated
// forward of this transform, w = 0), the light, ground and shadow colours (the shadow as
// ground × shadow colour) and the shadow strength.

#include "engine/data/Fields.h"
#include "engine/math/Color.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"

class LightingMaster : public engine::Component {
public:
    int directionLighting = engine::Shader::propertyToId("_DirectionLighting");
    engine::Color lightColor = engine::Color::white();
    int colorLighting = engine::Shader::propertyToId("_ColorLighting");
    engine::Color groundColor{0.5f, 0.5f, 0.5f, 1.0f};
    int colorGround = engine::Shader::propertyToId("_ColorGround");
    engine::Color shadowColor{0.5f, 0.5f, 0.5f, 1.0f};
    int shadowColoring = engine::Shader::propertyToId("_ShadowColor");
    float shadowStrength = 1.0f;
    int shadowProperty = engine::Shader::propertyToId("_ShadowStrength");

    void onUpdate() override;

    static void describe(engine::FieldList<LightingMaster>& f);
};
