#include "CliCommands.h"

int RunQuoteCommand(const std::vector<std::string>& args);
int RunDbCreate(const std::vector<std::string>& args);
int RunOrderShow(const std::vector<std::string>& args);

// Sub-commands live in Cli<Name>Command.cpp files; each adds its line here.
const std::vector<CliCommand>& CliCommandTable() {
    static const std::vector<CliCommand> table = {
        {"db create", "create the service database (--demo adds the demo world) at --db <location>", RunDbCreate},
        {"quote", "generate, time and price the candidate routes of a consignment", RunQuoteCommand},
        {"order show", "print a stored order as JSON: --db <location> <ReceiptID>", RunOrderShow},
    };
    return table;
}
