#include "engine/physics/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <typeinfo>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/Error.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerHandler.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Physics::Physics() {
    for (auto& row : matrix_) row = 0xFFFFFFFFu;
}

void Physics::add(Collider& c) {
    if (c.slot_ >= 0) return;
    c.slot_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    lastCreationRank_.push_back(-1);
    rankStale_ = true;
}

void Physics::remove(Collider& c) {
    const int slot = c.slot_;
    if (slot < 0 || slot >= static_cast<int>(colliders_.size()) || colliders_[static_cast<size_t>(slot)] != &c) return;
    Collider* last = colliders_.back();
    colliders_[static_cast<size_t>(slot)] = last;
    last->slot_ = slot;
    colliders_.pop_back();
    lastCreationRank_[static_cast<size_t>(slot)] = lastCreationRank_.back();
    lastCreationRank_.pop_back();
    c.slot_ = -1;
    rankStale_ = true;
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) throw ArgumentError("layer must be within 0..31");
    Physics& p = instance();
    const uint32_t bitB = 1u << layerB, bitA = 1u << layerA;
    if (ignore) {
        p.matrix_[layerA] &= ~bitB;
        p.matrix_[layerB] &= ~bitA;
    } else {
        p.matrix_[layerA] |= bitB;
        p.matrix_[layerB] |= bitA;
    }
}

bool Physics::getIgnoreLayerCollision(int layerA, int layerB) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) throw ArgumentError("layer must be within 0..31");
    return !instance().collides(layerA, layerB);
}

void Physics::onPhase(FramePhase phase) {
    if (phase == FramePhase::Physics) step();
}

// ---------------------------------------------------------------- contacts

namespace {

// Stable least-significant-digit radix sort on 32-bit keys, taken from the lowest key so that
// only the bits the keys differ in are sorted on: two to four passes for a step's keys, with
// digits as wide as that needs (a few hundred buckets each), so the work stays linear in the
// item count whatever the spread. A pass whose digit is the same for every item is skipped.
// A few dozen items are sorted by insertion instead: the tables' setup would cost more than the
// sort (a chapter's steps have that many). Both are stable, so the order is the same.
template <class T>
void radixSort(std::vector<T>& items, std::vector<T>& scratch) {
    constexpr size_t ByInsertion = 48;
    constexpr int MaxPasses = 4, MaxBits = 11;
    const size_t n = items.size();
    if (n < 2) return;
    if (n <= ByInsertion) {
        for (size_t i = 1; i < n; ++i) {
            const T item = items[i];
            size_t j = i;
            for (; j > 0 && items[j - 1].key > item.key; --j) items[j] = items[j - 1];
            items[j] = item;
        }
        return;
    }
    uint32_t low = items[0].key, high = low;
    for (const T& item : items) {
        low = std::min(low, item.key);
        high = std::max(high, item.key);
    }
    const int bits = std::bit_width(high - low);
    if (bits == 0) return;
    // The fewest passes whose buckets cost less to set up than a pass over the items.
    int passes = (bits + MaxBits - 1) / MaxBits;
    for (int p = passes; p < MaxPasses; ++p) {
        const int width = (bits + p - 1) / p, wider = (bits + p) / (p + 1);
        if ((size_t(1) << width) - (size_t(1) << wider) <= n) break;
        passes = p + 1;
    }
    const int width = (bits + passes - 1) / passes;
    const uint32_t buckets = 1u << width, mask = buckets - 1;
    uint32_t counts[MaxPasses][1u << MaxBits];
    for (int p = 0; p < passes; ++p) std::fill_n(counts[p], buckets, 0u);
    // All the passes' counts in one read of the items, the pass loop unrolled.
    auto count = [&]<int Passes>() {
        for (const T& item : items) {
            const uint32_t k = item.key - low;
            for (int p = 0; p < Passes; ++p) ++counts[p][(k >> (p * width)) & mask];
        }
    };
    switch (passes) {
        case 1: count.template operator()<1>(); break;
        case 2: count.template operator()<2>(); break;
        case 3: count.template operator()<3>(); break;
        default: count.template operator()<4>(); break;
    }
    scratch.resize(n);
    for (int p = 0; p < passes; ++p) {
        uint32_t* c = counts[p];
        const int shift = p * width;
        if (c[((items[0].key - low) >> shift) & mask] == n) continue;
        uint32_t sum = 0;
        for (uint32_t b = 0; b < buckets; ++b) {
            const uint32_t k = c[b];
            c[b] = sum;
            sum += k;
        }
        for (const T& item : items) scratch[c[((item.key - low) >> shift) & mask]++] = item;
        items.swap(scratch);
    }
}

// Unsigned keys in the order of the floats; -0 counts as 0, as the comparison does.
uint32_t orderedBits(float f) {
    const uint32_t u = std::bit_cast<uint32_t>(f + 0.0f);
    return u & 0x80000000u ? ~u : u | 0x80000000u;
}

// A component by axis number (always 0..2 here), without the checked operator's call.
inline float physicsAxis(const Vector3& v, int k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; }

// Up to this many colliders every pair is tested in creation order: found pairs come out in
// their final order, and the sweep's setup (axis, sort, strips, groups) costs more than the
// few hundred box tests it would save.
constexpr size_t PhysicsAllPairsMax = 48;
// Past that, with at most one trigger per this many colliders, each trigger is tested against
// every collider: cheaper than sorting and sweeping them all.
constexpr size_t PhysicsFewTriggersPer = 12;

}  // namespace

Physics::Contact Physics::contactOf(const Proxy& lo, const Proxy& hi) {
    Contact c;
    c.lo = lo.order;
    c.hi = hi.order;
    c.a = Ref<Collider>(lo.collider);
    c.b = Ref<Collider>(hi.collider);
    c.partA = lo.collider->participation_;
    c.partB = hi.collider->participation_;
    return c;
}

void Physics::sortSweep(int axis) {
    // Sorted afresh at every step: keeping the last step's order and mending it by insertion
    // costs a move per crossing, and crossings grow with the square of the crowd.
    // Fed in creation order, so the stable sort leaves ties in that order.
    keys_.resize(byCreation_.size());
    Keyed* key = keys_.data();
    for (uint32_t i : byCreation_) *key++ = {orderedBits(physicsAxis(proxies_[i].min, axis)), i};
    radixSort(keys_, keysScratch_);
}

void Physics::rankByCreation() {
    const size_t n = proxies_.size();
    // The same colliders in the same slots as at the last ranking: it still holds.
    if (!rankStale_ && byCreation_.size() == n) return;
    rankStale_ = false;
    placed_.assign(n, UINT32_MAX);
    freshSlots_.clear();
    for (size_t i = 0; i < n; ++i) {
        const int32_t r = lastCreationRank_[i];
        if (r < 0) {
            freshSlots_.push_back(uint32_t(i));
            continue;
        }
        if (size_t(r) >= placed_.size()) placed_.resize(size_t(r) + 1, UINT32_MAX);
        placed_[size_t(r)] = uint32_t(i);
    }
    byCreation_.clear();
    for (uint32_t i : placed_)
        if (i != UINT32_MAX) byCreation_.push_back(i);
    if (!freshSlots_.empty()) {
        auto earlier = [this](uint32_t x, uint32_t y) { return proxies_[x].order < proxies_[y].order; };
        std::sort(freshSlots_.begin(), freshSlots_.end(), earlier);
        mergedSlots_.resize(n);
        std::merge(byCreation_.begin(), byCreation_.end(), freshSlots_.begin(), freshSlots_.end(), mergedSlots_.begin(), earlier);
        byCreation_.swap(mergedSlots_);
    }
    creationRank_.resize(n);
    for (size_t k = 0; k < n; ++k) {
        creationRank_[byCreation_[k]] = uint32_t(k);
        lastCreationRank_[byCreation_[k]] = int32_t(k);
    }
}

void Physics::allPairs(bool spheres, std::vector<Contact>& out) {
    // Bounds by axis in columns, filled by creation rank, each padded by three so that a block
    // of four read from any rank stays inside (the padding is never a partner). Ranks fit a
    // 64-bit row: at most PhysicsAllPairsMax colliders come here. On the stack, which the frame
    // keeps warm, where scratch kept between steps has gone cold by the next one.
    const size_t n = byCreation_.size();
    const size_t stride = n + 3;
    alignas(16) float bounds[6 * (PhysicsAllPairsMax + 3)];
    uint32_t proxyOf[PhysicsAllPairsMax];
    uint8_t groupOf[PhysicsAllPairsMax];
    float* col[6];
    for (int k = 0; k < 6; ++k) {
        col[k] = bounds + size_t(k) * stride;
        std::fill_n(col[k] + n, 3, 0.0f);
    }
    uint64_t members[64];  // ranks by layer and trigger flag
    uint64_t present = 0;
    for (size_t r = 0; r < n; ++r) {
        const uint32_t i = byCreation_[r];
        const Proxy& p = proxies_[i];
        // One float at a time: a Vector3 copy costs packing and unpacking here. Maximums are
        // kept negated (exactly), so both tests of an axis read the column as the left side.
        col[0][r] = p.min.x;
        col[1][r] = -p.max.x;
        col[2][r] = p.min.y;
        col[3][r] = -p.max.y;
        col[4][r] = p.min.z;
        col[5][r] = -p.max.z;
        const uint32_t g = uint32_t(p.layer & 31) | (p.trigger ? 32u : 0u);
        proxyOf[r] = i;
        groupOf[r] = uint8_t(g);
        if (!(present & (uint64_t(1) << g))) {
            present |= uint64_t(1) << g;
            members[g] = 0;
        }
        members[g] |= uint64_t(1) << r;
    }
    // The ranks each group may pair with: one side a trigger, layers that collide.
    uint64_t partners[64];
    for (uint64_t ga = present; ga; ga &= ga - 1) {
        const uint32_t a = uint32_t(std::countr_zero(ga));
        uint64_t m = 0;
        for (uint64_t gb = present; gb; gb &= gb - 1) {
            const uint32_t b = uint32_t(std::countr_zero(gb));
            if (((a | b) & 32u) && ((matrix_[a & 31u] >> (b & 31u)) & 1u)) m |= members[b];
        }
        partners[a] = m;
    }

    // Each rank's bounds against those of every later rank, four at a time and without a
    // branch on the outcome (touching counts): one row of later ranks per rank, so the pairs
    // come out in creation order of the first then the second collider, as the sweep's sorted
    // pairs do. Bits past the last rank are never partners.
    uint64_t rows[PhysicsAllPairsMax];
    uint64_t pending = 0;  // ranks whose row holds pairs not yet tested
    rows[n - 1] = 0;
    for (size_t a = 0; a + 1 < n; ++a) {
        uint64_t near = 0;
        // Per axis: the later minimum at most this maximum, and minus the later maximum at
        // most minus this minimum.
#if defined(__SSE__)
        const __m128 max0 = _mm_set1_ps(-col[1][a]), negMin0 = _mm_set1_ps(-col[0][a]);
        const __m128 max1 = _mm_set1_ps(-col[3][a]), negMin1 = _mm_set1_ps(-col[2][a]);
        const __m128 max2 = _mm_set1_ps(-col[5][a]), negMin2 = _mm_set1_ps(-col[4][a]);
        for (size_t b = a + 1; b < n; b += 4) {
            __m128 m = _mm_and_ps(_mm_cmple_ps(_mm_loadu_ps(col[0] + b), max0), _mm_cmple_ps(_mm_loadu_ps(col[1] + b), negMin0));
            m = _mm_and_ps(m, _mm_and_ps(_mm_cmple_ps(_mm_loadu_ps(col[2] + b), max1), _mm_cmple_ps(_mm_loadu_ps(col[3] + b), negMin1)));
            m = _mm_and_ps(m, _mm_and_ps(_mm_cmple_ps(_mm_loadu_ps(col[4] + b), max2), _mm_cmple_ps(_mm_loadu_ps(col[5] + b), negMin2)));
            near |= uint64_t(unsigned(_mm_movemask_ps(m))) << b;
        }
#else
        const float max0 = -col[1][a], negMin0 = -col[0][a], max1 = -col[3][a], negMin1 = -col[2][a], max2 = -col[5][a], negMin2 = -col[4][a];
        for (size_t b = a + 1; b < n; ++b)
            near |= uint64_t((col[0][b] <= max0) & (col[1][b] <= negMin0) & (col[2][b] <= max1) & (col[3][b] <= negMin1) &
                             (col[4][b] <= max2) & (col[5][b] <= negMin2))
                    << b;
#endif
        rows[a] = near & partners[groupOf[a]];
        pending |= uint64_t(rows[a] != 0) << a;
    }

    // Shapes other than two spheres are tested in the sweep's order (by minimum on its axis,
    // ties in creation order), as the sweep would test them; two spheres test the same either way.
    int axis = 0;
    if (!spheres) {
        int o1, o2;
        sweepAxes(axis, o1, o2);
    }
    auto keyOf = [&](const Proxy& p) { return orderedBits(physicsAxis(p.min, axis)); };
    // One loop over all the pairs, rows taken in order: its only unpredictable branch is the
    // last exit, where a loop per row would miss at the end of every row.
    while (pending) {
        const size_t a = size_t(std::countr_zero(pending));
        const uint64_t m = rows[a];
        const size_t b = size_t(std::countr_zero(m));
        rows[a] = m & (m - 1);
        pending &= ~(uint64_t(rows[a] == 0) << a);
        const Proxy& p = proxies_[proxyOf[a]];
        const Proxy& q = proxies_[proxyOf[b]];
        if (p.object == q.object) continue;
        bool hit;
        if (p.shape.kind == WorldShape::Kind::Sphere && q.shape.kind == WorldShape::Kind::Sphere) {
            // WorldShape::overlap's test, spelled out.
            const float r = p.shape.radius + q.shape.radius;
            hit = (p.shape.center - q.shape.center).sqrMagnitude() <= r * r;
        } else {
            hit = keyOf(p) <= keyOf(q) ? WorldShape::overlap(p.shape, q.shape) : WorldShape::overlap(q.shape, p.shape);
        }
        if (hit) out.push_back(contactOf(p, q));
    }
}

void Physics::sweepAxes(int& axis, int& o1, int& o2) const {
    double mean[3] = {0, 0, 0}, sq[3] = {0, 0, 0};
    for (const Proxy& p : proxies_)
        for (int k = 0; k < 3; ++k) {
            const double v = 0.5 * (double(physicsAxis(p.min, k)) + double(physicsAxis(p.max, k)));
            mean[k] += v;
            sq[k] += v * v;
        }
    const double n = double(proxies_.size());
    int byVariance[3] = {0, 1, 2};
    double var[3];
    for (int k = 0; k < 3; ++k) var[k] = sq[k] / n - (mean[k] / n) * (mean[k] / n);
    // Stable by insertion (ties keep x, y, z), with no buffer to allocate.
    for (int a = 1; a < 3; ++a)
        for (int b = a; b > 0 && var[byVariance[b]] > var[byVariance[b - 1]]; --b) std::swap(byVariance[b], byVariance[b - 1]);
    axis = byVariance[0];
    o1 = byVariance[1];
    o2 = byVariance[2];
}

void Physics::findPairs(std::vector<Contact>& out) {
    out.clear();
    // Every contact has a trigger on one side: without one there is nothing to look at.
    size_t triggers = 0;
    for (const Collider* c : colliders_) triggers += c->isTrigger;
    if (triggers == 0) return;
    proxies_.resize(colliders_.size());
    bool plain = true;  // finite bounds, min <= max: the sweep alone is trusted with others
    bool spheres = true;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        Proxy& p = proxies_[i];  // filled in place: shapes are large
        const SceneObject& object = c->sceneObject();
        p.collider = c;
        p.order = c->order_;
        p.object = &object;
        p.layer = object.layer();
        p.trigger = c->isTrigger;
        // Most colliders are spheres: only their centre and radius are written (the other
        // fields of a sphere's shape are never read), and their bounds come from the locals.
        Vector3 centre;
        float radius = 0;
        bool sphere;
        if (typeid(*c) == typeid(SphereCollider)) {  // the usual kind, answered in place
            static_cast<const SphereCollider*>(c)->placeSphere(centre, radius);
            sphere = true;
        } else {
            sphere = c->worldSphere(centre, radius);
        }
        if (sphere) {
            p.shape.kind = WorldShape::Kind::Sphere;
            p.shape.center = centre;
            p.shape.radius = radius;
        } else {
            p.shape = c->worldShape();
            centre = p.shape.center;
            radius = p.shape.radius;
        }
        Vector3 lo, hi;
        if (p.shape.kind == WorldShape::Kind::Sphere) {
            // What bounds() gives a sphere, without the call (most colliders are spheres).
            const Vector3 r(radius, radius, radius);
            lo = centre - r;
            hi = centre + r;
        } else {
            const Bounds b = p.shape.bounds();
            lo = b.min();
            hi = b.max();
        }
        p.min = lo;
        p.max = hi;
        // A width that is finite and not negative has finite ends in order; a width that
        // overflows only sends finite bounds to the sweep, which finds the same pairs.
        const Vector3 w = hi - lo;
        constexpr float Most = std::numeric_limits<float>::max();
        plain &= (w.x >= 0.0f) & (w.x <= Most) & (w.y >= 0.0f) & (w.y <= Most) & (w.z >= 0.0f) & (w.z <= Most);
        spheres &= p.shape.kind == WorldShape::Kind::Sphere;
    }
    if (proxies_.size() < 2) return;

    rankByCreation();
    if (proxies_.size() <= PhysicsAllPairsMax && plain) {
        allPairs(spheres, out);
        return;
    }
    if (plain && triggers * PhysicsFewTriggersPer <= proxies_.size()) {
        triggerPairs();
        emitPairs(out);
        return;
    }
    // Sweep along the axis on which the shapes are spread the most, in strips across the
    // next most spread one: a pair is looked at in the strip where its overlap begins.
    int axis, o1, o2;
    sweepAxes(axis, o1, o2);
    const double n = double(proxies_.size());
    sortSweep(axis);
    pairKeys_.clear();
    sweep_.clear();
    float lo1 = physicsAxis(proxies_[0].min, o1), hi1 = physicsAxis(proxies_[0].max, o1);
    double extent = 0.0;
    for (const Keyed& key : keys_) {
        const Proxy& p = proxies_[key.proxy];
        const float min1 = physicsAxis(p.min, o1), max1 = physicsAxis(p.max, o1);
        sweep_.push_back({physicsAxis(p.min, axis), physicsAxis(p.max, axis), min1, max1, physicsAxis(p.min, o2),
                          physicsAxis(p.max, o2), p.order, key.proxy, uint32_t(p.layer & 31), p.trigger});
        lo1 = std::min(lo1, min1);
        hi1 = std::max(hi1, max1);
        extent += double(max1) - double(min1);
    }

    constexpr int MaxStrips = 64;
    const float span = hi1 - lo1;
    const float width = std::max({float(extent / n) * 4.0f, span / float(MaxStrips), 1e-3f});
    const int stripCount = std::clamp(static_cast<int>(span / width) + 1, 1, MaxStrips);
    auto stripOf = [&](float v) { return std::clamp(static_cast<int>((v - lo1) / width), 0, stripCount - 1); };
    if (strips_.size() < size_t(stripCount)) strips_.resize(size_t(stripCount));
    for (int k = 0; k < stripCount; ++k) strips_[size_t(k)].clear();
    for (size_t i = 0; i < sweep_.size(); ++i)
        for (int k = stripOf(sweep_[i].min1), last = stripOf(sweep_[i].max1); k <= last; ++k) strips_[size_t(k)].push_back(uint32_t(i));

    // Within a strip the entries are split by layer and trigger flag, and only groups that can
    // pair are swept (their layers collide and one of them is a trigger; a group against
    // itself only when its layer collides with itself and it is a trigger group), so a crowd on
    // a layer that ignores itself, or of solid colliders, is never paired among its own.
    auto groupOf = [](const SweepEntry& e) { return e.layer | (e.trigger ? 32u : 0u); };
    auto canPair = [this](uint32_t ga, uint32_t gb) {
        return ((ga | gb) & 32u) != 0 && (matrix_[ga & 31u] & (1u << (gb & 31u))) != 0;
    };
    for (int k = 0; k < stripCount; ++k) {
        const std::vector<uint32_t>& strip = strips_[size_t(k)];
        uint64_t present = 0;
        for (uint32_t e : strip) {
            const uint32_t g = groupOf(sweep_[e]);
            if (!(present & (uint64_t(1) << g))) {
                present |= uint64_t(1) << g;
                byGroup_[g].clear();
            }
            byGroup_[g].push_back(e);
        }
        auto consider = [&](const SweepEntry& si, const SweepEntry& sj) {
            // One combined test keeps the loop free of hard-to-predict branches.
            const bool candidate = (sj.min1 <= si.max1) & (sj.max1 >= si.min1) & (sj.min2 <= si.max2) & (sj.max2 >= si.min2);
            if (!candidate || stripOf(std::max(si.min1, sj.min1)) != k) return;
            const Proxy& p = proxies_[si.proxy];
            const Proxy& q = proxies_[sj.proxy];
            if (p.object == q.object) return;
            if (!WorldShape::overlap(p.shape, q.shape)) return;
            const uint64_t rp = creationRank_[si.proxy], rq = creationRank_[sj.proxy];
            pairKeys_.push_back(rp < rq ? rp << 32 | rq : rq << 32 | rp);
        };
        for (uint64_t rest = present; rest; rest &= rest - 1) {
            const uint32_t ga = uint32_t(std::countr_zero(rest));
            const std::vector<uint32_t>& x = byGroup_[ga];
            if (canPair(ga, ga)) {
                for (size_t a = 0; a < x.size(); ++a) {
                    const SweepEntry& si = sweep_[x[a]];
                    for (size_t b = a + 1; b < x.size(); ++b) {
                        const SweepEntry& sj = sweep_[x[b]];
                        if (sj.min > si.max) break;
                        consider(si, sj);
                    }
                }
            }
            // Every later group it can pair with: both lists are in sweep order, so each entry
            // scans the other list from where the other side has got to.
            for (uint64_t others = rest & (rest - 1); others; others &= others - 1) {
                const uint32_t gb = uint32_t(std::countr_zero(others));
                if (!canPair(ga, gb)) continue;
                const std::vector<uint32_t>& y = byGroup_[gb];
                size_t i = 0, j = 0;
                while (i < x.size() && j < y.size()) {
                    if (x[i] < y[j]) {
                        const SweepEntry& si = sweep_[x[i++]];
                        for (size_t b = j; b < y.size() && sweep_[y[b]].min <= si.max; ++b) consider(si, sweep_[y[b]]);
                    } else {
                        const SweepEntry& sj = sweep_[y[j++]];
                        for (size_t a = i; a < x.size() && sweep_[x[a]].min <= sj.max; ++a) consider(sj, sweep_[x[a]]);
                    }
                }
            }
        }
    }
    emitPairs(out);
}

void Physics::triggerPairs() {
    // Each trigger against every collider, with the sweep's bounds test (touching counts) and
    // its order of the two shapes; a pair of triggers is taken from the earlier made one.
    pairKeys_.clear();
    const size_t n = proxies_.size();
    int axis = -1;
    for (size_t t = 0; t < n; ++t) {
        const Proxy& p = proxies_[t];
        if (!p.trigger) continue;
        const uint32_t partners = matrix_[p.layer & 31];
        const uint64_t rp = creationRank_[t];
        for (size_t k = 0; k < n; ++k) {
            const Proxy& q = proxies_[k];
            const uint64_t rq = creationRank_[k];
            if (k == t || (q.trigger && rq < rp) || !((partners >> (q.layer & 31)) & 1u)) continue;
            if (!((q.min.x <= p.max.x) & (q.max.x >= p.min.x) & (q.min.y <= p.max.y) & (q.max.y >= p.min.y) &
                  (q.min.z <= p.max.z) & (q.max.z >= p.min.z)))
                continue;
            if (p.object == q.object) continue;
            bool hit;
            if (p.shape.kind == WorldShape::Kind::Sphere && q.shape.kind == WorldShape::Kind::Sphere) {
                hit = WorldShape::overlap(p.shape, q.shape);  // the same either way round
            } else {
                if (axis < 0) {
                    int o1, o2;
                    sweepAxes(axis, o1, o2);
                }
                const uint64_t kp = uint64_t(orderedBits(physicsAxis(p.min, axis))) << 32 | rp;
                const uint64_t kq = uint64_t(orderedBits(physicsAxis(q.min, axis))) << 32 | rq;
                hit = kp < kq ? WorldShape::overlap(p.shape, q.shape) : WorldShape::overlap(q.shape, p.shape);
            }
            if (hit) pairKeys_.push_back(rp < rq ? rp << 32 | rq : rq << 32 | rp);
        }
    }
}

void Physics::emitPairs(std::vector<Contact>& out) {
    if (proxies_.size() <= 0x10000u) {
        // Both ranks fit in one 32-bit key, packed as tight as the count allows: fewer bits
        // to sort on.
        const int shift = std::max(1, int(std::bit_width(proxies_.size() - 1)));
        const uint32_t low = (1u << shift) - 1;
        pairsPacked_.resize(pairKeys_.size());
        Keyed* packed = pairsPacked_.data();
        for (uint64_t key : pairKeys_) *packed++ = {uint32_t((key >> 32) << shift | (key & low)), 0};
        radixSort(pairsPacked_, pairsScratch_);
        for (size_t k = 0; k < pairKeys_.size(); ++k)
            pairKeys_[k] = uint64_t(pairsPacked_[k].key >> shift) << 32 | (pairsPacked_[k].key & low);
    } else {
        std::sort(pairKeys_.begin(), pairKeys_.end());
    }
    out.reserve(pairKeys_.size());
    for (uint64_t key : pairKeys_) {
        const Proxy& lo = proxies_[byCreation_[key >> 32]];
        const Proxy& hi = proxies_[byCreation_[key & 0xFFFFFFFFu]];
        out.push_back(contactOf(lo, hi));
    }
}

// Inline in step, with tell: the checks for a stay nobody wants then cost no call. Both sides
// are looked up once; only a call made to the first side can change what the second finds.
__attribute__((always_inline)) inline void Physics::deliver(Kind kind, const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    if (e.toA && tell(kind, *a, *b, e.a, e.b)) {
        ++deliveryMark_;
        a = e.a.get();
        b = e.b.get();
        if (!a || !b) return;
    }
    if (e.toB && tell(kind, *b, *a, e.b, e.a)) ++deliveryMark_;
}

// Inline in tell: it runs for every side of every contact event.
__attribute__((always_inline)) inline const std::vector<std::pair<Ref<Component>, TriggerHandler*>>& Physics::handlersOf(
    Collider& c) {
    // The renewal apart: the common call only checks the stamp.
    auto renew = [](Collider& x, const SceneObject& o) __attribute__((noinline)) {
        x.handlers_.clear();
        for (TriggerHandler* h : o.getComponents<TriggerHandler>())
            if (auto* y = dynamic_cast<Component*>(h)) x.handlers_.emplace_back(Ref<Component>(y), h);
    };
    const SceneObject& o = c.sceneObject();
    if (c.handlersSeen_.changed(o)) renew(c, o);
    return c.handlers_;
}

__attribute__((always_inline)) inline bool Physics::tell(Kind kind, Collider& receiver, Collider& other, const Ref<Collider>& self, const Ref<Collider>& far) {
    // A receiver that declined a stay since the last call made declines again: nothing has run
    // that could change its handlers or their answers.
    const size_t slot = size_t(receiver.slot_);  // -1 (not taking part) is out of range
    const bool marked = kind == Kind::Stay && slot < declined_.size();
    if (marked && declined_[slot] == deliveryMark_) return false;
    // By index: the list is only renewed by the next tell, never during this one.
    const auto& handlers = handlersOf(receiver);
    if (handlers.empty()) {  // many colliders listen to nothing: no calls to make
        if (marked) declined_[slot] = deliveryMark_;
        return false;
    }
    if (kind == Kind::Stay) {
        // Most receivers ignore stays: when none would act, the calls are left out. Nothing
        // runs before the first call, so each would still answer the same then.
        bool wanted = false;
        for (const auto& [component, h] : handlers)
            if (component.get() && h->wantsStays()) {
                wanted = true;
                break;
            }
        if (!wanted) {
            if (marked) declined_[slot] = deliveryMark_;
            return false;
        }
    }
    // The calls apart, so a receiver that listens to nothing costs only the check above. Both
    // sides were found present just before the first call; after a call they are looked at again.
    auto call = [](Kind k, const std::vector<std::pair<Ref<Component>, TriggerHandler*>>& list, Collider* me, Collider* them,
                   const Ref<Collider>& to, const Ref<Collider>& from) __attribute__((noinline)) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) {
                me = to.get();
                them = from.get();
            }
            TriggerHandler* h = list[i].second;
            Component* c = list[i].first.get();
            if (!c || !me || !them || !me->takesPart() || !c->isActiveAndEnabled()) continue;
            if (k == Kind::Stay && !h->wantsStays()) continue;
            switch (k) {
                case Kind::Enter: World::current().guarded("onTriggerEnter", [&] { h->onTriggerEnter(*them); }); break;
                case Kind::Stay: World::current().guarded("onTriggerStay", [&] { h->onTriggerStay(*them); }); break;
                case Kind::Exit: World::current().guarded("onTriggerExit", [&] { h->onTriggerExit(*them); }); break;
            }
        }
    };
    call(kind, handlers, &receiver, &other, self, far);
    return true;
}

void Physics::step() {
    findPairs(found_);

    // A side still there for the old contact: alive, taking part, and not re-registered since.
    auto stayed = [](const Ref<Collider>& r, uint32_t part) {
        Collider* c = r.get();
        return c && c->takesPart() && c->participation_ == part;
    };

    // Exits, then enters, then stays, each group in pair order.
    for (auto& group : events_) group.clear();
    auto add = [this](Kind kind, Event e) { events_[static_cast<int>(kind)].push_back(std::move(e)); };
    auto ended = [&](const Contact& o) {
        add(Kind::Exit, {o.a, o.b, stayed(o.a, o.partA), stayed(o.b, o.partB)});
    };
    const size_t olds = contacts_.size(), news = found_.size();
    size_t i = 0, j = 0;
    while (i < olds && j < news) {
        const Contact& o = contacts_[i];
        const Contact& f = found_[j];
        if (o.lo == f.lo && o.hi == f.hi) {
            if (o.partA == f.partA && o.partB == f.partB) {
                add(Kind::Stay, {f.a, f.b});
            } else {
                // One side left and came back within the step: the old contact ends first.
                ended(o);
                add(Kind::Enter, {f.a, f.b});
            }
            ++i;
            ++j;
        } else if (o < f) {
            // A destroyed collider leaves nothing to name as the other side: no exit at all.
            if (o.a && o.b) ended(o);
            ++i;
        } else {
            add(Kind::Enter, {f.a, f.b});
            ++j;
        }
    }
    for (; i < olds; ++i)
        if (contacts_[i].a && contacts_[i].b) ended(contacts_[i]);
    for (; j < news; ++j) add(Kind::Enter, {found_[j].a, found_[j].b});
    contacts_.swap(found_);

    // Delivery may add or remove colliders and step again; it works on its own copy.
    std::vector<Event> groups[3];
    for (int k = 0; k < 3; ++k) groups[k].swap(events_[k]);
    // Code ran since any earlier delivery: no receiver's refusal holds any more.
    ++deliveryMark_;
    if (declined_.size() < colliders_.size()) declined_.resize(colliders_.size(), 0);
    // Exits and enters are few: their copy of the delivery stays out of the step's own code,
    // which keeps only the stays' copy, with the kind known.
    auto deliverFew = [this](Kind kind, const std::vector<Event>& group) __attribute__((noinline)) {
        for (const Event& e : group) deliver(kind, e);
    };
    if (!groups[int(Kind::Exit)].empty()) deliverFew(Kind::Exit, groups[int(Kind::Exit)]);
    if (!groups[int(Kind::Enter)].empty()) deliverFew(Kind::Enter, groups[int(Kind::Enter)]);
    for (const Event& e : groups[int(Kind::Stay)]) deliver(Kind::Stay, e);
    for (int k = 0; k < 3; ++k)
        if (events_[k].empty()) {  // keep the capacity
            groups[k].clear();
            events_[k].swap(groups[k]);
        }
}

// ---------------------------------------------------------------- queries

namespace {

bool wanted(const Collider& c, uint32_t mask, TriggerQuery triggers) {
    if (triggers == TriggerQuery::Ignore && c.isTrigger) return false;
    return Layers::contains(mask, c.sceneObject().layer());
}

}  // namespace

std::vector<Collider*> Physics::overlapSphere(const Vector3& centre, float radius, uint32_t layerMask, TriggerQuery triggers) {
    std::vector<Collider*> out;
    if (radius < 0.0f) return out;
    const WorldShape probe = WorldShape::sphere(centre, radius);
    const Bounds pb = probe.bounds();
    for (Collider* c : instance().colliders_) {
        if (!wanted(*c, layerMask, triggers)) continue;
        const WorldShape s = c->worldShape();
        if (!s.bounds().intersects(pb) || !WorldShape::overlap(s, probe)) continue;
        out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
    return out;
}

std::vector<RaycastHit> Physics::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, TriggerQuery triggers) {
    std::vector<RaycastHit> out;
    const Vector3 d = direction.normalized();
    if (d == Vector3::zero() || maxDistance < 0.0f) return out;
    for (Collider* c : instance().colliders_) {
        if (!wanted(*c, layerMask, triggers)) continue;
        RaycastHit h;
        if (!c->worldShape().raycast(origin, d, maxDistance, h.distance, h.normal)) continue;
        h.collider = c;
        h.point = origin + d * h.distance;
        out.push_back(h);
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->order_ < b.collider->order_;
    });
    return out;
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      TriggerQuery triggers) {
    auto all = raycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (all.empty()) return false;
    hit = all.front();
    return true;
}

}  // namespace engine
