#pragma once
// The world's physics: the registry of colliders that take part, contact tracking at the
// fixed step, and the queries (sphere overlap, ray cast). No dynamics: transforms are moved
// by game code and read afresh at every step and query.
//
// Contacts, once per fixed step (FramePhase::Physics, after the onFixedStep hooks):
//   - A pair of colliders is in contact while their shapes overlap (touching counts), at
//     least one is a trigger, both take part, they sit on different objects and their
//     layers collide (see ignoreLayerCollision). Bodies are not needed.
//   - Enter is delivered in the step the contact begins, stay in every later step while it
//     lasts, exit in the first step the pair is apart or no longer qualifies (trigger flag
//     cleared, layers changed).
//   - A side that stops taking part (collider disabled, object deactivated or destroyed)
//     drops its contacts silently: that side hears nothing; the other side, when it still
//     takes part, hears an exit at the next step.
//   - Receivers are the TriggerHandler components of each collider's own object that are
//     active and enabled at the moment of the call. For a pair, the side created first is
//     told first, then the other side. A step delivers its exits, then its enters, then its
//     stays, each group in pair order (creation order of the first, then of the second
//     collider). Each callback runs to its end before the next; work done in a callback
//     (moving, disabling, destroying) is seen by the next step, except that a receiver that
//     stopped being active, or whose collider stopped taking part, is no longer called.
//   - wantsStays is asked before a stay call would be made; a receiver whose handlers all
//     declined is not asked again within the step until some call has been made (nothing
//     else runs that could change the answer).
//
// Queries see every collider that takes part, triggers included unless asked otherwise, and
// answer in creation order (ray casts: nearest first, ties in creation order).

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Layers.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

class Collider;
class Component;
class SceneObject;
class TriggerHandler;

enum class TriggerQuery { Include, Ignore };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

class Physics final : public WorldSystem {
public:
    static Physics& instance() { return World::current().system<Physics>(); }

    // ---- Queries ----
    // Colliders whose shape overlaps the sphere, on layers in the mask, in creation order.
    // A collider counts once; an object with two colliders is listed twice.
    static std::vector<Collider*> overlapSphere(const Vector3& centre, float radius, uint32_t layerMask = Layers::Everything,
                                                TriggerQuery triggers = TriggerQuery::Include);
    // Nearest collider along the ray (direction need not be unit) within maxDistance. A ray
    // starting inside a collider does not hit that collider.
    static bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = 1e30f,
                        uint32_t layerMask = Layers::Everything, TriggerQuery triggers = TriggerQuery::Include);
    // Every hit, nearest first.
    static std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = 1e30f,
                                              uint32_t layerMask = Layers::Everything,
                                              TriggerQuery triggers = TriggerQuery::Include);

    // ---- Layer collision table of this world (every pair collides at first) ----
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);

    // ---- The step ----
    void onPhase(FramePhase phase) override;
    uint32_t framePhases() const override { return phaseBit(FramePhase::Physics); }
    // Contact tracking once; the frame loop calls it at every fixed step.
    void step();

    size_t colliderCount() const { return colliders_.size(); }
    size_t contactCount() const { return contacts_.size(); }

    // Registry (colliders call these from their enable and disable hooks).
    void add(Collider& c);
    void remove(Collider& c);

private:
    struct Contact {
        uint64_t lo = 0, hi = 0;  // creation orders, lo < hi
        Ref<Collider> a, b;       // a has order lo
        uint32_t partA = 0, partB = 0;
        bool operator<(const Contact& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };
    enum class Kind { Exit, Enter, Stay };  // the order of delivery
    struct Event {  // its kind is the group it is kept in
        Ref<Collider> a, b;
        bool toA = true, toB = true;
    };

    bool collides(int layerA, int layerB) const { return (matrix_[layerA & 31] >> (layerB & 31) & 1u) != 0; }
    void findPairs(std::vector<Contact>& out);
    // findPairs for a few colliders with finite bounds, after rankByCreation; `spheres` when
    // every shape is a sphere (no pair then needs the sweep axis).
    void allPairs(bool spheres, std::vector<Contact>& out);
    // findPairs' pairs for a few triggers among many colliders, into pairKeys_.
    void triggerPairs();
    // pairKeys_ sorted, as contacts.
    void emitPairs(std::vector<Contact>& out);
    // The axes by spread of the shapes' centres, most spread first.
    void sweepAxes(int& axis, int& o1, int& o2) const;
    void deliver(Kind kind, const Event& e);
    // `self` and `far` name `receiver` and `other`, both present at the call. True when it made
    // calls (which may have changed anything); false when it only looked.
    bool tell(Kind kind, Collider& receiver, Collider& other, const Ref<Collider>& self, const Ref<Collider>& far);
    static const std::vector<std::pair<Ref<Component>, TriggerHandler*>>& handlersOf(Collider& c);

    // What a sphere's proxy is given comes first (the shape's own kind, centre and radius
    // lead it): a step writes and reads fewer lines of it.
    struct Proxy {
        Collider* collider;
        uint64_t order;
        const SceneObject* object;
        Vector3 min, max;
        int layer;
        bool trigger;
        WorldShape shape;
    };
    // The contact of two proxies, `lo` the earlier made.
    static Contact contactOf(const Proxy& lo, const Proxy& hi);

    std::vector<Collider*> colliders_;
    std::vector<Contact> contacts_;  // sorted
    uint32_t matrix_[32];

    // What the sweep reads, packed: the bounds on the sweep axis first, then the others.
    struct SweepEntry {
        float min, max;
        float min1, max1, min2, max2;
        uint64_t order;
        uint32_t proxy;
        uint32_t layer;
        bool trigger;
    };

    // Creation order never changes: the last step's order, with newcomers merged in, is kept
    // by registry slot (moved with it on removal; -1 for colliders new since then).
    std::vector<int32_t> lastCreationRank_;
    bool rankStale_ = true;  // a collider joined or left since the last ranking
    void rankByCreation();
    // By minimum on the axis then creation order, into keys_.
    void sortSweep(int axis);
    struct Keyed {
        uint32_t key;
        uint32_t proxy;
    };

    // Scratch reused between steps.
    std::vector<Proxy> proxies_;
    std::vector<Keyed> keys_, keysScratch_;
    std::vector<uint32_t> placed_;
    std::vector<uint32_t> byCreation_, freshSlots_, mergedSlots_;  // proxies in creation order
    std::vector<uint32_t> creationRank_;                            // by proxy
    std::vector<uint64_t> pairKeys_;                                // low rank << 32 | high rank
    std::vector<Keyed> pairsPacked_, pairsScratch_;
    std::vector<SweepEntry> sweep_;
    std::vector<std::vector<uint32_t>> strips_;
    std::vector<uint32_t> byGroup_[64];  // one strip's entries by layer and trigger flag
    std::vector<Contact> found_;
    std::vector<Event> events_[3];  // by kind
    // By registry slot, the mark at which the collider last declined a stay; the mark moves on
    // at every delivery and after every call made (which may change anything, slots too).
    std::vector<uint64_t> declined_;
    uint64_t deliveryMark_ = 1;

public:
    Physics();
};

}  // namespace engine
