// trovek: opens the game's window (WindowProgram.h); with --headless the program plays a chapter (or, with --mode duel, a boss duel) of the
// game's content with a scripted player,
// from home and back, and reports it. Exit status: 0 victory, 1 defeat, 2 no result within
// 30 minutes of game time, 3 a rule of the battle broken; 2 also for a bad command line and 1
// for content that does not load. With --days N it plays N days, a process each (DayPlan.h
// gives their statuses).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ChapterRun.h"
#include "app/CommandLine.h"
#include "app/DuelRun.h"
#include "app/DayPlan.h"
#include "app/DayRun.h"
#include "app/MineRun.h"
#include "app/WindowProgram.h"
#include "battle/BattleContentCheck.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Format.h"
#include "engine/data/DataError.h"
#include "engine/platform/LocalServices.h"
#include "engine/scene/World.h"
#include "engine/storage/DataDirectory.h"
#include "engine/time/Clock.h"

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
    const std::string content = options.content.string();
    if (options.days > 0 && options.day == 0) {
        Trovek::App::DayPlanSettings plan;
        plan.days = options.days;
        plan.seed = options.seed;
        plan.chapters = options.chapters;
        plan.frames = options.frames.value_or(-1);
        plan.dataDir = engine::DataDirectory::path();
        plan.content = std::filesystem::absolute(options.content);
        plan.killDay = options.killDay;
        plan.killAfter = options.killAfter;
        plan.print = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
        return Trovek::App::DayPlan::Run(plan);
    }

    // The outside services are local stand-ins, configured from the data folder.
    std::unique_ptr<engine::LocalServices> services;
    try {
        services = std::make_unique<engine::LocalServices>(engine::DataDirectory::path());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trovek: the outside services could not be set up: %s\n", e.what());
        return 1;
    }

    engine::World& world = engine::World::current();
    // The run's clock is its frames, so every run with the same seed prints the same; the
    // window's is the real one.
    if (options.headless) world.setWallClock(std::make_unique<engine::ManualWallClock>());
    int status = 0;
    try {
        engine::AssetDatabase::current().loadFolder(content);
        // Bad level, rate or duel data stops here with its file and entry, not in a battle.
        Trovek::BattleContentCheck::Check();
        if (!options.headless) {
            Trovek::App::WindowProgramSettings window;
            window.frames = options.frames.value_or(-1);
            window.screenshot = options.screenshot;
            window.seed = options.seed;
            window.error = [](const std::string& line) { std::fprintf(stderr, "trovek: %s\n", line.c_str()); };
            status = Trovek::App::RunWindowProgram(window);
            engine::World::shutdown();
            return status;
        }
        if (options.day > 0) {
            Trovek::App::DaySettings day;
            day.day = options.day;
            day.seed = options.seed;
            day.chapterLimit = options.chapters;
            day.chapterFrames = options.frames.value_or(-1);
            day.duelFrames = options.frames.value_or(day.duelFrames);
            if (options.killDay == options.day) day.killAfter = options.killAfter;
            day.print = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
            Trovek::App::DayRun run(day);
            status = run.run();
            engine::World::shutdown();
            return status;
        }
        if (options.mode == Trovek::App::RunMode::Mine) {
            status = Trovek::App::RunMineMode(options.seed, options.frames.value_or(-1));
        } else if (options.mode == Trovek::App::RunMode::Duel) {
            Trovek::App::DuelSettings duel;
            duel.seed = options.seed;
            duel.maxFrames = options.frames.value_or(-1);
            duel.print = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
            Trovek::App::DuelRun run(duel);
            const Trovek::App::DuelOutcome outcome = run.run();
            std::printf("%s\n", run.FinalLine().c_str());
            if (!run.report().broken.empty()) std::printf("broken: %s\n", run.report().broken.c_str());
            status = Trovek::App::DuelRun::ExitStatus(outcome);
        } else {
            Trovek::App::ChapterSettings settings;
            settings.chapter = options.chapter;
            settings.seed = options.seed;
            settings.maxFrames = options.frames.value_or(-1);
            settings.print = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
            Trovek::App::ChapterRun run(settings);
            const Trovek::App::ChapterOutcome outcome = run.run();
            std::printf("%s\n", run.FinalLine().c_str());
            if (!run.report().broken.empty()) std::printf("broken: %s\n", run.report().broken.c_str());
            status = Trovek::App::ChapterRun::ExitStatus(outcome);
        }
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "trovek: --content \"%s\": %s\n", content.c_str(), e.what());
        status = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trovek: the chapter could not be set up: %s\n", e.what());
        status = 1;
    }
    engine::World::shutdown();
    return status;
}
