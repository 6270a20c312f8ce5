#include "CliCommands.h"
#include "CliProgram.h"

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, ""); // output follows the user's locale; SQL text never does
    CliProgram cli;
    AddAllCommands(cli);
    return cli.Run(argc, argv);
}
