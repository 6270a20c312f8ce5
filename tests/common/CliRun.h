#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

// parcelo-cli run as the program users script: its exit status and what it printed (stdout and stderr).
struct CliRun {
    int status = -1;
    std::string output;
};

// Runs the program at `cli` with `arguments` (shell words, quoted by the caller).
inline CliRun RunCli(const std::string& cli, const std::string& arguments) {
    CliRun run;
    const std::string command = "'" + cli + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
        run.output.append(buf, n);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// `text` as one shell word.
inline std::string ShellWord(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}
