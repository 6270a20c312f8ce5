#include "CliCommands.h"

#include "CliProgram.h"

void AddAllCommands(CliProgram& cli) {
    cli.Describe("db", "the service database itself");
    cli.Describe("order", "one order");
    AddDbCreateCommand(cli);
    AddOrderShowCommand(cli);
    AddPointsCommands(cli);
    AddQuoteCommand(cli);
}
