#pragma once

class CliProgram;

// Every command of parcelo-cli. Each lives in its own Cli<Name>Command.cpp with one function that adds it
// (or its group of commands) to the program; AddAllCommands calls them in the order of this list.
void AddCustomerFindCommand(CliProgram& cli);
void AddDbCreateCommand(CliProgram& cli);
void AddDongSearchCommand(CliProgram& cli);
void AddFavouritesCommands(CliProgram& cli);
void AddOrderPlaceCommands(CliProgram& cli);
void AddOrderShowCommand(CliProgram& cli);
void AddPointsCommands(CliProgram& cli);
void AddQuoteCommand(CliProgram& cli);
void AddSettlementCommands(CliProgram& cli);
void AddTrackingCommands(CliProgram& cli);

void AddAllCommands(CliProgram& cli);
