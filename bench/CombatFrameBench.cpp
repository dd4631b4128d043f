// Cost of one combat frame of the game's content: enemies that do not fall, the hero firing
// its three weapons, about four projectiles in flight per enemy. Args: enemies, damage numbers
// (0 off, 1 as the content has them).
//
// Each iteration also runs a plain data-oriented loop of the same movement, contacts and damage
// over the same counts (the floor); "ratio" is the fight's median frame over the floor's, both
// measured side by side so the figure holds on a loaded machine. "growth_vs_256" compares the
// frame with the 256-enemy run of the same process. Under
// `valgrind --tool=callgrind --instr-atstart=no` only the timed frames are counted, so the
// instructions of FightRun::step and Floor::frame give the same ratio without the noise.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "CallgrindMarks.h"

#include "BenchSupport.h"
#include "battle/FightRun.h"
#include "battle/GameBattleManager.h"
#include "battle/GlobalBattleVariable.h"
#include "combat/abilities/AbilityBar.h"
#include "combat/abilities/AbilityItem.h"
#include "combat/abilities/ActiveAbilitySetup.h"
#include "combat/fighter/CharacterItem.h"
#include "combat/nodes/EffectItem.h"
#include "combat/nodes/RPGUltis.h"
#include "combat/projectiles/ProjectileAbilityController.h"
#include "combat/projectiles/TravelProjectileTarget.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace {

using engine::Vector3;
using RPG::Scripts::Core::RPGUltis;

using bench_support::median;

// The floor: the same work on plain arrays. Enemies in the battle's movement slots walk toward
// the hero and push each other apart; projectiles fly (a third of them home on an enemy) and are
// fired again at the hero when their lifetime ends; at every fixed step each projectile finds
// the enemies it overlaps through enemies sorted by depth, new contacts deal damage.
class Floor {
public:
    Floor(int enemies, int projectiles, uint32_t seed) {
        uint32_t s = seed;
        auto next = [&s] {
            s = s * 1664525u + 1013904223u;
            return float(s >> 8) / float(1 << 24);
        };
        for (int i = 0; i < enemies; ++i) {
            enemyAt_.push_back({(float(i % 16) - 7.5f) * 1.1f, 0, 4.0f + float(i / 16)});
            health_.push_back(1e9f);
        }
        for (int i = 0; i < projectiles; ++i) {
            Shot shot;
            fire(shot, next(), next());
            shot.life = next() * Lifetime;
            shots_.push_back(shot);
        }
        order_.resize(size_t(enemies));
    }

    void frame(float dt) {
        const size_t n = enemyAt_.size();
        const size_t slotted = std::min<size_t>(n, Trovek::GameBattleManager::MoveSlotCount);
        for (size_t i = 0; i < slotted; ++i) enemyAt_[i].z = std::max(0.0f, enemyAt_[i].z - 1.5f * dt);
        for (size_t i = 0; i < slotted; ++i)
            for (size_t j = 0; j < slotted; ++j) {
                if (i == j) continue;
                const Vector3 d = enemyAt_[i] - enemyAt_[j];
                const float sq = d.x * d.x + d.z * d.z;
                if (sq >= 0.4f * 0.4f || sq < 1e-12f) continue;
                const float k = dt / std::sqrt(sq);
                enemyAt_[i].x += d.x * k;
                enemyAt_[i].z += d.z * k;
                enemyAt_[j].x -= d.x * k;
                enemyAt_[j].z -= d.z * k;
            }

        for (Shot& shot : shots_) {
            shot.life -= dt;
            if (shot.life <= 0) fire(shot, shot.at.x * 0.37f + 0.5f, shot.at.z * 0.11f);
            if (shot.target >= 0 && size_t(shot.target) < n) {
                const Vector3 want = (enemyAt_[size_t(shot.target)] - shot.at).normalized() * Speed;
                shot.velocity = Vector3::lerp(shot.velocity, want, std::min(1.0f, 6.0f * dt));
            }
            shot.at = shot.at + shot.velocity * dt;
        }

        accumulator_ += dt;
        while (accumulator_ + 1e-9f >= 0.02f) {
            accumulator_ -= 0.02f;
            contacts();
        }
    }

    double damageDealt() const { return damage_; }

private:
    static constexpr float Lifetime = 2.5f, Speed = 12.0f, EnemyRadius = 0.4f, ShotRadius = 0.3f;
    struct Shot {
        Vector3 at, velocity;
        float life = 0;
        int target = -1;
    };

    void fire(Shot& shot, float a, float b) {
        const float angle = (a - 0.5f) * 1.2f;
        shot.at = {0, 0.5f, 0};
        shot.velocity = Vector3(std::sin(angle), 0, std::cos(angle)) * Speed;
        shot.life = Lifetime;
        shot.target = b < 0.33f && !enemyAt_.empty() ? int(uint32_t(a * 7919.0f) % enemyAt_.size()) : -1;
    }

    void contacts() {
        for (size_t i = 0; i < order_.size(); ++i) order_[i] = uint32_t(i);
        std::sort(order_.begin(), order_.end(), [&](uint32_t x, uint32_t y) { return enemyAt_[x].z < enemyAt_[y].z; });
        depths_.resize(order_.size());
        for (size_t i = 0; i < order_.size(); ++i) depths_[i] = enemyAt_[order_[i]].z;
        found_.clear();
        constexpr float reach = EnemyRadius + ShotRadius;
        for (size_t p = 0; p < shots_.size(); ++p) {
            const Vector3 at = shots_[p].at;
            auto it = std::lower_bound(depths_.begin(), depths_.end(), at.z - reach);
            for (size_t k = size_t(it - depths_.begin()); k < depths_.size() && depths_[k] <= at.z + reach; ++k) {
                const Vector3 d = enemyAt_[order_[k]] - at;
                if (d.sqrMagnitude() <= reach * reach) found_.push_back((uint64_t(p) << 32) | order_[k]);
            }
        }
        std::sort(found_.begin(), found_.end());
        // New contacts hurt; lasting ones only stay.
        size_t old = 0;
        for (uint64_t pair : found_) {
            while (old < contacts_.size() && contacts_[old] < pair) ++old;
            if (old < contacts_.size() && contacts_[old] == pair) continue;
            health_[pair & 0xFFFFFFFFu] -= 10.0f;
            damage_ += 10.0;
        }
        contacts_.swap(found_);
    }

    std::vector<Vector3> enemyAt_;
    std::vector<float> health_;
    std::vector<Shot> shots_;
    std::vector<uint32_t> order_;
    std::vector<float> depths_;
    std::vector<uint64_t> contacts_, found_;
    float accumulator_ = 0;
    double damage_ = 0;
};

std::map<bool, double>& frameAt256() {
    static std::map<bool, double> frames;
    return frames;
}

void BM_CombatFrame(benchmark::State& state) {
    const std::filesystem::path content = TROVEK_CONTENT_DIR;
    const int enemies = static_cast<int>(state.range(0));
    const bool numbers = state.range(1) != 0;
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    engine::World::reset();
    engine::World::current().setWallClock(std::make_unique<engine::ManualWallClock>());
    engine::AssetDatabase::current().loadFolder(content);
    // Volleys sized to the crowd: about four projectiles in flight per enemy.
    [[maybe_unused]] const float lifetime =
        bench_support::heavierVolleys(std::max(1.0f, std::round(80.0f * static_cast<float>(enemies) / 256.0f)), numbers);

    Trovek::FightSettings settings;
    settings.enemyCount = enemies;
    settings.perRow = 16;
    settings.firstRow = 4;
    settings.rowSpacing = 1.0f;
    settings.columnSpacing = 1.1f;
    settings.enemyHealthScale = 1e6;
    settings.heroImmortal = true;
    settings.timeLimit = 1e9f;
    Trovek::FightRun fight(settings);
    // Room for every volley in flight: an emitter's cap would otherwise hold the count down.
    const auto uncap = [] {
        for (engine::ParticleSystem* emitter : engine::World::current().findObjectsOfType<engine::ParticleSystem>(true))
            emitter->main.maxParticles = 1 << 20;
    };
    uncap();
    // At least one projectile lifetime, so the air holds as many as it will (a short warm-up
    // in the checked build, which runs the benchmark once).
#ifdef __SANITIZE_ADDRESS__
    const int warmUp = 20;
#else
    const int warmUp = static_cast<int>(std::ceil(lifetime / settings.delta)) + 30;
#endif
    for (int i = 0; i < warmUp; ++i) {
        fight.step();
        if (i == 0) uncap();
    }

    Floor floor(enemies, std::max(1, fight.projectilesLive()), 7);
    std::vector<double> frameSeconds, floorSeconds, projectiles;
    for (auto _ : state) {
        TIMED_START;
        auto start = std::chrono::steady_clock::now();
        fight.step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        frameSeconds.push_back(seconds);
        projectiles.push_back(fight.projectilesLive());
        start = std::chrono::steady_clock::now();
        floor.frame(settings.delta);
        floorSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        TIMED_STOP;
    }
    benchmark::DoNotOptimize(floor.damageDealt());
    const double frame = median(frameSeconds);
    const double plain = median(floorSeconds);
    const double live = median(projectiles);
    const double alive = enemies;
    state.counters["enemies"] = alive;
    // The battle's list holds at most its capacity; the others fight outside it.
    state.counters["listed"] = fight.enemiesAlive();
    state.counters["projectiles"] = live;
    state.counters["median_frame_us"] = frame * 1e6;
    state.counters["floor_us"] = plain * 1e6;
    state.counters["ratio"] = plain > 0 ? frame / plain : 0.0;
    state.counters["ns_per_enemy"] = alive > 0 ? frame * 1e9 / alive : 0.0;
    state.counters["ns_per_projectile"] = live > 0 ? frame * 1e9 / live : 0.0;
    if (enemies == 256) frameAt256()[numbers] = frame;
    else if (enemies > 256 && frameAt256().count(numbers)) state.counters["growth_vs_256"] = frame / frameAt256()[numbers];
    engine::World::shutdown();
}
BENCHMARK(BM_CombatFrame)
    ->ArgNames({"enemies", "numbers"})
    ->Args({64, 0})
    ->Args({256, 0})
    ->Args({1024, 0})
    ->Args({64, 1})
    ->Args({256, 1})
    ->Args({1024, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
