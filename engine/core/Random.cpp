#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>

namespace engine {
namespace {

struct State {
    std::mt19937 engine{5489u};
    std::deque<float> units;
    std::deque<int> ints;
};

State& state() {
    static State* s = new State;
    return *s;
}

float drawUnit() {
    State& s = state();
    if (!s.units.empty()) {
        float u = std::clamp(s.units.front(), 0.0f, 1.0f);
        s.units.pop_front();
        return u;
    }
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out exactly.
    return static_cast<float>(s.engine() >> 8) * (1.0f / 16777215.0f);
}

}  // namespace

void Random::seed(uint32_t value) { state().engine.seed(value); }

float Random::value() { return drawUnit(); }

float Random::range(float a, float b) {
    const float u = drawUnit();
    if (u >= 1.0f) return b;
    return a + u * (b - a);
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    State& s = state();
    if (!s.ints.empty()) {
        int v = std::clamp(s.ints.front(), a, b - 1);
        s.ints.pop_front();
        return v;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do {
        r = s.engine();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

Vector2 Random::insideUnitCircle() {
    for (int i = 0; i < 64; ++i) {
        Vector2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
    return Vector2::zero();
}

Vector3 Random::insideUnitSphere() {
    for (int i = 0; i < 64; ++i) {
        Vector3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
    return Vector3::zero();
}

Vector3 Random::onUnitSphere() {
    for (int i = 0; i < 64; ++i) {
        Vector3 p = insideUnitSphere();
        if (p.sqrMagnitude() > 1e-6f) return p.normalized();
    }
    return Vector3::up();
}

void Random::scriptUnits(std::vector<float> units) {
    for (float u : units) state().units.push_back(u);
}

void Random::scriptInts(std::vector<int> ints) {
    for (int v : ints) state().ints.push_back(v);
}

void Random::clearScript() {
    state().units.clear();
    state().ints.clear();
}

size_t Random::scriptedLeft() { return state().units.size() + state().ints.size(); }

}  // namespace engine
