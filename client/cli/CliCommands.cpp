#include "CliCommands.h"

// Sub-commands live in Cli<Name>Command.cpp files; each adds its line here.
const std::vector<CliCommand>& CliCommandTable() {
    static const std::vector<CliCommand> table = {};
    return table;
}
