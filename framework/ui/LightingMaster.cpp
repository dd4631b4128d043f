/*
 * Copies the light settings into global shader properties on every update, so a changed field or a
 * turned transform takes effect at the next one.
 */
#include "framework/ui/LightingMaster.h"

#include "engine/data/Kinds.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Transform.h"

void LightingMaster::onUpdate() {
    // Forward is the way the light travels; shaders get the opposite, from the surface towards the
    // light.
    const engine::Vector3 toLight = -transform().forward();
    engine::Shader::setGlobalVector(directionLighting, engine::Vector4(toLight.x, toLight.y, toLight.z, 0.0f));
    engine::Shader::setGlobalColor(colorLighting, lightColor);
    engine::Shader::setGlobalColor(colorGround, groundColor);
    // With the default colours each of red, green and blue becomes 0.5 × 0.5 = 0.25.
    engine::Shader::setGlobalColor(shadowColoring, groundColor * shadowColor);
    engine::Shader::setGlobalFloat(shadowProperty, shadowStrength);
}

void LightingMaster::describe(engine::FieldList<LightingMaster>& f) {
    f.field("lightColor", &LightingMaster::lightColor);
    f.field("groundColor", &LightingMaster::groundColor);
    f.field("shadowColor", &LightingMaster::shadowColor);
    f.field("shadowStrength", &LightingMaster::shadowStrength);
}

ENGINE_KIND(LightingMaster);
