#pragma once
// A boss duel played without a display, from home and back, through the screens a player
// uses: the home's duel button opens the duel panel, its fight button spends a ticket and
// starts the duel, the scripted player (ScriptedPlayer) plays the battle to its end, and the
// run ends once the home root is back and the panel has reopened. It then reports the duel's
// damage, the week's score, the rank and what the store holds for the variant.
//
// Like the chapter run it works in the current world, seeds the engine's generator and steps
// on a fixed delta with a manual wall clock, so a run repeats exactly.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Trovek::App {

struct DuelSettings {
    uint32_t seed = 1;
    float delta = 1.0f / 60.0f;
    // Game seconds without a result before the run gives up (a duel lasts while the hero
    // stands, or until the boss falls).
    double timeLimit = 60 * 60;
    int maxFrames = -1;
    std::string record = "MainGameData";
    // The game manager loaded the record (a day's run): the run neither reloads it nor brings
    // the hero's weapons; the duel is fought with what its board gives, placed by the player.
    bool recordLoaded = false;
    std::function<void(const std::string&)> print;
};

enum class DuelOutcome { Running, Ended, Refused, TimeUp, Broken, Stopped };

struct DuelReport {
    DuelOutcome outcome = DuelOutcome::Running;
    int ticketsBefore = 0;
    int ticketsAfter = 0;
    long long damage = 0;
    // The week's score before and after the duel.
    int scoreBefore = 0;
    int score = 0;
    int rank = 0;
    int savedScore = 0;
    int countTrigger = 0;
    bool won = false;
    int frames = 0;
    double gameTime = 0;
    std::string broken;
};

class DuelRun {
public:
    explicit DuelRun(DuelSettings settings = {});
    ~DuelRun();
    DuelRun(const DuelRun&) = delete;
    DuelRun& operator=(const DuelRun&) = delete;

    DuelOutcome run();
    void step();
    bool finished() const { return report_.outcome != DuelOutcome::Running; }
    const DuelReport& report() const { return report_; }
    // 0 the duel ended and its score was saved, 1 no duel started, 2 no result in time, 3 a
    // rule broken; 0 for a run stopped at its frame limit.
    static int ExitStatus(DuelOutcome outcome);
    // Once a stopped duel was given up from the pause menu and home is back: reads the week's
    // score, rank and tickets as after an ended duel. Giving up forfeits the duel, so a score
    // that moved breaks a rule.
    void Surrendered();
    std::string FinalLine() const;

private:
    struct State;
    void say(const std::string& line) const;
    void prepareHome();
    void play();
    void fail(const std::string& rule);
    void finish();
    // The panel's and the store's score, rank and tickets into the report.
    void readBack();

    DuelSettings settings_;
    std::unique_ptr<State> state_;
    DuelReport report_;
};

}  // namespace Trovek::App
