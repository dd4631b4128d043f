#pragma once
// Weighted entries and the weighted pick.
//
// The pick (RandomWithWeight): the total of the weights is summed in single precision in
// list order, a shuffled copy of the list is walked adding each weight to a running sum, and
// the first entry whose sum exceeds a draw r in [0, total] wins. Weights of 0 or less (and
// weights that are not finite) count as 0: such an entry is never picked and changes nobody
// else's chance. When the walk ends without a winner (the draw hit the total exactly, or the
// two sums differ in their last bit), the last entry of the walk with a positive weight
// wins, so the pick is absent only when no weight is positive (or the list is empty).
// Draws, in order: the shuffle's (one whole-number draw per entry after the first), then r.

#include <cmath>
#include <memory>
#include <type_traits>
#include <vector>

#include "data/DataLog.h"
#include "engine/core/Random.h"
#include "engine/data/Fields.h"
#include "framework/ArrayExtension.h"

class ItemExtractConfig;

struct RandomWeightConfig {
    int weight = 1;

    static void describe(engine::FieldList<RandomWeightConfig>& f) { f.field("weight", &RandomWeightConfig::weight); }
};

template <class T>
struct RandomConfig : RandomWeightConfig {
    T value{};

    static void describe(engine::FieldList<RandomConfig>& f) {
        f.template base<RandomWeightConfig>();
        f.field("value", &RandomConfig::value);
    }
};

struct IntRandomConfig : RandomConfig<int> {};

namespace RPG::Script::Inventory {

class RPGUltis {
public:
    // The picked entry of a list of weighted records; null when none can be picked.
    template <class T>
        requires std::is_base_of_v<RandomWeightConfig, T>
    static const T* RandomWithWeight(const std::vector<T>& list) {
        std::vector<const T*> entries;
        entries.reserve(list.size());
        for (const T& e : list) entries.push_back(&e);
        return pick(std::move(entries), [](const T* e) { return static_cast<float>(e->weight); });
    }

    // The picked rule of a package's rules (their float weights); null when none can be picked.
    static ItemExtractConfig* RandomWithWeight(const std::vector<ItemExtractConfig*>& list);

private:
    template <class P, class Weight>
    static P pick(std::vector<P> entries, Weight weightOf) {
        const auto counted = [&](const P& e) {
            const float w = e ? weightOf(e) : 0.0f;
            if (w < 0) DataLog::warnOnce("A weighted entry has the negative weight " + std::to_string(w) + "; it counts as 0");
            return std::isfinite(w) && w > 0 ? w : 0.0f;
        };
        float total = 0;
        for (const P& e : entries) total += counted(e);
        ArrayExtension::Shuffle(entries);
        const float r = engine::Random::range(0.0f, total);
        float sum = 0;
        P lastPositive{};
        for (const P& e : entries) {
            const float w = counted(e);
            if (w <= 0) continue;
            sum += w;
            if (sum > r) return e;
            lastPositive = e;
        }
        return lastPositive;
    }
};

}  // namespace RPG::Script::Inventory
