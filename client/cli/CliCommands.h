#pragma once

#include <string>
#include <vector>

// Each sub-command takes the words after its name and returns the process exit status (CliExit).
using CliCommandFn = int (*)(const std::vector<std::string>& args);

struct CliCommand {
    const char* name;    // "db create", "quote", ...
    const char* summary; // one line for --help
    CliCommandFn run;
};

const std::vector<CliCommand>& CliCommandTable();
