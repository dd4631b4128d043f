#pragma once
// Integer-weighted random tables configured in data: one entry per possible value, each
// with a whole-number weight. A pick draws r in [0, total) and walks the entries in their
// configured order, returning the first whose running sum exceeds r, so the order decides
// which value a draw lands on. Weight 0 takes an entry out of the roll; when every weight
// is 0 the last entry is returned.

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

template <class T>
struct ProbabilityElement {
    T value{};
    std::int32_t weight = 1;

    ProbabilityElement() = default;
    ProbabilityElement(T value_, std::int32_t weight_) : value(std::move(value_)), weight(weight_) {}
};

// TElement is a ProbabilityElement of TValue (or derives from one).
template <class TElement, class TValue>
class Probability {
public:
    std::vector<TElement> elements;

    // A table without entries throws IndexOutOfRange. Weights are summed in 64 bits; a
    // negative weight counts as 0 (and is logged once per table).
    TValue PickValue() const {
        if (elements.empty()) throw engine::IndexOutOfRange("Probability.PickValue: the table has no entries");
        std::int64_t total = 0;
        for (const TElement& e : elements) total += weightOf(e);
        const std::int64_t r = total > 0 ? draw(total) : 0;
        std::int64_t running = 0;
        for (const TElement& e : elements) {
            running += weightOf(e);
            if (running > r) return e.value;
        }
        return elements.back().value;
    }

private:
    std::int64_t weightOf(const TElement& e) const {
        if (e.weight >= 0) return e.weight;
        if (!negativeReported_) {
            negativeReported_ = true;
            engine::Log::warning("Probability: negative weight " + std::to_string(e.weight) + " counts as 0");
        }
        return 0;
    }

    // Uniform in [0, total); totals beyond the generator's int range take two draws.
    static std::int64_t draw(std::int64_t total) {
        constexpr std::int64_t IntMax = std::numeric_limits<int>::max();
        if (total <= IntMax) return engine::Random::range(0, static_cast<int>(total));
        const std::int64_t high = engine::Random::range(0, std::numeric_limits<int>::max());
        const std::int64_t low = engine::Random::range(0, std::numeric_limits<int>::max());
        return (high * IntMax + low) % total;
    }

    mutable bool negativeReported_ = false;
};
