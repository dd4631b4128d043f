#pragma once
// A chapter played without a display, from home and back: the play action takes the energy,
// the home scene hands the hero over and the loading overlay adds the battle scene; a scripted
// player (ScriptedPlayer) then plays it with what a player has, and the run ends once the
// battle scene is gone and the home root is back, or at the time limit.
//
// The run works in the current world, whose asset database holds the content. It seeds the
// engine's generator and steps the world on a fixed delta, advancing a manual wall clock with
// the frames, so a run repeats exactly.
//
// Every frame of the battle it checks: list position i of the enemies is movement slot i and
// the table counts exactly the live enemies; the battle inventory's weapon stacks are the
// weapons brought and placed; stars are never negative; no wave ends twice. The first broken
// rule stops the run (outcome Broken, the rule in `broken`).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Trovek {
class GameBattleManager;
}

namespace Trovek::App {

class ScriptedPlayer;

struct ChapterSettings {
    int chapter = 1;
    uint32_t seed = 1;
    float delta = 1.0f / 60.0f;
    // Game seconds without a result before the run gives up.
    double timeLimit = 30 * 60;
    // Frames at most; -1 for no limit.
    int maxFrames = -1;
    // The save record asset the run plays on.
    std::string record = "MainGameData";
    // The selected hero's level for this run; 0 keeps the record's.
    int heroLevel = 0;
    // Gems in the wallet before the run; -1 keeps the record's.
    int gems = -1;
    // The hero record's own weapons are equipped at home, so the hand-over brings them.
    bool bringWeapons = true;
    // Multiplies the battle hero's maximum health (a test's weak hero); 1 leaves it.
    double heroHealthScale = 1.0;
    // The scripted player drags one offer onto the board per placement phase.
    bool placeOffers = true;
    // One line per event that matters; null prints nothing.
    std::function<void(const std::string&)> print;
    // A side mode's screen in place of the home screen's play action: given the home root,
    // it starts the battle; false when it refused. Null plays the chapter.
    std::function<bool(engine::SceneObject& homeRoot)> play;
    // The waves the battle shows; 0 takes the chapter's.
    int waves = 0;
};

enum class ChapterOutcome { Running, Victory, Defeat, TimeUp, Broken, Stopped };

struct ChapterReport {
    ChapterOutcome outcome = ChapterOutcome::Running;
    int wavesEnded = 0;
    int waves = 0;
    double gameTime = 0;
    double wallSeconds = 0;
    int frames = 0;
    int kills = 0;
    int merges = 0;
    int rerolls = 0;
    int starsEarned = 0;
    int starsSpent = 0;
    double heroHealth = 0;
    bool revived = false;
    bool backHome = false;
    // The first rule broken, when one was.
    std::string broken;
};

class ChapterRun {
public:
    explicit ChapterRun(ChapterSettings settings = {});
    ~ChapterRun();
    ChapterRun(const ChapterRun&) = delete;
    ChapterRun& operator=(const ChapterRun&) = delete;

    // Steps until finished.
    ChapterOutcome run();
    // One frame; nothing once finished.
    void step();
    bool finished() const { return report_.outcome != ChapterOutcome::Running; }
    const ChapterReport& report() const { return report_; }
    const ScriptedPlayer* player() const;
    // The program's exit status: 0 victory, 1 defeat, 2 no result, 3 a rule broken; 0 for a
    // run stopped at its frame limit.
    static int ExitStatus(ChapterOutcome outcome);
    static const char* OutcomeText(ChapterOutcome outcome);
    std::string FinalLine() const;

private:
    struct State;
    void say(const std::string& line) const;
    void prepareHome();
    void play();
    void check(GameBattleManager& battle);
    void fail(const std::string& rule);

    ChapterSettings settings_;
    std::unique_ptr<State> state_;
    ChapterReport report_;
    bool won_ = false;
};

}  // namespace Trovek::App
