// Cost of one physics step with 300 moving fighter triggers and 1,000 projectiles riding
// across the battle field. Arg: 0 every layer pair collides, 1 projectiles ignore each other.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

// Gives every sphere a handler, so the timed step includes the cost of delivering trigger enters
// and not only of finding them.
class Counter : public engine::Component, public engine::TriggerHandler {
public:
    int enters = 0;
    void onTriggerEnter(engine::Collider&) override { ++enters; }
};

void BM_PhysicsStep(benchmark::State& state) {
    using namespace engine;
    World::reset();
    const int enemy = Layers::nameToLayer("Enemy"), projectile = Layers::nameToLayer("Projectile");
    // Arg 1 removes up to 1000 * 999 / 2 = 499,500 projectile pairs from consideration; fighter
    // against projectile stays on in both runs.
    if (state.range(0) == 1) Physics::ignoreLayerCollision(projectile, projectile);
    std::vector<Transform*> fighters, shots;
    uint32_t seed = 1;
    auto next = [&seed] {
        // Unsigned overflow wraps, and the fixed seed gives every run the same layout. The top 24
        // bits fit a float exactly, so the result stays in [0, 1): the first call gives
        // 1015568748, shifted to 3967065, or about 0.236, which puts the first fighter at x =
        // -5.27.
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = SceneObject::create("fighter");
        o.layer(enemy);
        o.transform().position({next() * 20 - 10, 0, next() * 40});
        auto& c = o.addComponent<SphereCollider>();
        c.radius = 0.5f;
        c.isTrigger = true;
        o.addComponent<Counter>();
        fighters.push_back(&o.transform());
    }
    for (int i = 0; i < 1000; ++i) {
        SceneObject& o = SceneObject::create("projectile");
        o.layer(projectile);
        // Half a unit above the fighters, yet within reach: the radii add up to 0.7, so at unit
        // scale the spheres overlap when their horizontal distance is below about 0.49.
        o.transform().position({next() * 20 - 10, 0.5f, next() * 40});
        auto& c = o.addComponent<SphereCollider>();
        c.radius = 0.2f;
        c.isTrigger = true;
        o.addComponent<PhysicsBody>().isKinematic = true;
        o.addComponent<Counter>();
        shots.push_back(&o.transform());
    }
    Physics& physics = Physics::instance();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < fighters.size(); ++i) {
            Vector3 p = fighters[i]->position();
            p.z -= 0.02f;
            // Wrapping keeps the crowd density steady however many iterations run: 0.01 becomes
            // -0.01, then 39.99. Shots wrap the other way, from 40.2 to 0.2.
            if (p.z < 0) p.z += 40;
            p.x += 0.01f * std::sin(float(frame + int(i)));
            fighters[i]->position(p);
        }
        for (Transform* t : shots) {
            Vector3 p = t->position();
            p.z += 0.3f;
            if (p.z > 40) p.z -= 40;
            t->position(p);
        }
        // The position writes above are timed along with this call.
        physics.step();
    }
    // Read before the shutdown; it describes the state after the last step, not a sum over the
    // run.
    state.counters["contacts"] = double(physics.contactCount());
    World::shutdown();
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
