#pragma once
// The settings of an emitter, module by module; plain fields, read at every step.
//
// Shapes are built in the emitter's local frame, then moved by the shape's own position,
// rotation (Euler degrees) and scale:
//   Circle           a disc in the XY plane; angles run from +X towards +Y; particles fly
//                    outward from the centre.
//   Cone             the same disc as base; a particle at the rim leaves tilted `angle`
//                    degrees from +Z, one at the centre straight along +Z.
//   ConeVolume       as Cone, started anywhere up to `length` along its direction.
//   SingleSidedEdge  a segment on X from -radius to +radius; particles fly along +Y.
// `radiusThickness` is the emitting fraction of the radius (1 the whole disc, 0 the rim).
// Arc modes place a particle along the arc (for the edge, along the segment):
//   Random       uniformly at random
//   Loop         sweeping once per 1 / speed seconds of emitter time
//   PingPong     sweeping there and back at the same pace
//   BurstSpread  the particles of one burst evenly: n particles on an open arc (< 360)
//                sit at 0, arc/(n-1), ..., arc; on a full circle at 0, 360/n, ...
// A spread above 0 snaps the position to multiples of spread × arc (Random, Loop, PingPong).
// With the shape module off, particles start at the emitter's origin flying along +Z.

#include <cstdint>
#include <vector>

#include "engine/data/EnumNames.h"
#include "engine/math/Vector3.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/MinMaxGradient.h"

namespace engine {

template <class T>
class FieldList;

enum class SimulationSpace { Local, World };

struct MainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  // play (from the start) whenever the emitter is enabled
    MinMaxCurve startLifetime{5.0f};
    MinMaxCurve startSpeed{5.0f};
    MinMaxCurve startSize{1.0f};
    MinMaxCurve startRotation{0.0f};  // degrees
    MinMaxGradient startColor{Color::white()};
    // Gravity is (0, -9.81, 0) in world space times this.
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    int maxParticles = 1000;  // births beyond it are dropped

    static void describe(FieldList<MainModule>& f);
};

struct Burst {
    float time = 0.0f;        // seconds into the cycle
    MinMaxCurve count{30.0f}; // rounded to the nearest whole particle
    int cycleCount = 1;       // 0 repeats for the rest of the cycle
    float repeatInterval = 0.01f;
    float probability = 1.0f; // chance per cycle; 1 or more fires without a draw

    Burst() = default;
    Burst(float t, float n, int cycles = 1, float interval = 0.01f) : time(t), count(n), cycleCount(cycles), repeatInterval(interval) {}

    // The count's lower and upper constants (written together when a count is set).
    int16_t minCount() const { return static_cast<int16_t>(count.constantMin); }
    void minCount(int16_t v) { count.constantMin = v; }
    int16_t maxCount() const { return static_cast<int16_t>(count.constantMax); }
    void maxCount(int16_t v) { count.constantMax = v; }

    static void describe(FieldList<Burst>& f);
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime{10.0f};      // particles per second
    MinMaxCurve rateOverDistance{0.0f};   // particles per unit the emitter moves
    std::vector<Burst> bursts;

    int burstCount() const { return static_cast<int>(bursts.size()); }
    // Throw IndexOutOfRange outside the list.
    Burst getBurst(int index) const;
    void setBurst(int index, const Burst& burst);

    static void describe(FieldList<EmissionModule>& f);
};

enum class ShapeType { Circle, Cone, ConeVolume, SingleSidedEdge };
enum class ArcMode { Random, Loop, PingPong, BurstSpread };

struct ShapeModule {
    bool enabled = true;
    ShapeType shapeType = ShapeType::Cone;
    float angle = 25.0f;
    float radius = 1.0f;
    float radiusThickness = 1.0f;
    float arc = 360.0f;
    ArcMode arcMode = ArcMode::Random;
    float arcSpread = 0.0f;
    MinMaxCurve arcSpeed{1.0f};
    ArcMode radiusMode = ArcMode::Random;  // placement along the edge
    float radiusSpread = 0.0f;
    MinMaxCurve radiusSpeed{1.0f};
    float length = 5.0f;
    Vector3 position;
    Vector3 rotation;
    Vector3 scale = Vector3::one();

    // A start point and unit direction in the emitter's local frame. `index` of `count` is
    // the particle's place within its burst; time is the emitter's cycle time.
    void sample(int index, int count, float time, float normalizedTime, Vector3& point, Vector3& direction) const;

    static void describe(FieldList<ShapeModule>& f);
};

struct VelocityOverLifetimeModule {
    bool enabled = false;
    Vector3 linear;                       // units per second, added to the motion
    SimulationSpace space = SimulationSpace::Local;
    Vector3 orbital;                      // radians per second about the emitter's local X, Y, Z
    Vector3 orbitalOffset;                // orbit centre, emitter local
    float radial = 0.0f;                  // units per second away from the orbit centre

    static void describe(FieldList<VelocityOverLifetimeModule>& f);
};

// Particles collide with the world's ground plane y = 0 only.
struct CollisionModule {
    bool enabled = false;
    float bounce = 1.0f;        // fraction of the speed into the ground kept, out of it
    float dampen = 0.0f;        // fraction of the whole speed lost at each contact
    float lifetimeLoss = 0.0f;  // fraction of the start lifetime lost at each contact
    float minKillSpeed = 0.0f;  // slower than this after a contact: killed

    static void describe(FieldList<CollisionModule>& f);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SimulationSpace, Local, World);
ENGINE_ENUM_NAMES(engine::ShapeType, Circle, Cone, ConeVolume, SingleSidedEdge);
ENGINE_ENUM_NAMES(engine::ArcMode, Random, Loop, PingPong, BurstSpread);
