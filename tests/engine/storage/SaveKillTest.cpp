// A child process saves in a loop and is killed at random moments; every reopened store must
// hold a complete value, and never one older than what the child had reported as saved.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/storage/SaveStore.h"

using namespace engine;

namespace kill_test {

struct Snapshot {
    int counter = -1;
    std::vector<int> values;
    std::string text;
    static void describe(FieldList<Snapshot>& f) {
        f.field("counter", &Snapshot::counter);
        f.field("values", &Snapshot::values);
        f.field("text", &Snapshot::text);
    }
};

Snapshot snapshot(int i) {
    Snapshot s;
    s.counter = i;
    s.values.assign(2000, i);
    s.text.assign(2000, static_cast<char>('a' + i % 26));
    return s;
}

// Saves snapshot i, then the counter i, then reports one byte; never returns.
[[noreturn]] void saveForever(const std::filesystem::path& file, int start, int report) {
    auto store = SaveStore::open(file);
    for (int i = start; i < start + 100000; ++i) {
        store->save("Snapshot", snapshot(i));
        store->save("Counter", i);
        const char done = 1;
        if (write(report, &done, 1) != 1) _exit(2);
    }
    _exit(0);
}

// Commits snapshot i, the counter i and the grant i in one batch, then reports; never returns.
[[noreturn]] void commitForever(const std::filesystem::path& file, int start, int report) {
    auto store = SaveStore::open(file);
    for (int i = start; i < start + 100000; ++i) {
        auto batch = store->batch();
        batch.save("Counter", i).save("Snapshot", snapshot(i)).save("Grant", std::vector<int>(500, i));
        if (!batch.commit()) _exit(3);
        const char done = 1;
        if (write(report, &done, 1) != 1) _exit(2);
    }
    _exit(0);
}

}  // namespace kill_test

using namespace kill_test;

namespace {

// Starts `writer` in a child, lets it report `acknowledged` writes, kills it; false when the
// child stopped reporting before that.
template <class Writer>
bool killAfter(int acknowledged, Writer writer) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(fds[0]);
        writer(fds[1]);
    }
    close(fds[1]);
    int read = 0;
    while (read < acknowledged) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 30000) <= 0) break;  // a guard against a stuck child, not a timing
        char b;
        if (::read(fds[0], &b, 1) != 1) break;
        ++read;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    return read == acknowledged;
}

TEST(SaveKill, AKilledBatchLeavesAllOfItOrNone) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trovek-kill-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const auto file = folder / "trovek.db";
    Random::seed(20240310);
    int next = 0;
    for (int round = 0; round < 12; ++round) {
        const int acknowledged = Random::range(1, 25);
        ASSERT_TRUE(killAfter(acknowledged, [&](int report) { commitForever(file, next, report); }))
            << "the child stopped reporting in round " << round;
        auto store = SaveStore::open(file);
        const int counter = store->load("Counter", -1);
        ASSERT_GE(counter, next + acknowledged - 1) << "a reported commit was lost in round " << round;
        const Snapshot s = store->load("Snapshot", Snapshot{});
        EXPECT_EQ(s.counter, counter) << "half a batch in round " << round;
        EXPECT_EQ(s.values, snapshot(counter).values);
        EXPECT_EQ(store->load("Grant", std::vector<int>{}), std::vector<int>(500, counter));
        EXPECT_TRUE(store->setAside().empty());
        next = counter + 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

TEST(SaveKill, EveryReopenedStoreHoldsACompleteValue) {
    std::string pattern = (std::filesystem::temp_directory_path() / "trovek-kill-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const auto file = folder / "trovek.db";
    Random::seed(20240309);

    int next = 0;
    // A few hundred kills, each at a moment the child chose by how far it got.
    for (int round = 0; round < 300; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveForever(file, next, fds[1]);
        }
        close(fds[1]);

        // Let the child finish a random number of saves, then kill it wherever it is.
        const int acknowledged = Random::range(1, 25);
        int read = 0;
        while (read < acknowledged) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 30000) <= 0) break;  // a guard against a stuck child, not a timing
            char b;
            if (::read(fds[0], &b, 1) != 1) break;
            ++read;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_EQ(read, acknowledged) << "the child stopped reporting in round " << round;

        auto store = SaveStore::open(file);
        const Snapshot s = store->load("Snapshot", Snapshot{});
        const int counter = store->load("Counter", -1);
        ASSERT_GE(s.counter, next + acknowledged - 1) << "a reported save was lost in round " << round;
        EXPECT_TRUE(counter == s.counter || counter == s.counter - 1) << counter << " vs " << s.counter;
        const Snapshot expected = snapshot(s.counter);
        EXPECT_EQ(s.values, expected.values) << "a mixed value in round " << round;
        EXPECT_EQ(s.text, expected.text);
        EXPECT_TRUE(store->setAside().empty());
        next = s.counter + 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
