// Cost of one particle step with 5,000 live particles (ten emitters of 500), each steered by a
// handler that reads and writes its particle and a client-data record, a fifth of them with an
// attached object. Arg: 0 one frame-trigger call per particle (record found by id), 1 one
// step trigger per system walking its particles (record found by index).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

struct Target : engine::ParticleClientData {
    engine::Vector3 point;
};

void BM_ParticleStep(benchmark::State& state) {
    using namespace engine;
    World::reset();
    std::vector<ParticleSystem*> emitters;
    long long calls = 0;
    for (int e = 0; e < 10; ++e) {
        SceneObject& o = SceneObject::create("emitter", false);
        auto& ps = o.addComponent<ParticleSystem>();
        ps.main.playOnAwake = false;
        ps.main.simulationSpace = SimulationSpace::World;
        ps.main.startLifetime = 1e6f;
        ps.main.startSpeed = 5;
        ps.main.maxParticles = 500;
        ps.emission.rateOverTime = 0;
        ps.emission.bursts = {Burst(0, 500)};
        ps.shape.shapeType = ShapeType::Circle;
        ps.shape.radius = 1;
        auto& d = o.addComponent<ParticleEventDispatcher>();
        d.birthEvent.add([&d](const ParticleEventInfo& info) {
            auto t = std::make_shared<Target>();
            t->point = {0, 0, 40};
            d.setClientData(info.particleId, "Target", t);
            if (info.index % 5 == 0) d.attach(info.particleId, SceneObject::create("bullet"), {}, true);
        });
        auto steer = [&calls](const ParticleEventInfo& info, const Target* t) {
            ++calls;
            Particle p = info.particle;
            const Vector3 dir = (t->point - p.position).normalized();
            p.velocity = Vector3::lerp(p.velocity, dir * p.speed(), 0.1f);
            info.system->setParticle(info.index, p);
        };
        if (state.range(0) == 0) {
            d.addFrameTrigger([&d, steer](const ParticleEventInfo& info) { steer(info, d.clientData<Target>(info.particleId, "Target")); });
        } else {
            d.addStepTrigger([&d, steer](ParticleSystem& s) {
                d.eachLive(s, d, [&](const ParticleEventInfo& info) { steer(info, d.clientDataAt<Target>(info.index, "Target")); });
            });
        }
        o.setActive(true);
        ps.play();
        emitters.push_back(&ps);
    }
    World& w = World::current();
    w.step(1.0f / 60);  // births
    for (auto _ : state) w.step(1.0f / 60);
    int live = 0;
    for (ParticleSystem* ps : emitters) live += ps->particleCount();
    state.counters["live"] = live;
    state.counters["callbacks"] = double(calls);
    World::shutdown();
}
BENCHMARK(BM_ParticleStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
