#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/physics/Collider.h"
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
}

void Physics::remove(Collider& c) {
    const int slot = c.slot_;
    if (slot < 0 || slot >= static_cast<int>(colliders_.size()) || colliders_[static_cast<size_t>(slot)] != &c) return;
    Collider* last = colliders_.back();
    colliders_[static_cast<size_t>(slot)] = last;
    last->slot_ = slot;
    colliders_.pop_back();
    c.slot_ = -1;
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

void Physics::findPairs(std::vector<Contact>& out) {
    out.clear();
    proxies_.clear();
    for (Collider* c : colliders_) {
        Proxy p;
        p.collider = c;
        p.order = c->order_;
        p.shape = c->worldShape();
        const Bounds b = p.shape.bounds();
        p.min = b.min();
        p.max = b.max();
        p.object = &c->sceneObject();
        p.layer = p.object->layer();
        p.trigger = c->isTrigger;
        proxies_.push_back(p);
    }
    if (proxies_.size() < 2) return;

    // Sweep along the axis on which the shapes are spread the most.
    double mean[3] = {0, 0, 0}, sq[3] = {0, 0, 0};
    for (const Proxy& p : proxies_)
        for (int k = 0; k < 3; ++k) {
            const double v = 0.5 * (double(p.min[k]) + double(p.max[k]));
            mean[k] += v;
            sq[k] += v * v;
        }
    const double n = double(proxies_.size());
    int axis = 0;
    double best = -1.0;
    for (int k = 0; k < 3; ++k) {
        const double var = sq[k] / n - (mean[k] / n) * (mean[k] / n);
        if (var > best) {
            best = var;
            axis = k;
        }
    }
    const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
    std::sort(proxies_.begin(), proxies_.end(), [axis](const Proxy& x, const Proxy& y) {
        const float a = x.min[axis], b = y.min[axis];
        return a != b ? a < b : x.order < y.order;
    });

    for (size_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        for (size_t j = i + 1; j < proxies_.size(); ++j) {
            const Proxy& q = proxies_[j];
            if (q.min[axis] > p.max[axis]) break;
            if (!p.trigger && !q.trigger) continue;
            if (q.min[o1] > p.max[o1] || q.max[o1] < p.min[o1] || q.min[o2] > p.max[o2] || q.max[o2] < p.min[o2]) continue;
            if (p.object == q.object || !collides(p.layer, q.layer)) continue;
            if (!WorldShape::overlap(p.shape, q.shape)) continue;
            const bool pFirst = p.order < q.order;
            const Proxy& lo = pFirst ? p : q;
            const Proxy& hi = pFirst ? q : p;
            Contact c;
            c.lo = lo.order;
            c.hi = hi.order;
            c.a = Ref<Collider>(lo.collider);
            c.b = Ref<Collider>(hi.collider);
            c.partA = lo.collider->participation_;
            c.partB = hi.collider->participation_;
            out.push_back(std::move(c));
        }
    }
    std::sort(out.begin(), out.end());
}

void Physics::step() {
    findPairs(found_);

    // A side still there for the old contact: alive, taking part, and not re-registered since.
    auto stayed = [](const Ref<Collider>& r, uint32_t part) {
        Collider* c = r.get();
        return c && c->takesPart() && c->participation_ == part;
    };

    events_.clear();
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        const bool haveOld = i < contacts_.size(), haveNew = j < found_.size();
        if (haveOld && haveNew && !(contacts_[i] < found_[j]) && !(found_[j] < contacts_[i])) {
            const Contact& o = contacts_[i];
            const Contact& f = found_[j];
            if (o.partA == f.partA && o.partB == f.partB) {
                events_.push_back({Kind::Stay, f.a, f.b});
            } else {
                // One side left and came back within the step: the old contact ends first.
                events_.push_back({Kind::Exit, o.a, o.b, stayed(o.a, o.partA), stayed(o.b, o.partB)});
                events_.push_back({Kind::Enter, f.a, f.b});
            }
            ++i;
            ++j;
        } else if (haveOld && (!haveNew || contacts_[i] < found_[j])) {
            const Contact& o = contacts_[i];
            // A destroyed collider leaves nothing to name as the other side: no exit at all.
            if (o.a && o.b) events_.push_back({Kind::Exit, o.a, o.b, stayed(o.a, o.partA), stayed(o.b, o.partB)});
            ++i;
        } else {
            events_.push_back({Kind::Enter, found_[j].a, found_[j].b});
            ++j;
        }
    }
    contacts_.swap(found_);

    std::stable_sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        auto rank = [](Kind k) { return k == Kind::Exit ? 0 : (k == Kind::Enter ? 1 : 2); };
        return rank(x.kind) < rank(y.kind);
    });
    // Delivery may add or remove colliders; it works on its own copy of the events.
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) deliver(e);
    events.clear();
    if (events_.empty()) events_.swap(events);  // keep the capacity
}

void Physics::deliver(const Event& e) {
    if (e.toA)
        if (Collider* a = e.a.get(); a && e.b) tell(e.kind, *a, *e.b.get());
    if (e.toB)
        if (Collider* b = e.b.get(); b && e.a) tell(e.kind, *b, *e.a.get());
}

void Physics::tell(Kind kind, Collider& receiver, Collider& other) {
    Ref<Collider> self(&receiver), far(&other);
    std::vector<Ref<Component>> handlers;
    for (TriggerHandler* h : receiver.sceneObject().getComponents<TriggerHandler>())
        if (auto* c = dynamic_cast<Component*>(h)) handlers.emplace_back(c);
    for (const Ref<Component>& r : handlers) {
        Component* c = r.get();
        Collider* me = self.get();
        Collider* them = far.get();
        if (!c || !me || !them || !me->takesPart() || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<TriggerHandler*>(c);
        switch (kind) {
            case Kind::Enter: World::current().guarded("onTriggerEnter", [&] { h->onTriggerEnter(*them); }); break;
            case Kind::Stay: World::current().guarded("onTriggerStay", [&] { h->onTriggerStay(*them); }); break;
            case Kind::Exit: World::current().guarded("onTriggerExit", [&] { h->onTriggerExit(*them); }); break;
        }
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
