#include "CliCommands.h"

#include "CliProgram.h"

void AddAllCommands(CliProgram& cli) {
    cli.Describe("customer", "customers and their phones");
    cli.Describe("db", "the service database itself");
    cli.Describe("dong", "neighbourhoods");
    cli.Describe("favourites", "favourite-address lists");
    cli.Describe("order", "one order");
    cli.Describe("orders", "lists of orders");
    cli.Describe("settlement", "company settlement statements and workbooks");
    AddCustomerFindCommand(cli);
    AddDbCreateCommand(cli);
    AddDongSearchCommand(cli);
    AddFavouritesCommands(cli);
    AddOrderPlaceCommands(cli);
    AddOrderShowCommand(cli);
    AddPointsCommands(cli);
    AddQuoteCommand(cli);
    AddSettlementCommands(cli);
    AddTrackingCommands(cli);
}
