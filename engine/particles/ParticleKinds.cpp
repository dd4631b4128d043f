// The particle kinds content can name, and the settings records they hold.

#include "engine/data/Fields.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

// The strings are the keys used in content, and each is tied to its member by pointer. Changing a
// string changes the format, while renaming a member only needs the pointer beside it updated.
void MinMaxCurve::describe(FieldList<MinMaxCurve>& f) {
    f.field("mode", &MinMaxCurve::mode);
    f.field("constant", &MinMaxCurve::constant);
    f.field("constantMin", &MinMaxCurve::constantMin);
    f.field("constantMax", &MinMaxCurve::constantMax);
    f.field("curve", &MinMaxCurve::curve);
    f.field("curveMin", &MinMaxCurve::curveMin);
    f.field("curveMax", &MinMaxCurve::curveMax);
    f.field("curveMultiplier", &MinMaxCurve::curveMultiplier);
}

// Writes the described fields whatever the mode, so a curve read from a bare number is written
// back in the long form.
Json ValueCodec<MinMaxCurve>::encode(const MinMaxCurve& v, EncodeContext& c) {
    return encodeFields(descriptionOf<MinMaxCurve>(), &v, c);
}

// Accepts a short form beside the full record: a plain 2.5 becomes MinMaxCurve(2.5f). The short
// form replaces the whole value, so nothing set earlier in v survives it, while the full form is
// decoded field by field into v.
void ValueCodec<MinMaxCurve>::decode(const Json& j, MinMaxCurve& v, DecodeContext& c) {
    if (j.is_number() || j.is_string()) {
        // Strings take this path too and are left to the float codec to interpret.
        float constant = 0.0f;
        ValueCodec<float>::decode(j, constant, c);
        v = MinMaxCurve(constant);
        return;
    }
    decodeFields(descriptionOf<MinMaxCurve>(), &v, j, c);
}

// The data of all the modes is listed beside the mode itself, so colours and gradients the current
// mode has no use for are still part of the record.
void MinMaxGradient::describe(FieldList<MinMaxGradient>& f) {
    f.field("mode", &MinMaxGradient::mode);
    f.field("color", &MinMaxGradient::color);
    f.field("colorMin", &MinMaxGradient::colorMin);
    f.field("colorMax", &MinMaxGradient::colorMax);
    f.field("gradient", &MinMaxGradient::gradient);
    f.field("gradientMin", &MinMaxGradient::gradientMin);
    f.field("gradientMax", &MinMaxGradient::gradientMax);
}

// simulationSpace also matters outside the emitter: the dispatcher's follow() uses positions and
// velocities as they are when it is World, and converts them otherwise.
void MainModule::describe(FieldList<MainModule>& f) {
    f.field("duration", &MainModule::duration);
    f.field("looping", &MainModule::looping);
    f.field("playOnAwake", &MainModule::playOnAwake);
    f.field("startLifetime", &MainModule::startLifetime);
    f.field("startSpeed", &MainModule::startSpeed);
    f.field("startSize", &MainModule::startSize);
    f.field("startRotation", &MainModule::startRotation);
    f.field("startColor", &MainModule::startColor);
    f.field("gravityModifier", &MainModule::gravityModifier);
    f.field("simulationSpace", &MainModule::simulationSpace);
    f.field("simulationSpeed", &MainModule::simulationSpeed);
    f.field("useUnscaledTime", &MainModule::useUnscaledTime);
    f.field("maxParticles", &MainModule::maxParticles);
}

// Described as a record of its own, apart from the emission settings, with its keys relative to
// one burst.
void Burst::describe(FieldList<Burst>& f) {
    f.field("time", &Burst::time);
    f.field("count", &Burst::count);
    f.field("cycleCount", &Burst::cycleCount);
    f.field("repeatInterval", &Burst::repeatInterval);
    f.field("probability", &Burst::probability);
}

// As in the other modules that have one, enabled is an ordinary field beside the settings, so
// switching a module off does not remove its values from the record.
void EmissionModule::describe(FieldList<EmissionModule>& f) {
    f.field("enabled", &EmissionModule::enabled);
    f.field("rateOverTime", &EmissionModule::rateOverTime);
    f.field("rateOverDistance", &EmissionModule::rateOverDistance);
    f.field("bursts", &EmissionModule::bursts);
}

// The arc and the radius each have their own mode, spread and speed keys, so a change to one set
// usually needs a look at the other.
void ShapeModule::describe(FieldList<ShapeModule>& f) {
    f.field("enabled", &ShapeModule::enabled);
    f.field("shapeType", &ShapeModule::shapeType);
    f.field("angle", &ShapeModule::angle);
    f.field("radius", &ShapeModule::radius);
    f.field("radiusThickness", &ShapeModule::radiusThickness);
    f.field("arc", &ShapeModule::arc);
    f.field("arcMode", &ShapeModule::arcMode);
    f.field("arcSpread", &ShapeModule::arcSpread);
    f.field("arcSpeed", &ShapeModule::arcSpeed);
    f.field("radiusMode", &ShapeModule::radiusMode);
    f.field("radiusSpread", &ShapeModule::radiusSpread);
    f.field("radiusSpeed", &ShapeModule::radiusSpeed);
    f.field("length", &ShapeModule::length);
    f.field("position", &ShapeModule::position);
    f.field("rotation", &ShapeModule::rotation);
    f.field("scale", &ShapeModule::scale);
}

void VelocityOverLifetimeModule::describe(FieldList<VelocityOverLifetimeModule>& f) {
    f.field("enabled", &VelocityOverLifetimeModule::enabled);
    f.field("linear", &VelocityOverLifetimeModule::linear);
    f.field("space", &VelocityOverLifetimeModule::space);
    f.field("orbital", &VelocityOverLifetimeModule::orbital);
    f.field("orbitalOffset", &VelocityOverLifetimeModule::orbitalOffset);
    f.field("radial", &VelocityOverLifetimeModule::radial);
}

void CollisionModule::describe(FieldList<CollisionModule>& f) {
    f.field("enabled", &CollisionModule::enabled);
    f.field("bounce", &CollisionModule::bounce);
    f.field("dampen", &CollisionModule::dampen);
    f.field("lifetimeLoss", &CollisionModule::lifetimeLoss);
    f.field("minKillSpeed", &CollisionModule::minKillSpeed);
}

// Binds the settings modules, not the running state: the live particles are not listed. Each
// module brings its own description, so a setting is reached by two keys, such as main and then
// duration. A new module needs both a describe() of its own and a line here.
void ParticleSystem::describe(FieldList<ParticleSystem>& f) {
    f.field("main", &ParticleSystem::main);
    f.field("emission", &ParticleSystem::emission);
    f.field("shape", &ParticleSystem::shape);
    f.field("velocityOverLifetime", &ParticleSystem::velocityOverLifetime);
    f.field("collision", &ParticleSystem::collision);
}

}  // namespace engine

// The string is the name content uses for the kind and is given apart from the C++ type, so
// renaming the class need not change it. The registration stands outside the namespace, hence the
// fully qualified type.
ENGINE_KIND_NAMED(engine::ParticleSystem, "ParticleSystem");
// Its triggers, listeners and attachments are wired by code; nothing to configure.
ENGINE_KIND_NAMED(engine::ParticleEventDispatcher, "ParticleEventDispatcher");
