/*
 * Produces random numbers from one process-wide generator, unless scripted values are waiting to
 * be handed out first. Float draws go through drawUnit and use up scripted units; integer ranges
 * use up scripted ints. The circle and sphere functions build on the float range, so one call may
 * consume several units. No lock guards this state, so callers must not draw from several threads
 * at once.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>

namespace engine {
namespace {

// The 32-bit Mersenne twister, word for word the sequence of std::mt19937 (a seed gives the
// same draws), on 32-bit words: the library's keeps 64-bit ones, twice the memory swept.
// Seeded at compile time so a draw needs no first-use check.
class RandomTwister {
public:
    constexpr explicit RandomTwister(uint32_t value) { seed(value); }

    constexpr void seed(uint32_t value) {
        words_[0] = value;
        for (uint32_t i = 1; i < kWords; ++i) words_[i] = 1812433253u * (words_[i - 1] ^ (words_[i - 1] >> 30)) + i;
        // Marks the words as used up, so the next draw twists before reading one.
        next_ = kWords;
    }

    uint32_t operator()() {
        if (next_ >= kWords) twist();
        uint32_t z = words_[next_++];
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        z ^= z >> 18;
        return z;
    }

private:
    static constexpr uint32_t kWords = 624;
    static constexpr uint32_t kShift = 397;
    // Joins the top bit of one word to the low 31 bits of the next, then folds the result into a
    // word further along.
    static uint32_t mix(uint32_t upper, uint32_t lower, uint32_t far) {
        const uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
        return far ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
    }
    // Renews the words in place; splitting the loop avoids a modulo. From k = 227 on, the far word
    // wraps to index 0 and up, which this pass has already renewed, so the order matters.
    void twist() {
        uint32_t k = 0;
        for (; k < kWords - kShift; ++k) words_[k] = mix(words_[k], words_[k + 1], words_[k + kShift]);
        for (; k < kWords - 1; ++k) words_[k] = mix(words_[k], words_[k + 1], words_[k + kShift - kWords]);
        words_[kWords - 1] = mix(words_[kWords - 1], words_[0], words_[kShift - 1]);
        next_ = 0;
    }
    uint32_t words_[kWords] = {};
    uint32_t next_ = kWords;
};

// A program that never seeds gets the same draws on every run.
constinit RandomTwister randomTwister{5489u};
// Scripted draws waiting, kept beside the generator so a plain draw reads no queue.
constinit size_t randomScripted = 0;

// randomScripted must equal the combined size of both queues, so every push and pop adjusts it
// too.
struct State {
    std::deque<float> units;
    std::deque<int> ints;
};

State& state() {
    // Left allocated on purpose, so draws made during static destruction still find it.
    static State* s = new State;
    return *s;
}

float drawUnit() {
    if (randomScripted != 0) {
        State& s = state();
        // The counter may be nonzero because of waiting ints alone.
        if (!s.units.empty()) {
            float u = std::clamp(s.units.front(), 0.0f, 1.0f);
            s.units.pop_front();
            --randomScripted;
            return u;
        }
    }
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out exactly.
    return static_cast<float>(randomTwister() >> 8) * (1.0f / 16777215.0f);
}

}  // namespace

void Random::seed(uint32_t value) { randomTwister.seed(value); }

float Random::value() { return drawUnit(); }

float Random::range(float a, float b) {
    const float u = drawUnit();
    // Returns b itself, since a + (b - a) can round to a neighbouring value.
    if (u >= 1.0f) return b;
    return a + u * (b - a);
}

int Random::range(int a, int b) {
    // An empty or reversed range uses up neither a draw nor a scripted int.
    if (b <= a) return a;
    if (randomScripted != 0) {
        State& s = state();
        if (!s.ints.empty()) {
            // b is exclusive: a scripted 9 for range(0, 6) comes out as 5.
            int v = std::clamp(s.ints.front(), a, b - 1);
            s.ints.pop_front();
            --randomScripted;
            return v;
        }
    }
    // Widened first because b - a can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    // With a span of 6, 2^32 leaves remainder 4, so limit is 4294967292 and the top four values
    // are redrawn.
    do {
        r = randomTwister();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

Vector2 Random::insideUnitCircle() {
    // Points come from the enclosing square and those outside the circle are redrawn; the cap ends
    // the loop even if scripted units keep missing.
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
        // Points within about 0.001 of the centre are skipped, as their direction is poorly
        // defined and zero has none.
        if (p.sqrMagnitude() > 1e-6f) return p.normalized();
    }
    return Vector3::up();
}

void Random::scriptUnits(std::vector<float> units) {
    for (float u : units) state().units.push_back(u);
    randomScripted += units.size();
}

void Random::scriptInts(std::vector<int> ints) {
    for (int v : ints) state().ints.push_back(v);
    randomScripted += ints.size();
}

void Random::clearScript() {
    state().units.clear();
    state().ints.clear();
    // Must be reset together with the queues; the generator's position is untouched.
    randomScripted = 0;
}

size_t Random::scriptedLeft() { return state().units.size() + state().ints.size(); }

}  // namespace engine
