#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <unordered_map>

#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/HierarchyEdits.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/SaveStore.h"
#include "engine/time/Clock.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Routine.h"

namespace engine {
namespace {

uint64_t worldSystemsEpochs = 0;
uint64_t nextSystemsEpoch() { return ++worldSystemsEpochs; }

struct PostedQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
};

PostedQueue& posted() {
    static PostedQueue* q = new PostedQueue;  // outlives every world and static teardown
    return *q;
}

constexpr int UpdateList = 0, LateList = 1, FixedList = 2;
constexpr uint32_t ListBits[3] = {hooks::Update, hooks::LateUpdate, hooks::FixedStep};

// The lists refreshActive walks through, kept between calls so a switch allocates nothing
// once they have grown (one world runs at a time). Never freed: a switch may come from a
// static's teardown.
struct SwitchScratch {
    std::vector<SceneObject*> changed;
    std::vector<Ref<Component>> comps;
};

SwitchScratch& switchScratch() {
    static SwitchScratch* s = new SwitchScratch;
    return *s;
}

// A component that leaves a list is parked in its slot (its call cleared, the entry kept), so
// one switched back on takes its slot again in place: pooled texts and effects come and go at
// every hit without a rebuild of the list. A parked slot is written -4 - index.
constexpr int ParkedBase = -4;
int parkedSlot(int index) { return ParkedBase - index; }
int parkedIndex(int slot) { return ParkedBase - slot; }

// Moves on whenever a list may have moved or one joined a running pass ahead of where it is,
// so a pass can walk its list by pointer in between (one world runs at a time).
uint64_t listEdits = 0;

const char* hookName(int l) { return l == UpdateList ? "onUpdate" : l == LateList ? "onLateUpdate" : "onFixedStep"; }

// The call a list makes for a component: its type's direct call, else the virtual hook.
void (*hookCall(const Component& c, int list))(Component&) {
    if (const HookCalls* calls = c.hookCalls()) {
        auto direct = list == UpdateList ? calls->update : list == LateList ? calls->lateUpdate : calls->fixedStep;
        if (direct) return direct;
    }
    if (list == UpdateList) return [](Component& x) { x.onUpdate(); };
    if (list == LateList) return [](Component& x) { x.onLateUpdate(); };
    return [](Component& x) { x.onFixedStep(); };
}

}  // namespace

// ---------------------------------------------------------------- main-thread queue

void MainThreadQueue::post(std::function<void()> work) {
    auto& q = posted();
    std::lock_guard lock(q.mutex);
    q.work.push_back(std::move(work));
}

void MainThreadQueue::drain() {
    auto& q = posted();
    // Most frames find nothing posted: a fresh queue to swap in would cost an allocation.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        if (q.work.empty()) return;
        batch.assign(std::make_move_iterator(q.work.begin()), std::make_move_iterator(q.work.end()));
        q.work.clear();
    }
    // Work posted while draining waits for the next frame.
    for (auto& w : batch) {
        try {
            w();
        } catch (const std::exception& e) {
            Log::error(std::string("exception in main-thread work: ") + e.what());
        }
    }
}

size_t MainThreadQueue::pending() {
    auto& q = posted();
    std::lock_guard lock(q.mutex);
    return q.work.size();
}

void MainThreadQueue::clear() {
    auto& q = posted();
    std::lock_guard lock(q.mutex);
    q.work.clear();
}

// ---------------------------------------------------------------- world lifetime

World::World()
    : deviceClock_(std::make_unique<SystemDeviceClock>()),
      wallClock_(std::make_unique<SteadyWallClock>()),
      routines_(std::make_unique<RoutineScheduler>()),
      delayed_(std::make_unique<DelayedCalls>()) {
    persistent_ = std::make_unique<Scene>("Persistent", true);
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    active_ = scenes_.back().get();
    systemsEpoch_ = nextSystemsEpoch();
}

World::~World() {
    if (!tearingDown_) teardown();
}

// Apart, so the inline call stays a load and a test.
__attribute__((noinline)) World& World::makeCurrent() {
    current_ = new World();
    return *current_;
}

namespace {
std::vector<std::function<void()>>& registeredResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void World::onReset(std::function<void()> clear) {
    if (clear) registeredResets().push_back(std::move(clear));
}

void World::reset() {
    shutdown();
    current_ = new World();
    for (const auto& clear : registeredResets()) current_->guarded("reset", clear);
}

void World::shutdown() {
    if (!current_) return;
    World* w = current_;
    w->teardown();  // game code may still ask for the current world while this runs
    delete w;
    current_ = nullptr;
    MainThreadQueue::clear();
}

void World::teardown() {
    tearingDown_ = true;
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<Ref<SceneObject>> roots;
        for (auto& s : scenes_)
            for (auto& r : s->roots_) roots.emplace_back(r.get());
        for (auto& r : persistent_->roots_) roots.emplace_back(r.get());
        if (roots.empty()) break;
        for (auto& r : roots)
            if (SceneObject* o = r.get()) destroyNow(*o);
    }
    routines_.reset();
    delayed_.reset();
    wallWork_.clear();
    pendingStarts_.clear();
    scenes_.clear();
    persistent_.reset();
    active_ = nullptr;
    systemsEpoch_ = nextSystemsEpoch();
    for (auto& heard : phased_) heard.clear();
    systems_.clear();
    systemsEpoch_ = nextSystemsEpoch();
}

void World::setDeviceClock(std::unique_ptr<DeviceClock> clock) { deviceClock_ = std::move(clock); }
void World::setWallClock(std::unique_ptr<WallClock> clock) { wallClock_ = std::move(clock); }

// ---------------------------------------------------------------- scenes

Scene& World::createScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    return *scenes_.back();
}

Scene& World::activeScene() {
    if (!active_) {
        scenes_.push_back(std::make_unique<Scene>("Untitled"));
        active_ = scenes_.back().get();
    }
    return *active_;
}

void World::setActiveScene(Scene& scene) {
    if (scene.persistent()) {
        Log::error("the persistent scene cannot be the active scene");
        return;
    }
    active_ = &scene;
}

Scene& World::persistentScene() { return *persistent_; }

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

Scene* World::findScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void World::unloadScene(Scene& scene) {
    if (scene.persistent()) {
        Log::error("the persistent scene cannot be unloaded");
        return;
    }
    for (int pass = 0; pass < 4 && !scene.roots_.empty(); ++pass) {
        std::vector<Ref<SceneObject>> roots;
        for (auto& r : scene.roots_) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (SceneObject* o = r.get()) destroyNow(*o);
    }
    scene.loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    std::unique_ptr<Scene> gone = std::move(*it);
    scenes_.erase(it);
    if (active_ == gone.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void World::markSurvive(SceneObject& object) {
    SceneObject* top = &object;
    while (top->parent_) top = top->parent_;
    Scene* from = top->scene_;
    if (!from || from == persistent_.get()) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& r) { return r.get() == top; });
    if (it == from->roots_.end()) return;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from->roots_.erase(it);
    top->scene_ = persistent_.get();
    persistent_->roots_.push_back(std::move(owned));
}

void World::adopt(std::unique_ptr<SceneObject> object, Scene& scene) {
    SceneObject& o = *object;
    o.scene_ = &scene;
    o.parent_ = nullptr;
    scene.roots_.push_back(std::move(object));
    refreshActive(o);
}

// ---------------------------------------------------------------- lifecycle

void World::registerComponent(Component& c) {
    // It joins the hook lists at its start.
    for (int l = 0; l < 3; ++l) c.listSlot_[l] = -1;
}

void World::unregisterComponent(Component& c) {
    delist(c, hooks::All);
    // Its parked entries go for good.
    for (int l = 0; l < 3; ++l) {
        int& slot = c.listSlot_[l];
        if (slot > ParkedBase) continue;
        const size_t at = static_cast<size_t>(parkedIndex(slot));
        if (at < lists_[l].size() && lists_[l][at].c == &c) lists_[l][at].c = nullptr;
        slot = -1;
    }
    for (int l = 0; l < 3; ++l) {
        const auto same = [&](const Queued& q) { return q.c == &c; };
        if (!added_[l].empty()) std::erase_if(added_[l], same);
        if (!joinedAhead_[l].empty()) std::erase_if(joinedAhead_[l], same);
    }
}

void World::enlist(Component& c, uint32_t lists) {
    if ((c.hooks_ & hooks::All) == 0) return;  // most switched components have no per-frame hook
    for (int l = 0; l < 3; ++l) {
        if (!(c.hooks_ & lists & ~uint32_t{c.pausedHooks_} & ListBits[l])) continue;
        int& slot = c.listSlot_[l];
        if (slot <= ParkedBase) {
            // Back in place: a pass running over the list meets it where its creation order
            // puts it, as it would meet one that joined ahead.
            const size_t at = static_cast<size_t>(parkedIndex(slot));
            auto& list = lists_[l];
            if (at < list.size() && list[at].c == &c) {
                list[at].call = hookCall(c, l);
                slot = static_cast<int>(at);
                --holes_[l];
                continue;
            }
            slot = -1;
        }
        if (slot != -1) continue;
        slot = -2;
        added_[l].push_back({&c, c.sequence_});
        if (passList_ == l && c.sequence_ > passSequence_) {
            auto& ahead = joinedAhead_[l];
            if (std::any_of(ahead.begin(), ahead.end(), [&](const Queued& q) { return q.c == &c; })) continue;
            auto at = std::upper_bound(ahead.begin(), ahead.end(), c.sequence_,
                                       [](uint64_t s, const Queued& q) { return s < q.sequence; });
            ahead.insert(at, {&c, c.sequence_});
            ++listEdits;
        }
    }
}

void World::delist(Component& c, uint32_t lists) {
    if ((c.hooks_ & hooks::All) == 0) return;  // never enlisted (see enlist)
    for (int l = 0; l < 3; ++l) {
        if (!(lists & ListBits[l])) continue;
        int& slot = c.listSlot_[l];
        if (slot >= 0) {
            auto& list = lists_[l];
            if (static_cast<size_t>(slot) < list.size() && list[slot].c == &c) {
                list[slot].call = nullptr;
                ++holes_[l];
                slot = parkedSlot(slot);
                continue;
            }
        }
        if (slot > ParkedBase) slot = -1;  // one still waiting to be merged in is skipped then
    }
}

void World::compactLists() {
    if (iterating_) return;
    for (int l = 0; l < 3; ++l) {
        auto& list = lists_[l];
        if (holes_[l] == 0 || holes_[l] * 4 < list.size()) continue;
        // Parked ones go too: they come back through a merge when switched on again.
        size_t w = 0;
        for (const Hooked& h : list) {
            if (!h.c) continue;
            if (!h.call) {
                h.c->listSlot_[l] = -1;
                continue;
            }
            h.c->listSlot_[l] = static_cast<int>(w);
            list[w++] = h;
        }
        list.resize(w);
        holes_[l] = 0;
    }
}

void World::sync(Component& c) {
    if (c.dying_ || !c.owner_) return;
    SceneObject& o = *c.owner_;
    if (o.dying_) return;
    if (!c.created_ && o.activeInHierarchy_) {
        c.created_ = true;
        guarded("onCreate", [&] { c.onCreate(); });
        if (c.dying_ || o.dying_) return;
    }
    const bool want = c.created_ && c.enabled_ && o.activeInHierarchy_;
    if (want && !c.inEnabledState_) {
        c.inEnabledState_ = true;
        if (c.started_) enlist(c, hooks::All);
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.emplace_back(&c);
        }
        guarded("onEnable", [&] { c.onEnable(); });
    } else if (!want && c.inEnabledState_) {
        c.inEnabledState_ = false;
        delist(c, hooks::All);
        guarded("onDisable", [&] { c.onDisable(); });
    }
}

// A paused hook's slot is parked as a disable parks it, and a resume takes it back the way an
// enable does, so creation order and a pass's view of it are the same as for a switch.
void World::pauseHooks(Component& c, uint32_t mask) {
    mask &= hooks::All & ~uint32_t{c.pausedHooks_};
    if (!mask) return;
    c.pausedHooks_ = static_cast<uint8_t>(c.pausedHooks_ | mask);
    delist(c, mask);
}

void World::resumeHooks(Component& c, uint32_t mask) {
    mask &= c.pausedHooks_;
    if (!mask) return;
    c.pausedHooks_ = static_cast<uint8_t>(c.pausedHooks_ & ~mask);
    if (c.started_ && c.inEnabledState_ && !c.dying_) enlist(c, mask);
}

void Component::switchHooks(uint32_t mask, bool pause) {
    World& w = World::current();
    if (pause) w.pauseHooks(*this, mask);
    else w.resumeHooks(*this, mask);
}

void World::refreshActive(SceneObject& root) {
    ++hierarchyEdits;
    const bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : true;
    // A leaf with a few components (pooled effects and texts switched on and off at every
    // hit): no walk and no allocation.
    constexpr size_t FewComponents = 8;
    if (root.children_.empty() && root.components_.size() <= FewComponents) {
        const bool now = parentActive && root.activeSelf_;
        if (now == root.activeInHierarchy_) return;
        root.activeInHierarchy_ = now;
        Ref<Component> comps[FewComponents];
        const size_t n = root.components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = root.components_[i].get();
            if (!now) routines_->stopAll(c->objectId());
            comps[i].reset(c);
        }
        for (size_t i = 0; i < n; ++i)
            if (Component* c = comps[i].get()) sync(*c);
        return;
    }
    // Objects with children (pooled wrappers with an effect under them): the same walk and
    // order, through scratch lists kept between calls. A hook that switches another object
    // stacks its part after ours and leaves it as it found it.
    SwitchScratch& scratch = switchScratch();
    const size_t objectsFrom = scratch.changed.size(), compsFrom = scratch.comps.size();
    struct Restore {
        SwitchScratch& s;
        size_t objects, comps;
        ~Restore() {
            s.changed.resize(objects);
            s.comps.resize(comps);
        }
    } restore{scratch, objectsFrom, compsFrom};
    // Descendants of an unchanged object keep their state, so only changed branches are walked.
    auto walk = [&](auto&& self, SceneObject& o, bool above) -> void {
        const bool now = above && o.activeSelf_;
        if (now == o.activeInHierarchy_) return;
        o.activeInHierarchy_ = now;
        scratch.changed.push_back(&o);
        for (auto& c : o.children_) self(self, *c, now);
    };
    walk(walk, root, parentActive);
    const size_t objectsTo = scratch.changed.size();
    for (size_t i = objectsFrom; i < objectsTo; ++i) {
        SceneObject* o = scratch.changed[i];
        for (auto& c : o->components_) {
            if (!o->activeInHierarchy_) routines_->stopAll(c->objectId());
            scratch.comps.emplace_back(c.get());
        }
    }
    const size_t compsTo = scratch.comps.size();
    for (size_t i = compsFrom; i < compsTo; ++i)
        if (Component* c = scratch.comps[i].get()) sync(*c);
}

void World::requestDestroy(Object* object) {
    if (!object || object->destroyRequested_) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::error("a transform cannot be destroyed; destroy its scene object instead");
        return;
    }
    if (!dynamic_cast<SceneObject*>(object) && !dynamic_cast<Component*>(object)) {
        Log::error("only scene objects and components are destroyed through the world");
        return;
    }
    object->destroyRequested_ = true;
    destroyQueue_.push_back(object->objectId());
}

void World::destroyNow(SceneObject& o) {
    if (o.dying_) return;
    std::vector<Ref<Component>> comps;
    o.visit([&](SceneObject& x) {
        x.dying_ = true;
        for (auto& c : x.components_) {
            c->destroying_ = true;
            comps.emplace_back(c.get());
        }
        return true;
    });
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        routines_->stopAll(c->objectId());
        delayed_->cancelAll(c->objectId());
        if (c->inEnabledState_) {
            c->inEnabledState_ = false;
            delist(*c, hooks::All);
            guarded("onDisable", [&] { c->onDisable(); });
        }
    }
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c || c->dying_) continue;
        c->dying_ = true;
        if (c->created_) guarded("onDestroy", [&] { c->onDestroy(); });
    }
    // Routine frames (their locals and scope guards) go while their owners still exist.
    for (auto& r : comps)
        if (Component* c = r.get()) routines_->releaseFrames(c->objectId());
    std::unique_ptr<SceneObject> owned;
    if (o.parent_) {
        auto& list = o.parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    } else if (o.scene_) {
        auto& list = o.scene_->roots_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    }
    owned.reset();
}

void World::destroyNow(Component& c) {
    if (c.dying_) return;
    if (dynamic_cast<Transform*>(&c)) return;
    c.destroying_ = true;
    routines_->stopAll(c.objectId());
    delayed_->cancelAll(c.objectId());
    if (c.inEnabledState_) {
        c.inEnabledState_ = false;
        delist(c, hooks::All);
        guarded("onDisable", [&] { c.onDisable(); });
    }
    c.dying_ = true;
    if (c.created_) guarded("onDestroy", [&] { c.onDestroy(); });
    routines_->releaseFrames(c.objectId());
    if (!c.owner_) return;
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
    }
}

void World::processDestroys() {
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        for (ObjectId id : batch) {
            Object* o = Object::find(id);
            if (auto* so = dynamic_cast<SceneObject*>(o)) destroyNow(*so);
            else if (auto* c = dynamic_cast<Component*>(o)) destroyNow(*c);
        }
    }
}

// ---------------------------------------------------------------- frame

void World::runStarts() {
    if (pendingStarts_.empty()) return;
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    const auto bySequence = [](const Ref<Component>& a, const Ref<Component>& b) {
        const Component* x = a.get();
        const Component* y = b.get();
        return (x ? x->sequence_ : 0) < (y ? y->sequence_ : 0);
    };
    // Starts are mostly queued in creation order already, and a stable sort of a sorted list
    // moves nothing: only a list out of order pays for the sort and its buffer.
    if (!std::is_sorted(batch.begin(), batch.end(), bySequence)) std::stable_sort(batch.begin(), batch.end(), bySequence);
    struct GiveBack {
        std::vector<Ref<Component>>& batch;
        std::vector<Ref<Component>>& pending;
        // The batch's storage serves the next frame's queue, unless starts queued more already.
        ~GiveBack() {
            if (!pending.empty()) return;
            batch.clear();
            pending.swap(batch);
        }
    } giveBack{batch, pendingStarts_};
    for (auto& r : batch) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        c->startQueued_ = false;
        // A component switched off before its first frame starts when it is next enabled.
        if (!c->inEnabledState_) continue;
        c->started_ = true;
        enlist(*c, hooks::All);
        guarded("onStart", [&] { c->onStart(); });
    }
}

void World::mergeAdded(int l) {
    auto& list = lists_[l];
    ++listEdits;
    // Components that joined since the last pass go in by creation order.
    static auto* const scratch = new std::vector<Queued>;  // kept between calls, never freed
    std::vector<Queued>& in = *scratch;
    in.clear();
    for (const Queued& q : added_[l])
        if (q.c->listSlot_[l] == -2) {
            q.c->listSlot_[l] = -3;  // taken once, however often it was queued
            in.push_back(q);
        }
    added_[l].clear();
    std::sort(in.begin(), in.end(), [](const Queued& a, const Queued& b) { return a.sequence < b.sequence; });
    // Entries (holes and parked ones included) stay in creation order, so a newcomer made
    // after every entry goes at the end and one whose place is next to a hole takes the hole.
    // Only one that falls between two taken entries needs the list rebuilt.
    size_t k = 0;
    for (; k < in.size(); ++k) {
        const Queued& q = in[k];
        if (list.empty() || list.back().sequence < q.sequence) {
            q.c->listSlot_[l] = static_cast<int>(list.size());
            list.push_back({q.c, hookCall(*q.c, l), q.sequence});
            continue;
        }
        const auto at = std::lower_bound(list.begin(), list.end(), q.sequence,
                                         [](const Hooked& h, uint64_t s) { return h.sequence < s; });
        size_t i = static_cast<size_t>(at - list.begin());
        if (i > 0 && !list[i - 1].c) --i;
        else if (list[i].c) break;
        list[i] = {q.c, hookCall(*q.c, l), q.sequence};
        q.c->listSlot_[l] = static_cast<int>(i);
        --holes_[l];
    }
    if (k == in.size()) return;

    // Up to the first hole or the first newcomer's place the entries keep their places, and so
    // their components' slots: only the rest is rebuilt.
    size_t from = 0;
    size_t parked = 0;
    for (; from < list.size() && list[from].c && list[from].sequence < in[k].sequence; ++from) parked += !list[from].call;
    static auto* const tail = new std::vector<Hooked>;  // kept between calls, never freed
    std::vector<Hooked>& merged = *tail;
    merged.clear();
    auto take = [&](const Queued& q) { merged.push_back({q.c, hookCall(*q.c, l), q.sequence}); };
    for (size_t j = from; j < list.size(); ++j) {
        const Hooked& h = list[j];
        if (!h.c) continue;
        while (k < in.size() && in[k].sequence < h.sequence) take(in[k++]);
        merged.push_back(h);
    }
    while (k < in.size()) take(in[k++]);
    list.resize(from);
    list.insert(list.end(), merged.begin(), merged.end());
    merged.clear();
    for (size_t i = from; i < list.size(); ++i) {
        if (list[i].call) {
            list[i].c->listSlot_[l] = static_cast<int>(i);
        } else {
            list[i].c->listSlot_[l] = parkedSlot(static_cast<int>(i));
            ++parked;
        }
    }
    holes_[l] = parked;
}

// Those that joined during this pass ahead of the one running, up to `before`.
void World::runJoinedAhead(int l, uint64_t before) {
    auto& ahead = joinedAhead_[l];
    while (!ahead.empty() && ahead.front().sequence < before) {
        Component* c = ahead.front().c;
        ahead.erase(ahead.begin());
        if (!c->started_ || !c->inEnabledState_ || c->dying_ || (c->pausedHooks_ & ListBits[l])) continue;
        passSequence_ = c->sequence_;
        guarded(hookName(l), [&] { hookCall(*c, l)(*c); });
    }
}

void World::runList(int l) {
    if (!added_[l].empty()) mergeAdded(l);
    ++iterating_;
    const int outerList = passList_;
    const uint64_t outerSequence = passSequence_;
    passList_ = l;
    passSequence_ = 0;
    // A throw is logged and the pass goes on after the thrower.
    auto& list = lists_[l];
    auto& ahead = joinedAhead_[l];
    auto logThrow = [l](const std::exception& e) {
        Log::error(std::string("exception in ") + hookName(l) + ": " + e.what());
    };
    size_t i = 0;
    while (i < list.size()) {
        if (!ahead.empty()) {
            // Those that joined ahead of the one running are rare: run apart, by index, the list
            // read afresh at each step.
            const Hooked h = list[i++];  // the list may move under the calls
            if (!h.call) continue;
            try {
                runJoinedAhead(l, h.sequence);
                passSequence_ = h.sequence;
                h.call(*h.c);
            } catch (const std::exception& e) {
                logThrow(e);
            }
            continue;
        }
        // The common stretch, by pointer: nothing in it moves the list or queues one ahead
        // unless listEdits moves on, and then the walk goes back to reading by index.
        const uint64_t edits = listEdits;
        const Hooked* const base = list.data();
        const Hooked* const end = base + list.size();
        const Hooked* h = base + i;
        try {
            for (; h != end; ++h) {
                void (*const call)(Component&) = h->call;
                if (!call) continue;  // a hole or a parked one
                passSequence_ = h->sequence;
                call(*h->c);
                if (listEdits != edits) break;
            }
        } catch (const std::exception& e) {
            logThrow(e);
        }
        i = static_cast<size_t>(h - base) + (h == end ? 0 : 1);
    }
    if (!ahead.empty()) {
        try {
            runJoinedAhead(l, UINT64_MAX);
        } catch (const std::exception& e) {
            logThrow(e);
        }
    }
    passList_ = outerList;
    passSequence_ = outerSequence;
    --iterating_;
}

void World::runFixedSteps() {
    TimeState& t = time_;
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    while (t.fixedDeltaTime > 0 && t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
        if (++steps > MaxFixedStepsPerFrame) {
            t.fixedAccumulator = 0;  // a very long frame drops the backlog instead of spiralling
            break;
        }
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        runList(FixedList);
        callSystems(FramePhase::Physics);
        t.inFixedStep = false;
        routines_->resumeFixedStepWaits();
    }
}

void World::afterWallClock(std::chrono::nanoseconds delay, std::function<void()> work) {
    wallWork_.push_back(WallWork{wallClock_->now() + delay, time_.frameCount, ++sequence_, std::move(work)});
}

void World::runWallClockWork() {
    if (wallWork_.empty()) return;
    const auto now = wallClock_->now();
    std::vector<WallWork> due;
    for (size_t i = 0; i < wallWork_.size();) {
        if (wallWork_[i].due <= now && wallWork_[i].frame < time_.frameCount) {
            due.push_back(std::move(wallWork_[i]));
            wallWork_.erase(wallWork_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const WallWork& a, const WallWork& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& w : due) guarded("wall-clock continuation", [&] { w.work(); });
}

static_assert(static_cast<int>(FramePhase::EndOfFrame) + 1 == WorldSystem::FramePhaseCount, "a list per phase");

void World::callSystems(FramePhase phase) {
    // By index: a system may add another during its call.
    const auto& heard = phased_[static_cast<int>(phase)];
    for (size_t i = 0; i < heard.size(); ++i) {
        try {
            heard[i]->onPhase(phase);
        } catch (const std::exception& e) {
            Log::error(std::string("exception in system: ") + e.what());
        }
    }
}

void World::step(float realDelta) {
    TimeState& t = time_;
    struct InFrame {
        bool& flag;
        bool was;
        ~InFrame() { flag = was; }
    } frameMark{inFrame_, inFrame_};
    inFrame_ = true;
    ++t.frameCount;
    t.unscaledDeltaTime = realDelta > 0 ? realDelta : 0;
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;

    MainThreadQueue::drain();
    callSystems(FramePhase::BeginFrame);
    runStarts();
    runList(UpdateList);
    callSystems(FramePhase::Update);
    runFixedSteps();
    routines_->resumeFrameWaits();
    delayed_->runDue();
    runWallClockWork();
    callSystems(FramePhase::Particles);
    runList(LateList);
    callSystems(FramePhase::LateUpdate);
    routines_->resumeEndOfFrameWaits();
    callSystems(FramePhase::EndOfFrame);
    processDestroys();
    compactLists();
}

// ---------------------------------------------------------------- application

// Every component of the loaded scenes, as handles: a notification may destroy others.
static std::vector<Ref<Component>> everyComponent(const World& w) {
    std::vector<Ref<Component>> all;
    for (Scene* s : w.loadedScenes())
        for (SceneObject* root : s->rootObjects())
            root->visit([&](SceneObject& o) {
                for (size_t i = 0; i < o.componentCount(); ++i) all.emplace_back(&o.componentAt(i));
                return true;
            });
    return all;
}

void World::pause(bool paused) {
    for (auto& r : everyComponent(*this))
        if (Component* c = r.get(); c && c->created_) guarded("onApplicationPause", [&] { c->onApplicationPause(paused); });
    // The saves' journal goes into the file while nobody waits on a frame.
    if (paused) SaveStore::checkpointCurrent();
}

void World::quit() {
    quitting_ = true;
    for (auto& r : everyComponent(*this))
        if (Component* c = r.get(); c && c->created_) guarded("onApplicationQuit", [&] { c->onApplicationQuit(); });
}

}  // namespace engine
