#include "CliCommands.h"
#include "CliProgram.h"
#include "CliRun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

struct Command {
    std::string path; // "" for the program itself, else "order show"
    const CLI::App* app;
};

const auto kAll = [](const CLI::App*) { return true; };

// Every command and group of the real tree, parents first. Option groups are nameless sub-apps whose
// options belong to their command.
void Walk(const CLI::App& app, const std::string& path, std::vector<Command>& out) {
    out.push_back({path, &app});
    for (const CLI::App* sub : app.get_subcommands(kAll)) {
        if (!sub->get_name().empty()) {
            Walk(*sub, path.empty() ? sub->get_name() : path + " " + sub->get_name(), out);
        }
    }
}

// The options a command accepts: its own and those of its option groups.
void Options(const CLI::App& app, std::vector<const CLI::Option*>& out) {
    for (const CLI::Option* option : app.get_options()) {
        out.push_back(option);
    }
    for (const CLI::App* sub : app.get_subcommands(kAll)) {
        if (sub->get_name().empty()) {
            Options(*sub, out);
        }
    }
}

// What users type for an option: each of its names, or the positional's name.
std::vector<std::string> Spellings(const CLI::Option& option) {
    std::vector<std::string> out;
    for (const std::string& s : option.get_snames()) {
        out.push_back("-" + s);
    }
    for (const std::string& l : option.get_lnames()) {
        out.push_back("--" + l);
    }
    if (out.empty()) {
        out.push_back(option.get_name());
    }
    return out;
}

// `word` stands on its own in `text` (so "--db" is not found inside "--dbx").
bool Names(const std::string& text, const std::string& word) {
    const auto partOfName = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    };
    for (size_t pos = text.find(word); pos != std::string::npos; pos = text.find(word, pos + 1)) {
        const bool startOk = pos == 0 || !partOfName(text[pos - 1]);
        const size_t end = pos + word.size();
        if (startOk && (end == text.size() || !partOfName(text[end]))) {
            return true;
        }
    }
    return false;
}

// The tree is walked, not listed, so a new command is covered as soon as it is added.
TEST(CliHelpTest, EveryCommandsHelpSucceedsAndNamesEachOptionItAccepts) {
    CliProgram cli;
    AddAllCommands(cli);
    std::vector<Command> commands;
    Walk(cli.App(), "", commands);
    ASSERT_GT(commands.size(), 5u);

    for (const Command& c : commands) {
        SCOPED_TRACE("parcelo-cli " + c.path);
        if (!c.path.empty()) {
            EXPECT_FALSE(c.app->get_description().empty()) << "no summary";
        }
        const CliRun run = RunCli(PARCELO_CLI, c.path + " --help");
        EXPECT_EQ(run.status, CliOk) << run.output;
        std::vector<const CLI::Option*> options;
        Options(*c.app, options);
        for (const CLI::Option* option : options) {
            EXPECT_FALSE(option->get_description().empty()) << option->get_name() << " has no description";
            for (const std::string& spelling : Spellings(*option)) {
                EXPECT_TRUE(Names(run.output, spelling)) << spelling << " missing from:\n" << run.output;
            }
        }
        for (const CLI::App* sub : c.app->get_subcommands(kAll)) {
            if (sub->get_name().empty()) {
                continue;
            }
            EXPECT_TRUE(Names(run.output, sub->get_name())) << sub->get_name() << " missing from:\n"
                                                            << run.output;
        }
    }
}

} // namespace
