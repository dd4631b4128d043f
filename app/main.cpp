// trovek: for now a headless run of a small scene built from code.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Format.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace {

// Walks toward the origin and counts its arrivals.
class Walker : public engine::Component {
public:
    float speed = 2.0f;
    int arrivals = 0;
    void onUpdate() override {
        engine::Vector3 p = transform().position();
        p.z -= speed * engine::Time::deltaTime();
        if (p.z <= 0) {
            p.z += 10.0f;
            ++arrivals;
        }
        transform().position(p);
    }
};

// Spawns a walker every second of game time.
class Spawner : public engine::Component {
public:
    int spawned = 0;
    void onStart() override { startRoutine(spawnLoop()); }
    engine::Routine spawnLoop() {
        while (true) {
            auto& o = engine::SceneObject::create(engine::format("Walker {0}", spawned));
            o.transform().position(engine::Vector3(static_cast<float>(spawned % 5) - 2.0f, 0, 10.0f));
            o.addComponent<Walker>();
            ++spawned;
            co_await engine::WaitForSeconds{1.0f};
        }
    }
};

void usage() { std::fprintf(stderr, "usage: trovek [--headless] [--frames N] [--data-dir DIR] [--content DIR]\n"); }

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::string content = TROVEK_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--headless")) continue;
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
            continue;
        }
        if (!std::strcmp(argv[i], "--data-dir") && i + 1 < argc) {
            engine::DataDirectory::set(std::filesystem::path(argv[++i]));
            continue;
        }
        if (!std::strcmp(argv[i], "--content") && i + 1 < argc) {
            content = argv[++i];
            continue;
        }
        usage();
        return 2;
    }

    engine::World& world = engine::World::current();
    try {
        engine::AssetDatabase::current().loadFolder(content);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content could not be loaded: %s\n", e.what());
        return 1;
    }
    auto& spawner = engine::SceneObject::create("Spawner").addComponent<Spawner>();
    const float dt = 1.0f / 60.0f;
    int nextReport = 1;
    for (int f = 0; f < frames; ++f) {
        world.step(dt);
        if (engine::Time::time() + 1e-6 >= nextReport) {
            int arrivals = 0;
            for (auto* w : world.findObjectsOfType<Walker>()) arrivals += w->arrivals;
            std::printf("%s\n", engine::format("t={0:0.0}s frame={1} walkers={2} arrivals={3}", engine::Time::time(),
                                               engine::Time::frameCount(), spawner.spawned, arrivals)
                                    .c_str());
            ++nextReport;
        }
    }
    engine::World::shutdown();
    return 0;
}
