#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleEventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

struct Tag : ParticleClientData {
    explicit Tag(std::string v) : value(std::move(v)) {}
    std::string value;
};

class DispatcherTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject& o = SceneObject::create("fx", false);
        ps = &o.addComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startLifetime = 1.0f;
        ps->main.startSpeed = 0.0f;
        ps->main.simulationSpace = SimulationSpace::World;
        ps->emission.rateOverTime = 0.0f;
        ps->shape.enabled = false;
        d = &o.addComponent<ParticleEventDispatcher>();
        o.setActive(true);
    }
    ParticleSystem* ps = nullptr;
    ParticleEventDispatcher* d = nullptr;
    std::vector<std::string> journal;
};

TEST_F(DispatcherTest, EventsRunInStepOrderAndListenersInRegistrationOrder) {
    ps->main.startLifetime = 0.03f;
    ps->emission.bursts = {Burst(0.0f, 2)};
    auto note = [&](std::string what) { journal.push_back(std::move(what)); };
    d->frameStartEvent.add([&](const ParticleFrameInfo&) { note("start"); });
    d->birthEvent.add([&](const ParticleEventInfo& e) { note("birth-a#" + std::to_string(e.index)); });
    d->birthEvent.add([&](const ParticleEventInfo& e) { note("birth-b#" + std::to_string(e.index)); });
    d->addFrameTrigger([&](const ParticleEventInfo& e) { note("frame-1#" + std::to_string(e.index)); });
    d->addFrameTrigger([&](const ParticleEventInfo& e) { note("frame-2#" + std::to_string(e.index)); });
    d->deathEvent.add([&](const ParticleEventInfo& e) {
        EXPECT_EQ(e.particle.id, e.particleId);
        note("death#" + std::to_string(e.index));
    });
    d->frameEndEvent.add([&](const ParticleFrameInfo&) { note("end"); });

    ps->play();
    step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "birth-a#0", "birth-b#0", "birth-a#1", "birth-b#1", "frame-1#0",
                                                  "frame-1#1", "frame-2#0", "frame-2#1", "end"}));
    journal.clear();
    step(0.02f);  // the particles reach their end: no trigger for them, then deaths
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "frame-1#0", "frame-1#1", "frame-2#0", "frame-2#1", "end"}));
    journal.clear();
    step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "death#0", "death#1", "end"}));

    // A disabled dispatcher sends nothing.
    journal.clear();
    d->enabled(false);
    ps->emit(1);
    step(0.02f);
    EXPECT_TRUE(journal.empty());
}

// The emitter keeps the dispatcher it found between steps: one added later, or a new one in
// place of a destroyed one, must still be the one told.
TEST_F(DispatcherTest, AnEmitterFindsADispatcherAddedOrReplacedBetweenSteps) {
    SceneObject& o = SceneObject::create("late");
    auto& late = o.addComponent<ParticleSystem>();
    late.main.playOnAwake = false;
    late.emission.rateOverTime = 0.0f;
    step(0.02f);  // a step with no dispatcher
    auto& first = o.addComponent<ParticleEventDispatcher>();
    int firstStarts = 0, secondStarts = 0;
    first.frameStartEvent.add([&](const ParticleFrameInfo& f) {
        EXPECT_EQ(f.system, &late);
        ++firstStarts;
    });
    step(0.02f);
    EXPECT_EQ(firstStarts, 1);

    Object::destroy(&first);
    step(0.02f);  // still there for this frame's step, gone at its end
    EXPECT_EQ(firstStarts, 2);
    auto& second = o.addComponent<ParticleEventDispatcher>();
    second.frameStartEvent.add([&](const ParticleFrameInfo&) { ++secondStarts; });
    step(0.02f);
    EXPECT_EQ(firstStarts, 2);
    EXPECT_EQ(secondStarts, 1);
}

TEST_F(DispatcherTest, AttachmentsFollowTheirParticleAndAreReleasedAtItsDeath) {
    ps->main.startSpeed = 10.0f;
    ps->main.startLifetime = 0.1f;
    ps->transform().rotation(Quaternion::euler(0, 90, 0));  // particles fly along world +X
    ps->emission.bursts = {Burst(0.0f, 1)};
    SceneObject& bullet = SceneObject::create("bullet");
    SceneObject& spark = SceneObject::create("spark");
    std::vector<std::string> seenAtDeath;
    d->birthEvent.add([&](const ParticleEventInfo& e) {
        EXPECT_TRUE(d->attach(e.particleId, bullet, {0, 1, 0}, true));
        EXPECT_TRUE(d->attach(e.particleId, spark));
    });
    d->deathEvent.add([&](const ParticleEventInfo& e) {
        for (SceneObject* o : d->attachments(e.particleId)) seenAtDeath.push_back(o->name());
    });
    ps->play();
    step(0.02f);
    ASSERT_EQ(ps->particleCount(), 1);
    const int id = ps->particle(0).id;
    EXPECT_EQ(d->attachments(id).size(), 2u);

    step(0.02f);  // moved 0.2 along +X
    EXPECT_NEAR(bullet.transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(bullet.transform().position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(spark.transform().position().x, 0.2f, 1e-4f);
    EXPECT_NEAR((bullet.transform().forward() - Vector3::right()).magnitude(), 0.0f, 1e-4f);  // faces its travel
    EXPECT_NEAR((spark.transform().forward() - Vector3::forward()).magnitude(), 0.0f, 1e-4f);  // not aligned

    stepFrames(5, 0.02f);  // dies after 0.1 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(seenAtDeath, (std::vector<std::string>{"bullet", "spark"}));
    EXPECT_TRUE(d->allAttachments().empty());
    EXPECT_TRUE(bullet.activeSelf());  // released, not destroyed
    const float restX = bullet.transform().position().x;
    step(0.02f);
    EXPECT_EQ(bullet.transform().position().x, restX);
    EXPECT_FALSE(d->attach(id, bullet));  // a dead particle takes nothing
}

TEST_F(DispatcherTest, AnObjectFollowsOneParticleAtATime) {
    ps->main.startSpeed = 1.0f;
    ps->emission.bursts = {Burst(0.0f, 2)};
    ps->play();
    step(0.02f);
    const int first = ps->particle(0).id, second = ps->particle(1).id;
    SceneObject& o = SceneObject::create("o");
    d->attach(first, o);
    d->attach(second, o);
    EXPECT_TRUE(d->attachments(first).empty());
    EXPECT_EQ(d->attachments(second).size(), 1u);
    EXPECT_TRUE(d->detach(second, o));
    EXPECT_FALSE(d->detach(second, o));

    // Destroyed attachments fall away by themselves.
    d->attach(first, o);
    Object::destroy(&o);
    stepFrames(2, 0.02f);
    EXPECT_TRUE(d->allAttachments().empty());
}

// Attached out of particle order, several to a particle, one destroyed and one particle
// dying between them: each object keeps to its own particle and the rest are let go.
TEST_F(DispatcherTest, ManyAttachmentsEachFollowTheirOwnParticle) {
    ps->main.startLifetime = 10.0f;
    ps->emission.bursts = {Burst(0.0f, 3)};
    ps->play();
    step(0.02f);
    ASSERT_EQ(ps->particleCount(), 3);
    auto place = [&](int index, float x) {
        Particle p = ps->particle(index);
        p.position = {x, 0, 0};
        p.velocity = Vector3::zero();
        ps->setParticle(index, p);
    };
    for (int k = 0; k < 3; ++k) place(k, 10.0f * float(k + 1));
    const int p0 = ps->particle(0).id, p1 = ps->particle(1).id, p2 = ps->particle(2).id;
    SceneObject& a = SceneObject::create("a");
    SceneObject& b = SceneObject::create("b");
    SceneObject& c = SceneObject::create("c");
    SceneObject& e = SceneObject::create("e");
    SceneObject& f = SceneObject::create("f");
    d->attach(p2, a);
    d->attach(p0, b, {0, 1, 0});
    d->attach(p1, c);
    d->attach(p0, e, {0, 2, 0});
    d->attach(p2, f);
    Object::destroy(&c);
    step(0.02f);
    auto names = [&] {
        std::vector<std::string> out;
        for (SceneObject* o : d->allAttachments()) out.push_back(o->name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "e", "a", "f"}));
    EXPECT_EQ(b.transform().position(), Vector3(10, 1, 0));
    EXPECT_EQ(e.transform().position(), Vector3(10, 2, 0));
    EXPECT_EQ(a.transform().position(), Vector3(30, 0, 0));
    EXPECT_EQ(f.transform().position(), Vector3(30, 0, 0));

    Particle dying = ps->particle(0);
    dying.remainingLifetime = 0.0f;
    ps->setParticle(0, dying);
    step(0.02f);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "f"}));
    d->attach(p1, a);  // moves to the earlier particle
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "f"}));
    EXPECT_TRUE(d->attachments(p2).size() == 1u && d->attachments(p2)[0] == &f);
    place(0, 5.0f);  // p1 is index 0 now
    place(1, 7.0f);
    step(0.02f);
    EXPECT_EQ(a.transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(f.transform().position(), Vector3(7, 0, 0));
    EXPECT_EQ(b.transform().position(), Vector3(10, 1, 0));  // let go where it stood
}

// Many particles die in one step, scattered through the list, while a death handler lets
// go of their objects and moves a survivor's object to another survivor: every dead
// particle's objects hear its death once, and the survivors' keep their order and follow.
TEST_F(DispatcherTest, ManyDeathsInOneStepKeepTheSurvivorsAttachmentsInOrder) {
    constexpr int Count = 40;
    ps->main.startLifetime = 10.0f;
    ps->emission.bursts = {Burst(0.0f, Count)};
    ps->play();
    step(0.02f);
    ASSERT_EQ(ps->particleCount(), Count);
    std::vector<int> ids;
    std::vector<SceneObject*> objects;  // two per particle: k*2 rides at +1 y, k*2+1 at +2 y
    for (int k = 0; k < Count; ++k) {
        Particle p = ps->particle(k);
        p.position = {float(k), 0, 0};
        p.velocity = Vector3::zero();
        ps->setParticle(k, p);
        ids.push_back(p.id);
        for (int j = 0; j < 2; ++j) {
            objects.push_back(&SceneObject::create(std::to_string(k) + (j ? "b" : "a")));
            d->attach(p.id, *objects.back(), {0, float(j + 1), 0});
        }
    }
    step(0.02f);  // all placed
    const auto dies = [](int k) { return k == 0 || k % 3 == 1 || k == Count - 1; };
    std::vector<int> heard(objects.size(), 0);
    bool moved = false;
    d->deathEvent.add([&](const ParticleEventInfo& e) {
        for (SceneObject* o : d->attachments(e.particleId))
            for (size_t k = 0; k < objects.size(); ++k)
                if (objects[k] == o) ++heard[k];
        d->detach(e.particleId);
        if (!moved) {  // 3a leaves its particle for 5's, in the middle of the deaths
            moved = true;
            EXPECT_TRUE(d->detach(ids[3], *objects[6]));
            EXPECT_TRUE(d->attach(ids[5], *objects[6], {0, 3, 0}));
        }
    });
    for (int k = 0; k < Count; ++k)
        if (dies(k)) {
            Particle p = ps->particle(k);
            p.remainingLifetime = 0.0f;
            ps->setParticle(k, p);
        }
    step(0.02f);

    std::vector<SceneObject*> expected;
    for (int k = 0; k < Count; ++k) {
        if (dies(k)) continue;
        if (k != 3) expected.push_back(objects[size_t(k) * 2]);
        expected.push_back(objects[size_t(k) * 2 + 1]);
        if (k == 5) expected.push_back(objects[6]);
    }
    EXPECT_EQ(d->allAttachments(), expected);
    EXPECT_EQ(d->attachments(ids[5]), (std::vector<SceneObject*>{objects[10], objects[11], objects[6]}));
    for (size_t k = 0; k < objects.size(); ++k) EXPECT_EQ(heard[k], dies(int(k / 2)) ? 1 : 0) << objects[k]->name();

    // The survivors follow their particles; the dead ones' objects stay where they were let go.
    for (int k = 0; k < ps->particleCount(); ++k) {
        Particle p = ps->particle(k);
        p.position.z = 5.0f;
        ps->setParticle(k, p);
    }
    step(0.02f);
    for (size_t k = 0; k < objects.size(); ++k) {
        const int owner = int(k / 2);
        const Vector3 at = objects[k]->transform().position();
        if (k == 6)
            EXPECT_EQ(at, Vector3(5, 3, 5));
        else
            EXPECT_EQ(at, Vector3(float(owner), float(k % 2 + 1), dies(owner) ? 0.0f : 5.0f)) << objects[k]->name();
    }
    EXPECT_TRUE(d->attach(ids[2], *objects[0]));  // a let-go object can ride again
    EXPECT_EQ(d->attachments(ids[2]).back(), objects[0]);
    ps->clear();
    EXPECT_TRUE(d->allAttachments().empty());
}

TEST_F(DispatcherTest, ClientDataLivesAsLongAsItsParticle) {
    ps->main.startLifetime = 0.05f;
    ps->emission.bursts = {Burst(0.0f, 2)};
    auto shared = std::make_shared<Tag>("shared");
    std::vector<std::string> readAtDeath;
    d->birthEvent.add([&](const ParticleEventInfo& e) {
        d->setClientData(e.particleId, "Target", std::make_shared<Tag>("t" + std::to_string(e.index)));
        d->setClientData(e.particleId, "Shared", shared);
    });
    d->deathEvent.add([&](const ParticleEventInfo& e) {
        if (Tag* t = d->clientData<Tag>(e.particleId, "Target")) readAtDeath.push_back(t->value);
    });
    ps->play();
    step(0.02f);
    const int a = ps->particle(0).id, b = ps->particle(1).id;
    EXPECT_EQ(d->clientData<Tag>(a, "Target")->value, "t0");
    EXPECT_EQ(d->clientData<Tag>(b, "Shared"), shared.get());
    EXPECT_EQ(d->clientData(a, "Nope"), nullptr);
    d->setClientData(a, "Target", std::make_shared<Tag>("replaced"));
    EXPECT_EQ(d->clientData<Tag>(a, "Target")->value, "replaced");
    EXPECT_TRUE(d->removeClientData(b, "Target"));

    stepFrames(3, 0.02f);
    EXPECT_EQ(ps->particleCount(), 0);
    ASSERT_EQ(readAtDeath.size(), 1u);  // b's record was removed before, so only a's is read
    EXPECT_EQ(readAtDeath[0], "replaced");
    EXPECT_EQ(d->clientData(a, "Target"), nullptr);
    EXPECT_EQ(d->clientData(b, "Shared"), nullptr);
    EXPECT_EQ(d->clientDataParticleCount(), 0u);
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_FALSE(d->setClientData(a, "Target", shared));
}

// A step trigger walks the particles itself at its place among the triggers; client data read
// by index stays with its particle when earlier particles die and the list closes up.
TEST_F(DispatcherTest, StepTriggersWalkLiveParticlesAndDataFollowsItsParticleByIndex) {
    ps->main.startLifetime = 10.0f;
    ps->emission.bursts = {Burst(0.0f, 5)};
    d->birthEvent.add([&](const ParticleEventInfo& e) {
        d->setClientData(e.particleId, "Name", std::make_shared<Tag>("p" + std::to_string(e.index)));
    });
    d->addFrameTrigger([&](const ParticleEventInfo& e) { journal.push_back("frame#" + std::to_string(e.index)); });
    SceneObject& host = SceneObject::create("steering");
    Component& handler = host.addComponent<Component>();
    int steps = 0;
    ParticleTrigger& walk = d->addStepTrigger(
        [&](ParticleSystem& s) {
            ++steps;
            d->eachLive(s, handler, [&](const ParticleEventInfo& e) {
                const Tag* tag = d->clientDataAt<Tag>(e.index, "Name");
                journal.push_back("walk:" + (tag ? tag->value : std::string("none")));
                if (tag && tag->value == "p3") throw ArgumentError("steering failed");  // logged, the walk goes on
            });
        },
        &handler);
    ps->play();
    step(0.02f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"frame#0", "frame#1", "frame#2", "frame#3", "frame#4", "walk:p0", "walk:p1",
                                                 "walk:p2", "walk:p3", "walk:p4"}));
    EXPECT_EQ(log().count(LogLevel::Error), 1u);
    EXPECT_TRUE(log().containsSubstring("steering failed"));

    // The first and the fourth die: the survivors keep their own records at their new indices.
    for (int i : {0, 3}) {
        Particle p = ps->particle(i);
        p.remainingLifetime = 0;
        ps->setParticle(i, p);
    }
    journal.clear();
    step(0.02f);  // the two die at the end of this step
    journal.clear();
    step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"frame#0", "frame#1", "frame#2", "walk:p1", "walk:p2", "walk:p4"}));
    EXPECT_EQ(d->clientDataParticleCount(), 3u);
    EXPECT_EQ(d->clientData<Tag>(ps->particle(2).id, "Name")->value, "p4");
    EXPECT_EQ(d->clientDataAt(3, "Name"), nullptr);

    // Once its handler is gone the step is skipped; a removed one stops at once.
    journal.clear();
    Object::destroy(&handler);
    step(0.02f);  // the handler goes at the end of this frame
    EXPECT_EQ(steps, 4);
    step(0.02f);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(d->removeTrigger(walk));
    EXPECT_EQ(d->triggerCount(), 1u);
}

// A step that only walks the particles is not called while the emitter holds none (stopped or
// playing between bursts); a plain step and the frame events still run on an empty emitter.
TEST_F(DispatcherTest, WalkingStepsWaitForParticlesWhilePlainStepsAndFrameEventsRunOnEmptyEmitters) {
    int walks = 0, plain = 0, ends = 0;
    d->addStepTrigger([&](ParticleSystem&) { ++walks; }, nullptr, true);
    ParticleTrigger& plainStep = d->addStepTrigger([&](ParticleSystem&) { ++plain; });
    step(0.02f);  // stopped and empty
    EXPECT_EQ(walks, 0);
    EXPECT_EQ(plain, 1);
    ps->play();
    step(0.02f);  // playing, nothing emitted
    EXPECT_EQ(walks, 0);
    EXPECT_EQ(plain, 2);
    ps->emit(1);
    step(0.02f);
    EXPECT_EQ(walks, 1);
    EXPECT_EQ(plain, 3);

    ps->stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(d->removeTrigger(plainStep));
    d->frameEndEvent.add([&](const ParticleFrameInfo&) { ++ends; });
    step(0.02f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(walks, 1);
    EXPECT_EQ(plain, 3);
}

// Frame events answer "no listener" without looking while none was ever added; listeners of
// either kind run once added, and stop once removed.
TEST_F(DispatcherTest, FrameListenersRunOnceAddedEitherWayAndStopOnceRemoved) {
    struct Counter {
        int n = 0;
        void onFrame(const ParticleFrameInfo&) { ++n; }
    } ends;
    int starts = 0;
    ps->play();
    step(0.02f);
    EXPECT_TRUE(d->frameStartEvent.empty());
    EXPECT_TRUE(d->frameEndEvent.empty());

    d->frameEndEvent.add(&ends, &Counter::onFrame);
    step(0.02f);
    EXPECT_EQ(ends.n, 1);
    const Connection c = d->frameStartEvent.add([&](const ParticleFrameInfo&) { ++starts; });
    EXPECT_FALSE(d->frameStartEvent.empty());
    step(0.02f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends.n, 2);

    EXPECT_TRUE(d->frameStartEvent.remove(c));
    EXPECT_TRUE(d->frameEndEvent.remove(&ends, &Counter::onFrame));
    EXPECT_TRUE(d->frameStartEvent.empty());
    EXPECT_TRUE(d->frameEndEvent.empty());
    step(0.02f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends.n, 2);

    d->frameStartEvent.add([&](const ParticleFrameInfo&) { ++starts; });
    step(0.02f);
    EXPECT_EQ(starts, 2);
}

// A stopped, empty emitter is passed over by the particle phase only while nothing would
// happen: whatever is asked of it between frames is done at the next one.
TEST_F(DispatcherTest, ARestingEmitterWakesAtTheFrameAfterItIsAskedForWork) {
    int walks = 0, births = 0, starts = 0;
    d->addStepTrigger([&](ParticleSystem&) { ++walks; }, nullptr, true);
    d->birthEvent.add([&](const ParticleEventInfo&) { ++births; });
    stepFrames(3, 0.02f);
    EXPECT_EQ(walks, 0);
    ps->emit(1);  // stopped, but asked for a particle
    step(0.02f);
    EXPECT_EQ(births, 1);
    EXPECT_EQ(walks, 1);
    ps->clear();
    step(0.02f);
    EXPECT_EQ(walks, 1);
    d->frameStartEvent.add([&](const ParticleFrameInfo&) { ++starts; });
    step(0.02f);
    EXPECT_EQ(starts, 1);
    ps->play();  // playing: stepped though it emits nothing
    step(0.02f);
    EXPECT_EQ(starts, 2);
}

// An emitter let rest is stepped again, in the same frame, when a handler of an emitter made
// before it gives it work (as if it had never left the list); one made earlier has had its
// turn and waits for the next frame.
TEST_F(DispatcherTest, AnEmitterWokenByAHandlerIsSteppedAtItsTurnInTheSameFrame) {
    auto quiet = [](const std::string& name) -> ParticleSystem& {
        SceneObject& o = SceneObject::create(name, false);
        auto& e = o.addComponent<ParticleSystem>();
        e.main.playOnAwake = false;
        e.main.startLifetime = 1.0f;
        e.emission.rateOverTime = 0.0f;
        e.shape.enabled = false;
        o.setActive(true);
        return e;
    };
    ParticleSystem& earlier = *ps;  // made in SetUp, before the others
    ParticleSystem& source = quiet("source");
    auto& sourceDispatcher = source.sceneObject().addComponent<ParticleEventDispatcher>();
    ParticleSystem& emitted = quiet("emitted");
    ParticleSystem& triggered = quiet("triggered");
    auto& triggeredDispatcher = triggered.sceneObject().addComponent<ParticleEventDispatcher>();
    int triggeredSteps = 0;
    sourceDispatcher.birthEvent.add([&](const ParticleEventInfo&) {
        earlier.emit(1);
        emitted.emit(1);
        triggeredDispatcher.addStepTrigger([&](ParticleSystem&) { ++triggeredSteps; });
    });
    stepFrames(3, 0.02f);  // all of them rest
    source.emit(1);
    step(0.02f);
    EXPECT_EQ(emitted.particleCount(), 1);  // their turns came after the source's
    EXPECT_EQ(triggeredSteps, 1);
    EXPECT_EQ(earlier.particleCount(), 0);  // its turn had passed
    step(0.02f);
    EXPECT_EQ(earlier.particleCount(), 1);
    EXPECT_EQ(triggeredSteps, 2);
}

TEST_F(DispatcherTest, ClearDropsDataAndAttachmentsWithoutDeathEvents) {
    ps->emission.bursts = {Burst(0.0f, 3)};
    int deaths = 0;
    d->deathEvent.add([&](const ParticleEventInfo&) { ++deaths; });
    d->birthEvent.add([&](const ParticleEventInfo& e) { d->setClientData(e.particleId, "k", std::make_shared<Tag>("x")); });
    SceneObject& o = SceneObject::create("o");
    ps->play();
    step(0.02f);
    d->attach(ps->particle(0).id, o);
    ps->clear();
    step(0.02f);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(d->clientDataParticleCount(), 0u);
    EXPECT_TRUE(d->allAttachments().empty());
}

TEST_F(DispatcherTest, TriggersSteerAndKillParticlesWithinTheStep) {
    ps->main.startSpeed = 1.0f;
    ps->main.startLifetime = 10.0f;
    ps->emission.bursts = {Burst(0.0f, 3)};
    SceneObject& o = SceneObject::create("o");
    d->birthEvent.add([&](const ParticleEventInfo& e) {
        if (e.index == 0) d->attach(e.particleId, o);
    });
    // Custom condition: every condition is asked, any yes fires the callback.
    int asked = 0;
    ParticleTrigger& far = d->addTrigger(ParticleTrigger::Condition::Custom);
    far.conditions.push_back([&](ParticleTriggerInfo& t) {
        ++asked;
        t.doTrigger = t.index == 1;
    });
    far.conditions.push_back([&](ParticleTriggerInfo& t) {
        ++asked;
        t.doTrigger = t.particle.position.z > 0.05f;
    });
    std::vector<int> fired;
    far.callback.add([&](const ParticleEventInfo& e) {
        fired.push_back(e.index);
        Particle p = e.particle;
        p.velocity = {0, 0, 5};
        e.system->setParticle(e.index, p);
    });
    // Kills the first particle as soon as it has moved.
    d->addFrameTrigger([&](const ParticleEventInfo& e) {
        if (e.index == 0 && e.particle.position.z > 0) {
            Particle p = e.particle;
            p.remainingLifetime = 0;
            e.system->setParticle(e.index, p);
        }
    });
    int deaths = 0;
    d->deathEvent.add([&](const ParticleEventInfo&) { ++deaths; });

    ps->play();
    step(0.02f);
    EXPECT_EQ(asked, 6);
    EXPECT_EQ(fired, (std::vector<int>{1}));
    step(0.02f);
    EXPECT_EQ(deaths, 1);  // killed and ended in the same step
    EXPECT_TRUE(d->allAttachments().empty());
    ASSERT_EQ(ps->particleCount(), 2);
    EXPECT_NEAR(ps->particle(0).velocity.z, 5.0f, 1e-5f);  // steered in the first step
    EXPECT_EQ(fired, (std::vector<int>{1, 1}));
    step(0.02f);
    EXPECT_EQ(fired, (std::vector<int>{1, 1, 0, 1}));  // indices shift after the death

    EXPECT_TRUE(d->removeTrigger(far));
    EXPECT_FALSE(d->removeTrigger(far));
    EXPECT_EQ(d->triggerCount(), 1u);
}

// Top-level objects are placed through their local values, nested ones through the world:
// both end where the particle is, in either space, aligned or not. A resting particle's
// object moved by someone else goes back, and a -0 placement is written as such.
TEST_F(DispatcherTest, AttachedObjectsArePlacedExactlyWhetherTopLevelOrNested) {
    struct Case {
        SimulationSpace space;
        bool align;
    };
    for (const Case c : {Case{SimulationSpace::World, false}, Case{SimulationSpace::World, true},
                         Case{SimulationSpace::Local, false}, Case{SimulationSpace::Local, true}}) {
        SCOPED_TRACE(testing::Message() << "local " << (c.space == SimulationSpace::Local) << " align " << c.align);
        ps->clear();
        ps->main.simulationSpace = c.space;
        ps->main.startLifetime = 10.0f;
        ps->transform().position({3, 0, 1});
        ps->transform().rotation(Quaternion::euler(0, 30, 0));
        ps->emit(1);
        step(0.02f);
        ASSERT_EQ(ps->particleCount(), 1);
        Particle moving = ps->particle(0);
        moving.position = {1, 2, 3};
        moving.velocity = {0.5f, 0.25f, 2};
        ps->setParticle(0, moving);
        const int id = ps->particle(0).id;
        SceneObject& top = SceneObject::create("top");
        SceneObject& holder = SceneObject::create("holder");
        holder.transform().position({-2, 1, 4});
        holder.transform().rotation(Quaternion::euler(10, 45, 0));
        holder.transform().localScale({2, 2, 2});
        SceneObject& nested = SceneObject::create("nested");
        nested.transform().setParent(&holder.transform());
        const Vector3 offset(-0.0f, 1, -0.0f);  // keeps a -0 of the particle's
        ASSERT_TRUE(d->attach(id, top, offset, c.align));
        ASSERT_TRUE(d->attach(id, nested, offset, c.align));
        step(0.02f);
        const Particle& p = ps->particle(0);
        const Vector3 want = ps->toWorld(p.position) + offset;
        EXPECT_EQ(top.transform().position(), want);
        EXPECT_NEAR((nested.transform().position() - want).magnitude(), 0.0f, 1e-4f);
        if (c.align) {
            const Quaternion q = Quaternion::lookRotation(ps->toWorldVector(p.velocity), Vector3::up());
            EXPECT_EQ(top.transform().rotation(), q.normalized());
            EXPECT_NEAR(Quaternion::angle(nested.transform().rotation(), q), 0.0f, 0.05f);
        } else {
            EXPECT_EQ(top.transform().rotation(), Quaternion::identity());
        }

        // At rest: moved away between steps, the objects come back.
        Particle resting = ps->particle(0);
        resting.velocity = Vector3::zero();
        ps->setParticle(0, resting);
        step(0.02f);
        const Vector3 rest = top.transform().position();
        top.transform().position({50, 50, 50});
        nested.transform().position({50, 50, 50});
        step(0.02f);
        EXPECT_EQ(top.transform().position(), rest);
        EXPECT_NEAR((nested.transform().position() - rest).magnitude(), 0.0f, 1e-4f);

        if (c.space == SimulationSpace::World) {
            // +0 and -0 compare equal but are different placements.
            Particle atZero = ps->particle(0);
            atZero.position = {0, -1, 0};
            ps->setParticle(0, atZero);
            step(0.02f);
            ASSERT_EQ(top.transform().localPosition().x, 0.0f);
            EXPECT_FALSE(std::signbit(top.transform().localPosition().x));
            EXPECT_FALSE(std::signbit(top.transform().localPosition().z));
            // The step's move turns a -0 into +0: it is written after that, by a trigger.
            ParticleTrigger& pin = d->addStepTrigger([&](ParticleSystem& s) {
                Particle q = s.particle(0);
                q.position = {-0.0f, -1, -0.0f};
                s.setParticle(0, q);
            });
            step(0.02f);
            EXPECT_TRUE(std::signbit(top.transform().localPosition().x));
            EXPECT_TRUE(std::signbit(top.transform().localPosition().z));
            d->removeTrigger(pin);
        }
        d->detachAll();
        Object::destroy(&top);
        Object::destroy(&holder);
        step(0.02f);
    }
}

TEST_F(DispatcherTest, ParticlePositionsConvertToTheWorldInLocalSpace) {
    ps->main.simulationSpace = SimulationSpace::Local;
    ps->transform().position({10, 0, 0});
    ps->transform().localScale({2, 2, 2});
    EXPECT_NEAR(d->particleToWorld({1, 0, 0}).x, 12.0f, 1e-5f);
    ps->main.simulationSpace = SimulationSpace::World;
    EXPECT_NEAR(d->particleToWorld({1, 0, 0}).x, 1.0f, 1e-5f);
}

}  // namespace
