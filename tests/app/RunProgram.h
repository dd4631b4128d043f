#pragma once
// Runs the game's program as a person would from a shell, with its output read back.

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ProgramOutcome {
    int status = -1;      // the exit status; -1 when the program did not exit by itself
    std::string output;  // stdout and stderr
};

// `environment` is put before the command ("NAME=value ..."); the arguments are the test's own.
inline ProgramOutcome runProgram(const std::string& arguments, const std::string& environment = "") {
    ProgramOutcome r;
    const std::string command =
        (environment.empty() ? "" : environment + " ") + std::string(TROVEK_PROGRAM) + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
