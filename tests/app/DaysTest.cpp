// Days played by the program, one process a day, with day 2's process killed by SIGKILL in
// the middle of the day: every start found the journal matching the record, the run started
// day 2 again, the record's items are the start plus the journal's grants minus its payments,
// and no daily loop gave more than its day's allowance.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DayPlan.h"
#include "app/RunProgram.h"
#include "app/ScratchFolder.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveStore.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Outcome = ProgramOutcome;

// The ad stand-in fills only with a key, so the day's videos can be watched.
Outcome run(const std::string& arguments) { return runProgram(arguments, "TROVEK_AD_SDK_KEY=local-key-0123456789"); }

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The whole lines that hold `part`.
std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> lines;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        const size_t start = text.rfind('\n', at);
        const size_t from = start == std::string::npos ? 0 : start + 1;
        lines.push_back(text.substr(from, text.find('\n', at) - from));
    }
    return lines;
}

// The waves a battle line ("victory: 6/6 waves, ...") counts as ended; -1 without one.
int wavesEnded(const std::string& line) {
    const size_t waves = line.find(" waves, ");
    const size_t slash = waves == std::string::npos ? waves : line.rfind('/', waves);
    const size_t from = slash == std::string::npos ? slash : line.rfind(' ', slash);
    if (from == std::string::npos) return -1;
    return std::stoi(line.substr(from + 1, slash - from - 1));
}

// Every mine level a day played began its waves (a level left at its time limit ended none).
void expectMineWaves(const std::string& output) {
    const std::vector<std::string> mines = linesWith(output, ": played the mine: ");
    EXPECT_FALSE(mines.empty()) << output;
    for (const std::string& line : mines) EXPECT_GT(wavesEnded(line), 0) << line;
}

// What the store holds, read as text, without the game's own reader.
struct Stored {
    std::map<std::string, long long> items;  // "category/id" -> units, from the record
    std::map<std::string, long long> start;
    std::vector<json> rows;
    long long next = 0;
};

Stored read(const fs::path& file) {
    Stored s;
    auto store = engine::SaveStore::open(file);
    const json record = json::parse(store->text("MainGame").value_or("{}"));
    if (record.contains("mainGameInventory") && record["mainGameInventory"].contains("slots"))
        for (const json& stack : record["mainGameInventory"]["slots"])
            s.items[stack.value("category", "") + "/" + stack.value("item", "")] += stack.value("quantity", 0LL);
    const json start = json::parse(store->text("JournalStart").value_or("{}"));
    for (const auto& [item, units] : start.items()) s.start[item] = units.get<long long>();
    s.next = std::stoll(store->text("JournalNext").value_or("0"));
    for (const std::string& key : store->keys())
        if (key.rfind("Journal.", 0) == 0) s.rows.push_back(json::parse(*store->text(key)));
    return s;
}

class DaysTest : public ::testing::Test {
protected:
    void SetUp() override { root = scratchFolder("trovek-days"); }
    void TearDown() override { fs::remove_all(root); }
    // A data folder whose videos load and play, so the free rewards can be claimed.
    fs::path dataFolder(const std::string& name) {
        const fs::path folder = root / name;
        fs::create_directories(folder);
        std::ofstream(folder / "services.json") << R"({
        "ads": {"initDelay": 0.1, "load": {"fill": true, "latency": 0.2}, "show": {"outcome": "watched", "after": 1}},
        "consent": {"canRequestAds": true, "latency": 0.1},
        "reachability": "ReachableViaLocalAreaNetwork"})";
        return folder;
    }
    fs::path root;
};

TEST_F(DaysTest, AKillInTheMiddleOfADayLosesNothingAndGrantsNothingTwice) {
    dataFolder("data");
    const Outcome r = run("--headless --days 3 --chapters 1 --seed 5 --kill-at 2:3 --data-dir " + (root / "data").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(count(r.output, "day 2: the process was killed (signal 9); starting it again"), 1) << r.output;
    // Every start (days 1, 2, 2 again, 3) checked the journal against what it loaded.
    EXPECT_EQ(count(r.output, "journal balanced"), 4) << r.output;
    EXPECT_EQ(count(r.output, "does not match"), 0) << r.output;
    for (const char* day : {"day 1 summary", "day 2 summary", "day 3 summary", "played 3 days"})
        EXPECT_EQ(count(r.output, day), 1) << day << "\n" << r.output;
    EXPECT_GT(count(r.output, "played chapter"), 2) << r.output;

    const Stored s = read(root / "data" / engine::DataDirectory::DatabaseFileName);
    ASSERT_FALSE(s.start.empty());
    ASSERT_EQ(static_cast<long long>(s.rows.size()), s.next) << "no row is missing or left over";
    std::map<std::string, long long> expected = s.start;
    for (const json& row : s.rows) expected[row["item"].get<std::string>()] += row["amount"].get<long long>();
    std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(s.items, expected) << "items = start + grants - payments";

    // Each daily loop's grants per day, at most its allowance (a grant is one row per
    // currency), and at least one on the first day where the content lets it be claimed then
    // (the daily rewards and the hunt open at chapter 2).
    const std::string firstDay = "2026-01-05";
    const struct {
        const char* why;
        const char* item;
        int perDay;
        bool onFirstDay;
    } loops[] = {
        {"FreeReward", "Currency/Coin", 3, true},
        {"FreeReward", "Currency/Gem", 2, true},
        // The seven-day reward and the long track's milestone.
        {"DailyReward", "Currency/Coin", 2, false},
        {"DailyReward", "Currency/Gem", 2, false},
        // The hunt's coins come from the hours and from its rolls; its experience only from
        // the hours, one row a grant.
        {"HuntReward", "Currency/Exp", 1, false},
        {"QuickReconFree", "Currency/Exp", 2, false},
        {"EndlessTreasure", nullptr, 1, true},
    };
    std::map<std::string, int> days;
    for (const auto& loop : loops) {
        std::map<std::string, int> perDay;
        std::map<std::pair<std::string, std::string>, int> perItem;
        for (const json& row : s.rows)
            if (row["why"] == loop.why && (!loop.item || row["item"] == loop.item) && row["amount"].get<long long>() > 0) {
                ++perDay[row["day"].get<std::string>()];
                ++perItem[{row["day"].get<std::string>(), row["item"].get<std::string>()}];
            }
        for (const auto& [day, n] : perItem) EXPECT_LE(n, loop.perDay) << loop.why << " " << day.second << " on " << day.first;
        if (loop.onFirstDay) {
            EXPECT_GT(perDay[firstDay], 0) << loop.why << " on the first day\n" << r.output;
        }
        if (std::string(loop.why) == "FreeReward")
            for (const auto& [day, n] : perDay) days[day] += n;
    }
    EXPECT_EQ(days.size(), 3u) << "each day claimed its free rewards\n" << r.output;

    // What the journal cannot tell apart, from the lines: each daily shop entry bought at most
    // once a day, and no more duels or mine levels than the day's two tickets.
    for (int day = 1; day <= 3; ++day) {
        const std::string prefix = "day " + std::to_string(day) + ": ";
        for (int entry = 1; entry <= 6; ++entry)
            EXPECT_LE(count(r.output, prefix + "bought the daily shop's entry " + std::to_string(entry) + ":"), 1)
                << prefix << entry << "\n" << r.output;
        EXPECT_LE(count(r.output, prefix + "played the duel:"), 2) << r.output;
        EXPECT_LE(count(r.output, prefix + "played the mine:"), 2) << r.output;
    }
    EXPECT_GT(count(r.output, "day 1: bought the daily shop's entry"), 0) << r.output;
    EXPECT_GT(count(r.output, "day 1: played the duel:"), 0) << r.output;
    // The duel board starts empty: a duel whose player placed nothing (a prompt left open over
    // the board) deals no damage. Given up from the pause menu, a duel adds nothing to the
    // week's score, and the line reads the score and rank back from the panel.
    const std::string damage = ": damage ";
    for (const std::string& line : linesWith(r.output, ": played the duel: ")) {
        const size_t number = line.find(damage);
        ASSERT_NE(number, std::string::npos) << line;
        EXPECT_GT(std::stoll(line.substr(number + damage.size())), 0) << line << "\n" << r.output;
        if (line.find(": stopped: ") != std::string::npos) {
            EXPECT_NE(line.find(", score 0, rank 1000, saved score 0,"), std::string::npos) << line;
        }
    }
    EXPECT_GT(count(r.output, "day 1: played the mine:"), 0) << r.output;
    expectMineWaves(r.output);
    EXPECT_GT(count(r.output, "day 1: claimed the endless chain's next free pack:"), 0) << r.output;
}

TEST_F(DaysTest, TheSameSeedPlaysTheSameDay) {
    // The videos' fills follow the run's clock, not how fast the machine runs the threads.
    std::string days[2];
    for (int i = 0; i < 2; ++i) {
        const Outcome r = run("--headless --days 1 --chapters 1 --seed 7 --data-dir " +
                              dataFolder("data" + std::to_string(i)).string());
        ASSERT_EQ(r.status, 0) << r.output;
        days[i] = r.output;
    }
    EXPECT_GT(count(days[0], "bought ShopChestGold for a video"), 0) << days[0];
    expectMineWaves(days[0]);
    EXPECT_EQ(days[0], days[1]);
}

TEST_F(DaysTest, ARunThatCannotStartADayStopsWithStatusFive) {
    Trovek::App::DayPlanSettings settings;
    settings.days = 2;
    settings.program = (root / "no-such-program").string();
    std::vector<std::string> lines;
    settings.print = [&](const std::string& line) { lines.push_back(line); };
    EXPECT_EQ(Trovek::App::DayPlan::Run(settings), 5);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("day 1: the process could not be started: ", 0), 0u) << lines[0];
}

}  // namespace
