// trovek: headless, the program plays the first fight of the game's content and reports it.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "battle/BattleContentCheck.h"
#include "battle/FightRun.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Format.h"
#include "engine/data/DataError.h"
#include "engine/platform/LocalServices.h"
#include "engine/scene/World.h"
#include "engine/storage/DataDirectory.h"
#include "engine/time/Clock.h"

namespace {

const char* outcomeText(Trovek::FightOutcome outcome) {
    switch (outcome) {
        case Trovek::FightOutcome::Victory: return "victory";
        case Trovek::FightOutcome::Defeat: return "defeat";
        case Trovek::FightOutcome::TimeUp: return "time up";
        case Trovek::FightOutcome::Running: break;
    }
    return "stopped";
}

}  // namespace

int main(int argc, char** argv) {
    const Trovek::App::ParseResult parsed = Trovek::App::CommandLine::parse(argc, argv, TROVEK_CONTENT_DIR);
    if (!parsed.ok()) {
        std::fprintf(stderr, "trovek: %s\n", parsed.error.c_str());
        return 2;
    }
    const Trovek::App::Options& options = parsed.options;
    if (options.help) {
        std::fputs(Trovek::App::CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (options.dataDir) engine::DataDirectory::set(*options.dataDir);
    const int frames = options.frames.value_or(-1);  // -1: until the fight is over
    const std::string content = options.content.string();

    // The outside services are local stand-ins, configured from the data folder.
    std::unique_ptr<engine::LocalServices> services;
    try {
        services = std::make_unique<engine::LocalServices>(engine::DataDirectory::path());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trovek: the outside services could not be set up: %s\n", e.what());
        return 1;
    }

    engine::World& world = engine::World::current();
    // The fight's clock is its frames, so every run prints the same.
    world.setWallClock(std::make_unique<engine::ManualWallClock>());
    int status = 0;
    try {
        engine::AssetDatabase::current().loadFolder(content);
        // Bad level, rate or duel data stops here with its file and entry, not in a battle.
        Trovek::BattleContentCheck::Check();
        Trovek::FightRun fight;
        std::printf("%s\n", engine::format("{0} enemies walk in; the hero has {1:0} health", fight.enemiesAlive(),
                                           fight.heroHealth())
                                .c_str());
        int nextReport = 1;
        while (!fight.finished() && (frames < 0 || fight.frames() < frames)) {
            fight.step();
            if (fight.time() + 1e-4f >= static_cast<float>(nextReport)) {
                std::printf("%s\n", engine::format("t={0}s enemies={1} projectiles={2} hero={3:0}", nextReport,
                                                   fight.enemiesAlive(), fight.projectilesLive(), fight.heroHealth())
                                        .c_str());
                ++nextReport;
            }
        }
        std::printf("%s\n", engine::format("{0} at {1:0.00}s after {2} frames: {3} kills, {4} enemies left, hero {5:0}",
                                           outcomeText(fight.outcome()), fight.time(), fight.frames(), fight.kills(),
                                           fight.enemiesAlive(), fight.heroHealth())
                                .c_str());
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "trovek: --content \"%s\": %s\n", content.c_str(), e.what());
        status = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trovek: the fight could not be set up: %s\n", e.what());
        status = 1;
    }
    engine::World::shutdown();
    return status;
}
