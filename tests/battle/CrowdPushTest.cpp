// The batch move's pair pass gives exactly what visiting every slot against every other gives.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "battle/CrowdPush.h"

namespace {

using engine::Vector3;
using Trovek::Agent;

struct Crowd {
    std::vector<Agent> agents;
    std::vector<Vector3> at;
    std::vector<char> present;
};

struct Result {
    std::vector<Vector3> at;
    int pushes = 0;
};

// Every ordered pair, one after the other: what the pass must match.
Result allPairs(Crowd c, float dt) {
    Result r;
    const int n = static_cast<int>(c.at.size());
    for (int i = 0; i < n; ++i) {
        if (!c.present[static_cast<size_t>(i)]) continue;
        for (int j = 0; j < n; ++j) {
            if (j == i || !c.present[static_cast<size_t>(j)]) continue;
            const Agent& a = c.agents[static_cast<size_t>(i)];
            const Agent& b = c.agents[static_cast<size_t>(j)];
            const Vector3 pi = c.at[static_cast<size_t>(i)];
            const Vector3 pj = c.at[static_cast<size_t>(j)];
            if (Vector3::distance(pi, pj) >= a.radius + b.radius) continue;
            const Vector3 away = Trovek::crowd::DirectionOrZero(Trovek::crowd::Ground(pi - pj)) * dt;
            if (b.speed > 0) {
                c.at[static_cast<size_t>(i)] = pi + away;
            }
            c.at[static_cast<size_t>(j)] = c.at[static_cast<size_t>(j)] - away;
            ++r.pushes;
        }
    }
    r.at = c.at;
    return r;
}

Result pushed(Crowd c, float dt) {
    Result r;
    const auto flags = std::make_unique<bool[]>(c.present.size());
    for (size_t i = 0; i < c.present.size(); ++i) flags[i] = c.present[i] != 0;
    Trovek::PushApart(c.agents.data(), c.at.data(), flags.get(), static_cast<int>(c.at.size()), dt);
    r.at = c.at;
    return r;
}

bool same(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

// n enemies scattered over a w x d patch of ground, a little above or below it.
Crowd scatter(int n, float w, float d, unsigned seed, float radius = 0.2f) {
    std::mt19937 g(seed);
    std::uniform_real_distribution<float> u(0, 1);
    Crowd c;
    for (int i = 0; i < n; ++i) {
        c.agents.push_back(Agent{{0, 0, -1}, {}, radius, u(g) < 0.7f ? 1.6f : 0.0f, true});
        c.at.emplace_back(u(g) * w - w / 2, (u(g) - 0.5f) * 0.1f, u(g) * d + 4);
        c.present.push_back(1);
    }
    return c;
}

TEST(CrowdPushTest, MatchesEveryPairVisitedInOrder) {
    struct Case {
        std::string name;
        Crowd crowd;
        float dt;
        // Whether the case has pairs to push, without which it shows nothing.
        bool pushes = true;
    };
    std::vector<Case> cases;
    // Rows of 20 at one-unit spacing, jittered, as a wave walks in.
    {
        Crowd rows = scatter(200, 0, 0, 1);
        std::mt19937 g(2);
        std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
        for (int i = 0; i < 200; ++i)
            rows.at[static_cast<size_t>(i)] = {static_cast<float>(i % 20) - 9.5f + jitter(g), 0,
                                               4.0f + static_cast<float>(i / 20) * 0.5f + jitter(g)};
        cases.push_back({"rows", rows, 1.0f / 60});
    }
    cases.push_back({"spread", scatter(200, 30, 20, 3), 1.0f / 60});
    // Packed so tight that one enemy is pushed by many in its own visits.
    cases.push_back({"pile", scatter(200, 1, 1, 4), 1.0f / 60});
    cases.push_back({"pile, long frame", scatter(120, 2, 2, 5), 0.5f});
    // Pushed along a crowded strip by many, farther than the cells first looked at.
    cases.push_back({"strip, long frame", scatter(200, 12, 0.5f, 14), 0.1f});
    {
        // Enemy 0 is pushed right by a walking line that keeps up with it, farther than the
        // cells first looked at, before it meets a standing row.
        Crowd stack;
        for (int i = 0; i < 90; ++i) {
            const bool row = i >= 40;
            stack.agents.push_back(Agent{{0, 0, -1}, {}, 0.2f, row || i == 0 ? 0.0f : 1.6f, true});
            const float x = row ? 0.45f * static_cast<float>(i - 39) : static_cast<float>(i - 1) / 30 - 0.05f;
            stack.at.emplace_back(i == 0 ? 0.0f : x, 0, 5);
            stack.present.push_back(1);
        }
        cases.push_back({"one beside a stack", stack, 1.0f / 30});
    }
    cases.push_back({"wide radii", scatter(150, 10, 10, 6, 1.5f), 0.02f});
    {
        Crowd mixed = scatter(200, 8, 8, 7);
        std::mt19937 g(8);
        std::uniform_real_distribution<float> u(0, 1);
        for (size_t i = 0; i < mixed.agents.size(); ++i) {
            mixed.agents[i].radius = u(g) * 0.6f - 0.05f;
            if (u(g) < 0.1f) mixed.present[i] = 0;
            if (u(g) < 0.05f) mixed.at[i] = mixed.at[(i + 1) % mixed.at.size()];
        }
        cases.push_back({"mixed radii, gaps and shared spots", mixed, 1.0f / 30});
    }
    {
        Crowd far = scatter(40, 4, 4, 9);
        far.at[3] = {20000, 0, 5};
        far.at[4] = {20000.1f, 0, 5};
        cases.push_back({"one pair far out", far, 1.0f / 60});
    }
    {
        Crowd nan = scatter(60, 3, 3, 10);
        nan.at[5].x = std::numeric_limits<float>::quiet_NaN();
        cases.push_back({"a position not a number", nan, 1.0f / 60});
    }
    {
        Crowd huge = scatter(60, 6, 6, 11);
        huge.agents[7].radius = std::numeric_limits<float>::infinity();
        cases.push_back({"an endless radius", huge, 1.0f / 60});
    }
    cases.push_back({"no time", scatter(100, 2, 2, 12), 0.0f});
    cases.push_back({"two", scatter(2, 0.3f, 0.3f, 13), 1.0f / 60});
    {
        // Pressed against the hero as a wave ends up: a half disc, three or four enemies
        // overlapping each.
        Crowd pressed = scatter(200, 0, 0, 15);
        std::mt19937 g(16);
        std::uniform_real_distribution<float> u(0, 1);
        for (Vector3& p : pressed.at) {
            const float r = 1.0f + 2.6f * std::sqrt(u(g));
            const float a = 3.14159265f * u(g);
            p = {r * std::cos(a), 0, r * std::sin(a)};
        }
        cases.push_back({"pressed around the hero", pressed, 1.0f / 60});
    }
    {
        // A lattice at the pitch of the cells and half of it, on both sides of zero, so pairs
        // sit on cell borders and straddle them; some exactly at reach, which is no overlap.
        Crowd lattice;
        for (int i = 0; i < 160; ++i) {
            const float pitch = i < 80 ? 0.6f : 0.3f;
            const int k = i % 80;
            lattice.agents.push_back(Agent{{0, 0, -1}, {}, 0.2f, i % 3 == 0 ? 0.0f : 1.6f, true});
            lattice.at.emplace_back(pitch * static_cast<float>(k % 10 - 5), 0, pitch * static_cast<float>(k / 10 - 4));
            lattice.present.push_back(1);
        }
        for (int i = 0; i < 12; ++i) {
            lattice.agents.push_back(Agent{{0, 0, -1}, {}, 0.2f, 1.6f, true});
            lattice.at.emplace_back(0.6f * static_cast<float>(i - 6), 0, i % 2 == 0 ? 0.4f : 0.39999f);
            lattice.present.push_back(1);
        }
        cases.push_back({"on cell borders", lattice, 1.0f / 60});
    }
    // Pushed within one pass beyond what the slots' first places allow for.
    cases.push_back({"pushed very far", scatter(60, 2, 2, 17), 100.0f});
    // Time running back flips the zero height of every push to a negative zero.
    cases.push_back({"time backwards", scatter(120, 2, 2, 20), -1.0f / 60});
    {
        // Heights whose squares round to zero, beside ones that do not: the ground length of
        // a pair is the distance only for the first.
        Crowd flat = scatter(160, 2, 2, 21);
        for (size_t i = 0; i < flat.at.size(); ++i) flat.at[i].y = i % 3 == 0 ? 1e-25f * static_cast<float>(i) : i % 3 == 1 ? -0.0f : 1e-3f;
        cases.push_back({"heights below a square's reach", flat, 1.0f / 60});
    }
    cases.push_back({"one", scatter(1, 0, 0, 18), 1.0f / 60, false});
    cases.push_back({"none", Crowd{}, 1.0f / 60, false});
    {
        Crowd alone = scatter(30, 0.2f, 0.2f, 19);
        for (size_t i = 1; i < alone.present.size(); ++i) alone.present[i] = 0;
        cases.push_back({"one present among others", alone, 1.0f / 60, false});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result want = allPairs(c.crowd, c.dt);
        const Result got = pushed(c.crowd, c.dt);
        if (c.pushes) {
            ASSERT_GT(want.pushes, 0);
        } else {
            ASSERT_EQ(want.pushes, 0);
        }
        ASSERT_EQ(got.at.size(), want.at.size());
        for (size_t i = 0; i < want.at.size(); ++i)
            EXPECT_TRUE(same(got.at[i], want.at[i])) << "slot " << i << ": " << got.at[i].x << "," << got.at[i].z
                                                     << " against " << want.at[i].x << "," << want.at[i].z;
    }
}

// Frame after frame the kept pairs give what every pair gives, while the crowd walks, loses
// and gains slots, switches them off, grows and piles up.
TEST(CrowdPushTest, KeptPairsMatchEveryPairFrameAfterFrame) {
    struct Case {
        std::string name;
        Crowd crowd;
        float dt;
        // Changes the crowd before frame f.
        void (*change)(Crowd&, int f);
        // The kept pairs must serve some frames.
        bool reuses;
    };
    const auto walkIn = [](int n, unsigned seed) {
        Crowd rows = scatter(n, 0, 0, seed);
        std::mt19937 g(seed + 100);
        std::uniform_real_distribution<float> jitter(-0.25f, 0.25f);
        for (int i = 0; i < n; ++i)
            rows.at[static_cast<size_t>(i)] = {static_cast<float>(i % 20) * 0.45f - 4.5f + jitter(g), 0,
                                               4.0f + static_cast<float>(i / 20) * 0.45f + jitter(g)};
        return rows;
    };
    std::vector<Case> cases;
    cases.push_back({"walking rows", walkIn(200, 1), 1.0f / 60, [](Crowd&, int) {}, true});
    cases.push_back({"deaths move the last slot in", walkIn(200, 2), 1.0f / 60,
                     [](Crowd& c, int f) {
                         if (f % 4 != 3) return;
                         c.agents[7] = c.agents.back();
                         c.at[7] = c.at.back();
                         c.present[7] = c.present.back();
                         c.agents.pop_back();
                         c.at.pop_back();
                         c.present.pop_back();
                     },
                     true});
    cases.push_back({"a newcomer among them", walkIn(150, 3), 1.0f / 60,
                     [](Crowd& c, int f) {
                         if (f != 5) return;
                         c.agents.push_back(Agent{{0, 0, -1}, {}, 0.2f, 1.6f, true});
                         c.at.push_back(c.at[20]);
                         c.present.push_back(1);
                     },
                     true});
    cases.push_back({"slots switched off and on", walkIn(200, 4), 1.0f / 60,
                     [](Crowd& c, int f) {
                         if (f == 4) c.present[30] = 0;
                         if (f == 8) c.present[30] = 1;
                     },
                     true});
    cases.push_back({"a radius grows", walkIn(200, 5), 1.0f / 60,
                     [](Crowd& c, int f) {
                         if (f == 6) c.agents[40].radius = 1.5f;
                     },
                     true});
    cases.push_back({"one jumps away and back", walkIn(200, 6), 1.0f / 60,
                     [](Crowd& c, int f) {
                         if (f == 3) c.at[50].x += 0.3f;
                         if (f == 5) c.at[50].x -= 0.3f;
                     },
                     true});
    cases.push_back({"one walks far out and back", walkIn(200, 9), 1.0f / 60,
                     [](Crowd& c, int f) {
                         if (f == 4) c.at[60].x += 5000.0f;
                         if (f == 9) c.at[60].x -= 5000.0f;
                     },
                     true});
    cases.push_back({"all switched off a while", walkIn(120, 10), 1.0f / 60,
                     [](Crowd& c, int f) {
                         for (char& p : c.present) p = f >= 5 && f < 8 ? 0 : 1;
                     },
                     true});
    cases.push_back({"pile", scatter(200, 1, 1, 7), 1.0f / 60, [](Crowd&, int) {}, false});
    cases.push_back({"pushed far within one frame", scatter(200, 12, 0.5f, 8), 0.1f, [](Crowd&, int) {}, false});

    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trovek::CrowdPush crowd;
        Crowd want = c.crowd;
        Crowd got = c.crowd;
        int reused = 0;
        int pushes = 0;
        for (int f = 0; f < 16; ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            c.change(want, f);
            c.change(got, f);
            // Walkers close in on the hero's line, the first rows slowest, so the crowd presses.
            for (size_t i = 0; i < want.at.size(); ++i)
                if (want.agents[i].speed > 0) {
                    const float stride = c.dt * 1.6f * (want.at[i].z - 3.0f) * 0.25f;
                    want.at[i].z -= stride;
                    got.at[i].z -= stride;
                }
            const Result w = allPairs(want, c.dt);
            pushes += w.pushes;
            const auto flags = std::make_unique<bool[]>(got.present.size());
            for (size_t i = 0; i < got.present.size(); ++i) flags[i] = got.present[i] != 0;
            crowd.push(got.agents.data(), got.at.data(), flags.get(), static_cast<int>(got.at.size()), c.dt);
            reused += crowd.reusedLast() ? 1 : 0;
            want.at = w.at;
            ASSERT_EQ(got.at.size(), want.at.size());
            for (size_t i = 0; i < want.at.size(); ++i)
                ASSERT_TRUE(same(got.at[i], want.at[i])) << "slot " << i << ": " << got.at[i].x << "," << got.at[i].z
                                                         << " against " << want.at[i].x << "," << want.at[i].z;
        }
        EXPECT_GT(pushes, 0);
        if (c.reuses) {
            EXPECT_GT(reused, 0);
        }
    }
}

// Two slots anchored above and below the ground are farther apart than on it: once the crowd
// lands, pushes that close them in within one pass must still find them, so a stray is
// measured with the anchor's height until it is anchored again.
TEST(CrowdPushTest, AnchorsAboveTheGroundStillFindPairsOnceLevel) {
    // D and C press a and b toward each other from outside; a and b start just beyond the
    // reach plus margin of their anchors and meet within the landing frame's pass.
    Crowd c;
    const auto add = [&c](float x, float y) {
        c.agents.push_back(Agent{{0, 0, -1}, {}, 0.2f, 1.6f, true});
        c.at.emplace_back(x, y, 0.0f);
        c.present.push_back(1);
    };
    add(-0.5f, 0.0f);    // D
    add(1.085f, 0.0f);   // C
    add(0.0f, 0.09f);    // a
    add(0.585f, -0.09f); // b
    const float dt = 0.0475f;
    Trovek::CrowdPush crowd;
    Crowd want = c;
    Crowd got = c;
    int pushes = 0;
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        if (f == 1)
            for (Crowd* k : {&want, &got}) {
                for (Vector3& p : k->at) p.y = 0.0f;
                k->at[0].x = k->at[2].x - 0.3f;
                k->at[1].x = k->at[3].x + 0.3f;
            }
        const Result w = allPairs(want, dt);
        pushes += w.pushes;
        const auto flags = std::make_unique<bool[]>(got.present.size());
        for (size_t i = 0; i < got.present.size(); ++i) flags[i] = got.present[i] != 0;
        crowd.push(got.agents.data(), got.at.data(), flags.get(), static_cast<int>(got.at.size()), dt);
        if (f == 1) {
            EXPECT_TRUE(crowd.reusedLast());
        }
        want.at = w.at;
        for (size_t i = 0; i < want.at.size(); ++i)
            ASSERT_TRUE(same(got.at[i], want.at[i])) << "slot " << i << ": " << got.at[i].x << "," << got.at[i].z
                                                     << " against " << want.at[i].x << "," << want.at[i].z;
    }
    EXPECT_GT(pushes, 0);
}

}  // namespace
