#pragma once
// A mine level played without a display, from home and back (`trovek --headless --mode mine`):
// the mine's panel (content template "DungeonMine") is placed in the home root as the home
// scene places it, opened with its home button, and its next-level button spends a ticket
// (the day's two come with the panel's daily reset). The battle is played by the chapter
// run's scripted player, which also spins the fortune wheel when it is offered and claims its
// prize in the reward popup (the HUD template is placed for it). The run reports the level
// played, the loot, and what the save store holds afterwards.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/ChapterRun.h"

namespace Trovek::App {

struct MineSettings {
    uint32_t seed = 1;
    int maxFrames = -1;
    // The game manager loaded the record and the HUD is placed (a day's run): the run neither
    // reloads the record nor brings the hero's weapons.
    bool recordLoaded = false;
    std::function<void(const std::string&)> print;
};

struct MineReport {
    ChapterOutcome outcome = ChapterOutcome::Running;
    int levelBefore = 0;
    int levelAfter = 0;
    // The level index the battle played; -1 when none started.
    int playedIndex = -1;
    int ticketsBefore = 0;
    int ticketsAfter = 0;
    int wheelSpins = 0;
    // "50 Coin, 3 Gem": the lines the result listed and granted.
    std::string loot;
    // What the save store holds after the run.
    std::string saved;
};

class MineRun {
public:
    explicit MineRun(MineSettings settings = {});
    ~MineRun();
    MineRun(const MineRun&) = delete;
    MineRun& operator=(const MineRun&) = delete;

    ChapterOutcome run();
    const MineReport& report() const { return report_; }
    const ChapterRun* chapter() const { return chapter_.get(); }
    std::string FinalLine() const;

private:
    bool Play(engine::SceneObject& homeRoot);
    void Finish();
    // The lines the result popup lists, once it is shown; empty before.
    std::string ResultLoot() const;
    void say(const std::string& line) const;

    MineSettings settings_;
    MineReport report_;
    std::unique_ptr<ChapterRun> chapter_;
};

// The program's mine mode: loads nothing itself (the content is loaded and checked), plays one
// mine level and prints it; returns the exit status (0 victory, 1 defeat, 2 no result, 3 a
// rule broken).
int RunMineMode(uint32_t seed, int maxFrames);

}  // namespace Trovek::App
