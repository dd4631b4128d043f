#pragma once
// `trovek --headless --days N`: day k is played by a process of its own, this program started
// again (posix_spawn of /proc/self/exe with an argument vector, no shell) with the hidden
// option "--day k" and the same data folder, content and seed, so each day loads what the
// last one saved. A day whose process is killed is started again (at most 3 times); a day
// that fails otherwise ends the run with its status.
//
// Exit status: 0 when every day was played; the failing day's status (4: the journal did not
// match the record); 5 when a process could not be started or was killed 3 times.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Trovek::App {

struct DayPlanSettings {
    int days = 1;
    uint32_t seed = 1;
    int chapters = 6;
    // Frames per chapter at most; -1 for none.
    int frames = -1;
    std::filesystem::path dataDir;
    std::filesystem::path content;
    // Tests: day killDay's first process kills itself after killAfter actions.
    int killDay = 0;
    int killAfter = -1;
    std::string program = "/proc/self/exe";
    std::function<void(const std::string&)> print;
};

class DayPlan {
public:
    static constexpr int Attempts = 3;
    static int Run(const DayPlanSettings& settings);
    // The child's arguments, the program's name first.
    static std::vector<std::string> Arguments(const DayPlanSettings& settings, int day, bool kill);
};

}  // namespace Trovek::App
