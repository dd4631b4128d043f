/*
 * Plays a run of days one after another, each in a child process it starts and waits for before
 * moving on. The settings become an argument vector, and the child's wait status decides between
 * the next day, another attempt and the end of the run. No game state is held here: one day
 * reaches the next through the data folder.
 */
#include "app/DayPlan.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace Trovek::App {

std::vector<std::string> DayPlan::Arguments(const DayPlanSettings& s, int day, bool kill) {
    std::vector<std::string> arguments = {"trovek",    "--headless", "--day",     std::to_string(day),
                                          "--seed",    std::to_string(s.seed),    "--chapters",
                                          std::to_string(s.chapters),             "--data-dir",
                                          s.dataDir.string(),        "--content", s.content.string()};
    // A negative count means no cap and is passed on by leaving the option out, since the command
    // line refuses "--frames -1".
    if (s.frames >= 0) {
        arguments.push_back("--frames");
        arguments.push_back(std::to_string(s.frames));
    }
    if (kill) {
        arguments.push_back("--kill-at");
        arguments.push_back(std::to_string(day) + ":" + std::to_string(s.killAfter));
    }
    return arguments;
}

namespace {

// The child's wait status; -1 when it could not be started.
int spawnAndWait(const std::string& program, const std::vector<std::string>& arguments, std::string& why) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Lines still buffered here could otherwise come out after the child's own on a shared stdout.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so errno is not consulted here.
    if (const int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ); error != 0) {
        why = std::strerror(error);
        return -1;
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs; giving up then would report a
    // running day as not started.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) {
            why = std::strerror(errno);
            return -1;
        }
    return status;
}

}  // namespace

int DayPlan::Run(const DayPlanSettings& s) {
    auto say = [&](const std::string& line) {
        if (s.print) s.print(line);
    };
    for (int day = 1; day <= s.days; ++day) {
        for (int attempt = 1;; ++attempt) {
            // The restart must not get the order again: killed on all three attempts, the day
            // would end the run with 5.
            const bool kill = s.killAfter >= 0 && day == s.killDay && attempt == 1;
            std::string why;
            const int status = spawnAndWait(s.program, Arguments(s, day, kill), why);
            if (status < 0) {
                say("day " + std::to_string(day) + ": the process could not be started: " + why);
                return 5;
            }
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) break;
            if (WIFEXITED(status)) {
                say("day " + std::to_string(day) + ": the process failed with status " +
                    std::to_string(WEXITSTATUS(status)));
                return WEXITSTATUS(status);
            }
            const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            if (attempt >= Attempts) {
                say("day " + std::to_string(day) + ": the process was killed " + std::to_string(attempt) +
                    " times; giving up");
                return 5;
            }
            say("day " + std::to_string(day) + ": the process was killed (signal " + std::to_string(signal) +
                "); starting it again");
        }
    }
    say("played " + std::to_string(s.days) + " days");
    return 0;
}

}  // namespace Trovek::App
