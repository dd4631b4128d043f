// trovek: headless, the program plays the first fight of the game's content and reports it.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "battle/BattleContentCheck.h"
#include "battle/FightRun.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Format.h"
#include "engine/platform/LocalServices.h"
#include "engine/scene/World.h"
#include "engine/storage/DataDirectory.h"
#include "engine/time/Clock.h"

namespace {

void usage() { std::fprintf(stderr, "usage: trovek [--headless] [--frames N] [--data-dir DIR] [--content DIR]\n"); }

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
    int frames = -1;  // until the fight is over
    std::string content = TROVEK_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--headless")) continue;
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
            continue;
        }
        if (!std::strcmp(argv[i], "--data-dir") && i + 1 < argc) {
            engine::DataDirectory::set(std::filesystem::path(argv[++i]));
            continue;
        }
        if (!std::strcmp(argv[i], "--content") && i + 1 < argc) {
            content = argv[++i];
            continue;
        }
        usage();
        return 2;
    }

    // The outside services are local stand-ins, configured from the data folder.
    std::unique_ptr<engine::LocalServices> services;
    try {
        services = std::make_unique<engine::LocalServices>(engine::DataDirectory::path());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the outside services could not be set up: %s\n", e.what());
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
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the fight could not be set up: %s\n", e.what());
        status = 1;
    }
    engine::World::shutdown();
    return status;
}
