#include "battle/CrowdPush.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace Trovek {

namespace {

using engine::Vector3;

constexpr int MaxSlots = 256;
constexpr int MaxCells = 32;
// Beyond this the grid's rounding is no longer far below its slack; such a crowd takes
// every pair.
constexpr float MaxCoordinate = 10000.0f;

struct Pass {
    const Agent* agents;
    Vector3* at;
    const bool* present;
    int n;
    float dt;

    // One visit of the nested loops; true when it moved i.
    template <class Moved>
    bool visit(int i, int j, Moved&& moved) const {
        const Agent& a = agents[i];
        const Agent& b = agents[j];
        const Vector3 pi = at[i];
        const Vector3 pj = at[j];
        const float reach = a.radius + b.radius;
        // Clearly apart by the squares: the root and its rounding are not needed.
        if (reach > 1e-15f && (pi - pj).sqrMagnitude() > reach * reach * 1.0001f) return false;
        if (Vector3::distance(pi, pj) >= reach) return false;
        const Vector3 away = crowd::DirectionOrZero(crowd::Ground(pi - pj)) * dt;
        const bool movesI = b.speed > 0;
        if (movesI) {
            at[i] = pi + away;
            moved(i);
        }
        at[j] = at[j] - away;
        moved(j);
        return movesI;
    }

    void allPairs() const {
        for (int i = 0; i < n; ++i)
            if (present[i])
                for (int j = 0; j < n; ++j)
                    if (j != i && present[j]) visit(i, j, [](int) {});
    }
};

// One bit per slot.
using Marks = std::array<uint64_t, MaxSlots / 64>;

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Bounds {
    float radius = 0;
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

// The widest radius and the ground's extent over the present slots. Checked, none when a slot
// is not finite or lies too far out for a grid.
template <bool Checked>
std::optional<Bounds> boundsOf(const Agent* agents, const Vector3* at, const bool* present, int n) {
    Bounds b;
    bool first = true;
    for (int i = 0; i < n; ++i) {
        if (!present[i]) continue;
        const Vector3& p = at[i];
        if (Checked && (!finite(p) || !std::isfinite(agents[i].radius) || std::abs(p.x) > MaxCoordinate ||
                        std::abs(p.y) > MaxCoordinate || std::abs(p.z) > MaxCoordinate))
            return std::nullopt;
        b.radius = std::max(b.radius, agents[i].radius);
        b.minX = first ? p.x : std::min(b.minX, p.x);
        b.maxX = first ? p.x : std::max(b.maxX, p.x);
        b.minZ = first ? p.z : std::min(b.minZ, p.z);
        b.maxZ = first ? p.z : std::max(b.maxZ, p.z);
        first = false;
    }
    return b;
}

// Present slots linked per cell of a square grid over the ground, kept current as they move.
// A cell is at least the widest pair's reach plus twice the slack, so a slot outside the 3x3
// cells around i is farther than the reach even after i has moved by the slack.
class Grid {
public:
    Grid(float minX, float minZ, float maxX, float maxZ, float cell) : minX_(minX), minZ_(minZ) {
        cell = std::max({cell, (maxX - minX) / (MaxCells - 1), (maxZ - minZ) / (MaxCells - 1)});
        inverse_ = 1.0f / cell;
        width_ = std::clamp(static_cast<int>((maxX - minX) * inverse_) + 1, 1, MaxCells);
        height_ = std::clamp(static_cast<int>((maxZ - minZ) * inverse_) + 1, 1, MaxCells);
        head_.fill(-1);
    }

    void insert(int i, const Vector3& p) {
        const int c = cellOf(p);
        cell_[static_cast<size_t>(i)] = static_cast<int16_t>(c);
        link(i, c);
    }

    void update(int i, const Vector3& p) {
        const int c = cellOf(p);
        if (c == cell_[static_cast<size_t>(i)]) return;
        unlink(i);
        cell_[static_cast<size_t>(i)] = static_cast<int16_t>(c);
        link(i, c);
    }

    // Marks the slots in the 3x3 cells around i's.
    void near(int i, Marks& out) const {
        const int cx = cell_[static_cast<size_t>(i)] % width_;
        const int cz = cell_[static_cast<size_t>(i)] / width_;
        for (int z = std::max(cz - 1, 0); z <= std::min(cz + 1, height_ - 1); ++z)
            for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, width_ - 1); ++x)
                for (int j = head_[static_cast<size_t>(z * width_ + x)]; j >= 0; j = next_[static_cast<size_t>(j)])
                    out[static_cast<size_t>(j) >> 6] |= uint64_t{1} << (j & 63);
    }

private:
    int axis(float v, float from, int cells) const {
        const float f = std::floor((v - from) * inverse_);
        return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(cells - 1)));
    }
    int cellOf(const Vector3& p) const { return axis(p.z, minZ_, height_) * width_ + axis(p.x, minX_, width_); }

    void link(int i, int c) {
        const auto s = static_cast<size_t>(i);
        prev_[s] = -1;
        next_[s] = head_[static_cast<size_t>(c)];
        if (next_[s] >= 0) prev_[static_cast<size_t>(next_[s])] = static_cast<int16_t>(i);
        head_[static_cast<size_t>(c)] = static_cast<int16_t>(i);
    }
    void unlink(int i) {
        const auto s = static_cast<size_t>(i);
        if (prev_[s] >= 0)
            next_[static_cast<size_t>(prev_[s])] = next_[s];
        else
            head_[static_cast<size_t>(cell_[s])] = next_[s];
        if (next_[s] >= 0) prev_[static_cast<size_t>(next_[s])] = prev_[s];
    }

    float minX_;
    float minZ_;
    float inverse_ = 1.0f;
    int width_ = 1;
    int height_ = 1;
    std::array<int16_t, MaxCells * MaxCells> head_;
    std::array<int16_t, MaxSlots> next_{};
    std::array<int16_t, MaxSlots> prev_{};
    std::array<int16_t, MaxSlots> cell_{};
};

}  // namespace

void PushApart(const Agent* agents, Vector3* at, const bool* present, int n, float dt) {
    const Pass pass{agents, at, present, n, dt};
    if (n < 2) return;

    // A NaN anywhere makes comparisons pass that a grid would rule out: those take every pair.
    std::optional<Bounds> bounds;
    if (n <= MaxSlots && std::isfinite(dt)) bounds = boundsOf<true>(agents, at, present, n);
    if (!bounds) {
        pass.allPairs();
        return;
    }

    // How far i may be pushed in its own visits before its near slots are looked up again.
    const float step = std::abs(dt) * 1.001f;
    const float slack = std::max(0.05f, 4.0f * step);
    Grid grid(bounds->minX, bounds->minZ, bounds->maxX, bounds->maxZ, 2.0f * bounds->radius + 2.0f * slack);
    for (int i = 0; i < n; ++i)
        if (present[i]) grid.insert(i, at[i]);
    const auto track = [&](int i) { grid.update(i, at[i]); };

    // The slots after `after` near i (a slot not yet visited by i has not moved since).
    Marks marks{};
    const auto gather = [&](int i, int after) {
        marks.fill(0);
        grid.near(i, marks);
        marks[static_cast<size_t>(i) >> 6] &= ~(uint64_t{1} << (i & 63));
        for (int w = 0; w < static_cast<int>(marks.size()); ++w) {
            const int low = after + 1 - w * 64;
            if (low >= 64) marks[static_cast<size_t>(w)] = 0;
            else if (low > 0) marks[static_cast<size_t>(w)] &= ~uint64_t{0} << low;
        }
    };
    for (int i = 0; i < n; ++i) {
        if (!present[i]) continue;
        gather(i, -1);
        float pushed = 0;
        for (size_t w = 0; w < marks.size();) {
            if (marks[w] == 0) {
                ++w;
                continue;
            }
            const int j = static_cast<int>(w * 64) + std::countr_zero(marks[w]);
            marks[w] &= marks[w] - 1;
            if (!pass.visit(i, j, track)) continue;
            pushed += step;
            if (pushed > slack) {
                // Moved too far for the slots marked: mark again around where i is now.
                gather(i, j);
                pushed = 0;
                w = 0;
            }
        }
    }
}

}  // namespace Trovek

namespace Trovek {

namespace {
// Extra reach of the kept pairs: a walking crowd keeps them for several frames.
constexpr float Skin = 0.4f;
// Kept pairs beyond this are a pile, for which PushApart's own search is as good.
constexpr size_t MaxKept = 8192;
// The longest run of frames that skip the kept pairs after they were outrun.
constexpr int MaxExactFrames = 16;

bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
}  // namespace

bool CrowdPush::build(const Agent* agents, const Vector3* at, const bool* present, int n, float tolerance) {
    kept_ = false;
    // push has refused what a checked search would.
    const Bounds bounds = *boundsOf<false>(agents, at, present, n);
    Grid grid(bounds.minX, bounds.minZ, bounds.maxX, bounds.maxZ, 2.0f * bounds.radius + Skin + 4.0f * tolerance + 0.01f);
    for (int i = 0; i < n; ++i)
        if (present[i]) grid.insert(i, at[i]);
    near_.clear();
    Marks marks{};
    first_[0] = 0;
    for (int i = 0; i < n; ++i) {
        const auto s = static_cast<size_t>(i);
        origin_[s] = at[i];
        radius_[s] = agents[i].radius;
        had_[s] = present[i];
        if (present[i]) {
            marks.fill(0);
            grid.near(i, marks);
            marks[s >> 6] &= ~(uint64_t{1} << (i & 63));
            for (size_t w = 0; w < marks.size(); ++w)
                for (uint64_t m = marks[w]; m != 0; m &= m - 1) {
                    const int j = static_cast<int>(w * 64) + std::countr_zero(m);
                    const float within = agents[i].radius + agents[j].radius + Skin + tolerance;
                    if ((at[i] - at[j]).sqrMagnitude() <= within * within) near_.push_back(static_cast<int16_t>(j));
                }
            if (near_.size() > MaxKept) return false;
        }
        first_[s + 1] = static_cast<int32_t>(near_.size());
    }
    count_ = n;
    kept_ = true;
    return true;
}

void CrowdPush::push(const Agent* agents, Vector3* at, const bool* present, int n, float dt) {
    reused_ = false;
    if (n < 2) return;
    const auto exact = [&] {
        kept_ = false;
        PushApart(agents, at, present, n, dt);
    };
    if (n > MaxSlots || !std::isfinite(dt)) return exact();
    if (exactFrames_ > 0) {
        --exactFrames_;
        return exact();
    }

    float largest = 0;
    for (int i = 0; i < n; ++i) {
        if (!present[i]) continue;
        const Vector3& p = at[i];
        if (!finite(p) || !std::isfinite(agents[i].radius)) return exact();
        largest = std::max({largest, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
    }
    if (largest > MaxCoordinate) return exact();
    // Covers the rounding of positions and distances this far out.
    const float tolerance = largest * 1e-6f + 1e-5f;
    const float limit = Skin / 2 - 2.0f * tolerance;
    const float step = std::abs(dt) * 1.001f + tolerance;

    bool fits = kept_ && n <= count_;
    for (int i = 0; fits && i < n; ++i) {
        const auto s = static_cast<size_t>(i);
        if (!present[i]) continue;
        moved_[s] = (at[i] - origin_[s]).magnitude() + tolerance;
        fits = had_[s] && sameBits(agents[i].radius, radius_[s]) && moved_[s] <= limit;
    }
    if (!fits) {
        if (!build(agents, at, present, n, tolerance)) return exact();
        for (int i = 0; i < n; ++i) moved_[static_cast<size_t>(i)] = tolerance;
    } else {
        reused_ = true;
    }

    std::copy(at, at + n, before_.begin());
    bool over = false;
    const auto track = [&](int s) {
        float& m = moved_[static_cast<size_t>(s)];
        m += step;
        if (m > limit) over = true;
    };
    const Pass pass{agents, at, present, n, dt};
    for (int i = 0; i < n && !over; ++i) {
        if (!present[i]) continue;
        for (int32_t k = first_[static_cast<size_t>(i)]; k < first_[static_cast<size_t>(i) + 1] && !over; ++k) {
            const int j = near_[static_cast<size_t>(k)];
            if (j < n && present[j]) pass.visit(i, j, track);
        }
    }
    if (!over) {
        backoff_ = 0;
        return;
    }
    // A slot went too far for the kept pairs: the pass is made again from the start.
    std::copy(before_.begin(), before_.begin() + n, at);
    reused_ = false;
    backoff_ = std::min(backoff_ == 0 ? 1 : 2 * backoff_, MaxExactFrames);
    exactFrames_ = backoff_;
    exact();
}

}  // namespace Trovek
