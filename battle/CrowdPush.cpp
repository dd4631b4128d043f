#include "battle/CrowdPush.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Trovek {

namespace {

using engine::Vector3;

// Beyond this the tolerance of the anchors is no longer far below their margin; such a crowd
// takes every pair.
constexpr float MaxCoordinate = 10000.0f;
// How much farther than their reach two anchors may be and still count as near: a slot is
// anchored again once it strays half this from its anchor. Wider keeps anchors for longer
// in a walking crowd; narrower looks at fewer pairs in a packed one.
constexpr float Margin = 0.2f;

struct CrowdPass {
    const Agent* agents;
    Vector3* at;
    const bool* present;
    int n;
    float dt;

    // One visit of the nested loops.
    template <class Moved>
    void visit(int i, int j, Moved&& moved) const {
        const Agent& a = agents[i];
        const Agent& b = agents[j];
        const Vector3 pi = at[i];
        const Vector3 pj = at[j];
        const float reach = a.radius + b.radius;
        const Vector3 apart = pi - pj;
        const float square = apart.sqrMagnitude();
        // Clearly apart by the squares: the root and its rounding are not needed.
        if (reach > 1e-15f && square > reach * reach * 1.0001f) return;
        // The distance's own root, of the same square.
        if (std::sqrt(square) >= reach) return;
        const Vector3 away = crowd::DirectionOrZero(crowd::Ground(apart)) * dt;
        if (b.speed > 0) {
            at[i] = pi + away;
            moved(i);
        }
        at[j] = at[j] - away;
        moved(j);
    }

    void allPairs() const {
        for (int i = 0; i < n; ++i)
            if (present[i])
                for (int j = 0; j < n; ++j)
                    if (j != i && present[j]) visit(i, j, [](int) {});
    }
};

bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

}  // namespace

void PushApart(const Agent* agents, Vector3* at, const bool* present, int n, float dt) {
    CrowdPush once;
    once.push(agents, at, present, n, dt);
}

int CrowdPush::cellX(float v) const { return static_cast<int>(std::floor(v * inverseCell_)); }

namespace {
// A cell's hash, x * Along + z * Across: a step to the next cell adds one of them.
constexpr uint32_t Along = 0x9E3779B1u;
constexpr uint32_t Across = 0x85EBCA77u;
constexpr int BucketShift = 22;
}  // namespace

int CrowdPush::bucketOf(int cx, int cz) const {
    const uint32_t h = static_cast<uint32_t>(cx) * Along + static_cast<uint32_t>(cz) * Across;
    return static_cast<int>(h >> BucketShift);
}

void CrowdPush::unanchor(int s) {
    const auto i = static_cast<size_t>(s);
    const uint64_t bit = uint64_t{1} << (s & 63);
    for (size_t w = 0; w < Words; ++w)
        for (uint64_t m = near_[i][w]; m != 0; m &= m - 1) {
            const auto k = w * 64 + static_cast<size_t>(std::countr_zero(m));
            near_[k][i >> 6] &= ~bit;
        }
    near_[i] = Marks{};
    if (prev_[i] >= 0)
        next_[static_cast<size_t>(prev_[i])] = next_[i];
    else
        head_[static_cast<size_t>(bucket_[i])] = next_[i];
    if (next_[i] >= 0) prev_[static_cast<size_t>(next_[i])] = prev_[i];
    anchored_[i] = false;
}

bool CrowdPush::anchor(int s, const Vector3& p, float radius) {
    if (std::abs(p.x) > extent_ || std::abs(p.y) > extent_ || std::abs(p.z) > extent_) return false;
    const auto i = static_cast<size_t>(s);
    if (anchored_[i]) unanchor(s);
    anchor_[i] = p;
    radius_[i] = radius;
    const int cx = cellX(p.x);
    const int cz = cellX(p.z);
    const uint64_t bit = uint64_t{1} << (s & 63);
    const float extra = radius + Margin + tolerance_;
    // A bucket two neighbouring cells share is walked twice: marking is the same again.
    uint32_t row = static_cast<uint32_t>(cx - 1) * Along + static_cast<uint32_t>(cz - 1) * Across;
    for (int z = 0; z < 3; ++z, row += Across)
        for (uint32_t h = row, x = 0; x < 3; ++x, h += Along)
            for (int k = head_[h >> BucketShift]; k >= 0; k = next_[static_cast<size_t>(k)]) {
                const auto o = static_cast<size_t>(k);
                const float within = extra + radius_[o];
                if ((anchor_[o] - p).sqrMagnitude() > within * within) continue;
                near_[i][o >> 6] |= uint64_t{1} << (k & 63);
                near_[o][i >> 6] |= bit;
            }
    const int b = bucketOf(cx, cz);
    bucket_[i] = static_cast<int16_t>(b);
    prev_[i] = -1;
    next_[i] = head_[static_cast<size_t>(b)];
    if (next_[i] >= 0) prev_[static_cast<size_t>(next_[i])] = static_cast<int16_t>(s);
    head_[static_cast<size_t>(b)] = static_cast<int16_t>(s);
    anchored_[i] = true;
    return true;
}

bool CrowdPush::build(const Agent* agents, const Vector3* at, const bool* present, int n, float largest) {
    built_ = false;
    // Room to walk and be pushed before the anchors' tolerance has to be made again.
    extent_ = std::min(std::max(64.0f, 4.0f * largest), 2.0f * MaxCoordinate);
    // Covers the rounding of positions and distances this far out.
    tolerance_ = extent_ * 1e-6f + 1e-5f;
    widest_ = 0;
    for (int s = 0; s < n; ++s)
        if (present[s]) widest_ = std::max(widest_, agents[s].radius);
    // Anchors within reach plus the margin are at most a cell apart along either axis.
    inverseCell_ = 1.0f / (2.0f * widest_ + Margin + 4.0f * tolerance_);
    const float limit = Margin / 2 - tolerance_;
    strayLimit_ = limit * limit;
    anchored_.fill(false);
    near_.fill(Marks{});
    head_.fill(-1);
    for (int s = 0; s < n; ++s)
        if (present[s] && !anchor(s, at[s], agents[s].radius)) return false;
    count_ = n;
    built_ = true;
    return true;
}

// CrowdPass::visit over the rows, with the same float operations on the same values: the
// visiting slot's place stays in registers, a reach known ahead is not added up per pair, and
// a ground pair (no height apart) takes the distance's root as its direction's length. The
// square is taken of the difference the other way round: negating is exact, so its square
// has the same bits and the visiting place need not be copied for each pair.
template <bool Uniform, bool Level>
bool CrowdPush::passRows(const Agent* agents, Vector3* at, const bool* present, int n, float dt) {
    // A unit direction's zero height (0 / length) or no direction at all, times dt.
    const float levelAway = 0.0f * dt;
    float sharedReach = 0;
    float sharedCut = std::numeric_limits<float>::infinity();
    if (Uniform)
        for (int s = 0; s < n; ++s)
            if (present[s]) {
                sharedReach = agents[s].radius + agents[s].radius;
                if (sharedReach > 1e-15f) sharedCut = sharedReach * sharedReach * 1.0001f;
                break;
            }
    int anchored = 0;
    // False when s had to be anchored again and could not be; (x, y, z) is where s now is,
    // by value so that it stays in registers.
    const auto track = [&](int s, float x, [[maybe_unused]] float y, float z) {
        const auto k = static_cast<size_t>(s);
        const float ox = x - anchor_[k].x, oz = z - anchor_[k].z;
        // At height zero, where pushes keep a level crowd, the height's square is +0.
        float stray;
        if constexpr (Level) {
            stray = ox * ox + oz * oz;
        } else {
            const float oy = y - anchor_[k].y;
            stray = ox * ox + oy * oy + oz * oz;
        }
        if (stray <= strayLimit_) [[likely]]
            return true;
        ++anchored;
        return anchor(s, at[s], agents[s].radius);
    };
    for (int i = 0; i < n; ++i) {
        if (!present[i]) continue;
        const Marks& row = near_[static_cast<size_t>(i)];
        static_assert(Words == 4);
        if ((row[0] | row[1] | row[2] | row[3]) == 0) continue;
        [[maybe_unused]] const float ri = agents[i].radius;
        float xi = at[i].x, yi = at[i].y, zi = at[i].z;
        for (size_t w = 0; w < Words; ++w) {
            const Vector3* const base = at + w * 64;
            for (uint64_t m = row[w]; m != 0;) {
                const auto bit = static_cast<size_t>(static_cast<unsigned>(std::countr_zero(m)));
                m &= m - 1;
                // The difference the other way round dies with its square.
                float bx = base[bit].x - xi, bz = base[bit].z - zi;
                bx *= bx;
                bz *= bz;
                const float xx = bx, zz = bz;
                // At height zero the height's square is +0, and xx + 0 is xx.
                [[maybe_unused]] float yy = 0;
                float square;
                if constexpr (Level) {
                    square = xx + zz;
                } else {
                    const float by = base[bit].y - yi;
                    yy = by * by;
                    square = xx + yy + zz;
                }
                float reach;
                if constexpr (Uniform) {
                    reach = sharedReach;
                    if (square > sharedCut) [[likely]]
                        continue;
                } else {
                    reach = ri + agents[w * 64 + bit].radius;
                    if (reach > 1e-15f && square > reach * reach * 1.0001f) continue;
                }
                const float root = std::sqrt(square);
                if (root >= reach) continue;
                const int j = static_cast<int>(w * 64 + bit);
                const Vector3 pj = at[j];
                const float ax = xi - pj.x, az = zi - pj.z;
                // The ground vector's square is xx + 0 + zz, which is the square itself when
                // the height's square is zero.
                const float length = Level || yy == 0.0f ? root : std::sqrt(xx + zz);
                Vector3 away(levelAway, levelAway, levelAway);
                if (length > crowd::Epsilon) away = Vector3(ax / length * dt, levelAway, az / length * dt);
                const int before = anchored;
                if (agents[j].speed > 0) {
                    xi = xi + away.x;
                    yi = yi + away.y;
                    zi = zi + away.z;
                    at[i] = Vector3(xi, yi, zi);
                    if (!track(i, xi, yi, zi)) return false;
                }
                const float xj = pj.x - away.x, yj = pj.y - away.y, zj = pj.z - away.z;
                at[j] = Vector3(xj, yj, zj);
                if (!track(j, xj, yj, zj)) return false;
                // A slot anchored again may have given i near slots after this one.
                if (anchored != before) m = bit == 63 ? 0 : row[w] & (~uint64_t{0} << (bit + 1));
            }
        }
    }
    return true;
}

void CrowdPush::push(const Agent* agents, Vector3* at, const bool* present, int n, float dt) {
    reused_ = false;
    if (n < 2) return;
    const CrowdPass pass{agents, at, present, n, dt};
    const auto everyPair = [&] {
        forget();
        pass.allPairs();
    };
    // A NaN anywhere makes comparisons pass that anchors would rule out: those take every pair.
    if (n > MaxSlots || !std::isfinite(dt)) return everyPair();
    // On the bits: a finite float's magnitude orders as its bits do, and anything at or past
    // infinity's (NaN too) is not finite.
    const auto magnitude = [](float v) { return std::bit_cast<uint32_t>(v) & 0x7fffffffu; };
    constexpr uint32_t infinite = 0x7f800000u;
    int firstPresent = 0;
    while (firstPresent < n && !present[firstPresent]) ++firstPresent;
    const uint32_t firstRadius = firstPresent < n ? std::bit_cast<uint32_t>(agents[firstPresent].radius) : 0;
    uint32_t top = 0;
    float widest = 0;
    // Any bit of a radius other than the first one's, any height bit but the sign.
    uint32_t otherRadius = 0;
    uint32_t heights = 0;
    for (int s = firstPresent; s < n; ++s) {
        if (!present[s]) continue;
        const Vector3& p = at[s];
        const float radius = agents[s].radius;
        const uint32_t most = std::max({magnitude(p.x), magnitude(p.y), magnitude(p.z)});
        if (std::max(most, magnitude(radius)) >= infinite) return everyPair();
        top = std::max(top, most);
        widest = std::max(widest, radius);
        otherRadius |= std::bit_cast<uint32_t>(radius) ^ firstRadius;
        heights |= std::bit_cast<uint32_t>(p.y) << 1;
    }
    const float largest = std::bit_cast<float>(top);
    // Whether every present slot has the first one's radius, and all are at height zero.
    const bool uniform = otherRadius == 0;
    const bool level = heights == 0;
    if (largest > MaxCoordinate) return everyPair();

    // The strays are measured on the ground only while the anchors are level too: one kept
    // from a frame above the ground is farther from its slot than its ground distance.
    bool flat = level;
    if (!built_ || largest > extent_ / 2 || widest > widest_) {
        if (!build(agents, at, present, n, largest)) return everyPair();
    } else {
        reused_ = true;
        for (int s = n; s < count_; ++s)
            if (anchored_[static_cast<size_t>(s)]) unanchor(s);
        count_ = n;
        // Any height bit of a present slot's anchor but the sign.
        uint32_t raised = 0;
        for (int s = 0; s < n; ++s) {
            const auto i = static_cast<size_t>(s);
            if (!present[s]) {
                if (anchored_[i]) unanchor(s);
                continue;
            }
            if (!anchored_[i] || !sameBits(agents[s].radius, radius_[i]) || (at[s] - anchor_[i]).sqrMagnitude() > strayLimit_)
                anchor(s, at[s], agents[s].radius);
            raised |= std::bit_cast<uint32_t>(anchor_[i].y) << 1;
        }
        flat = flat && raised == 0;
    }

    std::copy(at, at + n, before_.begin());
    bool lost;
    if (uniform) lost = !(flat ? passRows<true, true>(agents, at, present, n, dt) : passRows<true, false>(agents, at, present, n, dt));
    else lost = !(flat ? passRows<false, true>(agents, at, present, n, dt) : passRows<false, false>(agents, at, present, n, dt));
    if (!lost) return;
    // Pushed out of the anchors' reach within the pass: made again from the start.
    std::copy(before_.begin(), before_.begin() + n, at);
    reused_ = false;
    everyPair();
}

}  // namespace Trovek
