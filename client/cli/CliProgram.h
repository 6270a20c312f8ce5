#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

// Exit statuses of parcelo-cli.
enum CliExit { CliOk = 0, CliFailed = 1, CliBadInput = 2 };

// parcelo-cli's command tree (CLI11): commands added by path, the exit status of the one chosen, words that
// do not parse mapped to CliBadInput with the reason on stderr, --help for every command and --version.
// Thread use: the main thread.
class CliProgram {
public:
    CliProgram();

    // Adds the command at `path` ("order show"). Groups on the way are made once and shared, so "order show"
    // and "order note" sit under one "order". When the command is chosen, `run` is called after its options
    // have been parsed and checked, and its value is the exit status. Add options to the returned command.
    CLI::App& Add(const std::string& path, const std::string& summary, std::function<int()> run);
    // The summary of a group made by Add (shown in the help of its parent).
    void Describe(const std::string& path, const std::string& summary);

    CLI::App& App() { return m_app; }

    // Parses the words and runs the chosen command: its status, 0 for --help and --version, CliBadInput when
    // the words do not parse, CliFailed when the command throws.
    int Run(int argc, const char* const* argv);

private:
    CLI::App& Group(const std::string& path);

    CLI::App m_app;
    int m_status = CliOk;
};

// Prints "parcelo-cli <command>: <message>" on stderr and returns `status`: `return CliFail(...)`.
int CliFail(int status, const std::string& command, const std::string& message);

// A validator from a parser: the option's text must parse (to true or to a value), else "'<text>' <what>".
template <typename Parse> CLI::Validator CliParses(Parse parse, std::string what) {
    return CLI::Validator(
        [parse, what](std::string& text) { return parse(text) ? std::string() : "'" + text + "' " + what; },
        "");
}
