/*
 * Builds the parcelo-cli command tree on CLI11 and runs one command from it. Add splits a command
 * path into words. Group then finds or creates each group on the way, and the leaf gets a callback
 * that stores its run's result in m_status. Run first matches the leading command words itself, so
 * a mistyped word is reported as an unknown command. It then lets CLI11 parse, which calls the
 * chosen command's callback, and maps errors to CliBadInput or CliFailed. A failed write of stdout
 * turns a successful status into CliFailed. Every command must be added before Run is called.
 */
#include "CliProgram.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>

#ifndef PARCELO_VERSION
#define PARCELO_VERSION "unknown"
#endif

namespace {
// Splits on whitespace by stream extraction, so repeated or trailing blanks give no empty words:
// "order show " gives {"order", "show"}, and an empty path gives no words.
std::vector<std::string> Words(const std::string& path) {
    std::vector<std::string> words;
    std::istringstream in(path);
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// "parcelo-cli order show": the command the words reached before the error.
std::string ReachedCommand(const CLI::App& root) {
    std::string name = root.get_name();
    // After parsing, even a failed one, get_subcommands() with no filter lists the subcommands
    // actually parsed; the loop follows the first one down until a level has chosen none.
    for (const CLI::App* app = &root;;) {
        const std::vector<CLI::App*> chosen = app->get_subcommands();
        if (chosen.empty()) {
            return name;
        }
        app = chosen.front();
        name += " " + app->get_name();
    }
}
} // namespace

CliProgram::CliProgram()
    : m_app("parcelo-cli: the courier service's core from the command line", "parcelo-cli") {
    m_app.set_version_flag("--version", std::string("parcelo-cli ") + PARCELO_VERSION);
    // Exactly one subcommand is required, so a bare group or root fails to parse; a call with no
    // words at all is caught earlier in Run.
    m_app.require_subcommand(1);
    m_app.footer("The database is taken from --db, else PARCELO_DB, else the configuration file, else the\n"
                 "embedded demo database (sqlite: in the user's data folder).");
}

// Walks the words from the root, reusing a subcommand with the same name or creating one that
// itself requires exactly one subcommand; an empty path returns the root.
CLI::App& CliProgram::Group(const std::string& path) {
    CLI::App* app = &m_app;
    for (const std::string& word : Words(path)) {
        const std::vector<CLI::App*> found =
            app->get_subcommands([&word](CLI::App* sub) { return sub->get_name() == word; });
        CLI::App* next = found.empty() ? nullptr : found.front();
        if (!next) {
            next = app->add_subcommand(word);
            next->require_subcommand(1);
            next->footer(""); // the database note belongs to the whole program
        }
        app = next;
    }
    return *app;
}

// The path must hold at least one word. For "order show" the leaf is "show" and the parent text is
// "order ", which Group resolves to the shared "order" group.
CLI::App& CliProgram::Add(const std::string& path, const std::string& summary, std::function<int()> run) {
    std::vector<std::string> words = Words(path);
    const std::string leaf = words.back();
    words.pop_back();
    std::string parent;
    for (const std::string& w : words) {
        parent += w + " ";
    }
    CLI::App* command = Group(parent).add_subcommand(leaf, summary);
    command->footer("");
    // Only the chosen command's callback runs, after its options are parsed and validated, so
    // m_status holds that command's result; it stays CliOk when no callback runs, as with --help.
    command->callback([this, run = std::move(run)] { m_status = run(); });
    return *command;
}

void CliProgram::Describe(const std::string& path, const std::string& summary) {
    Group(path).description(summary);
}

int CliProgram::Run(int argc, const char* const* argv) {
    // With no words at all, the root help goes to stderr and the call counts as bad input, not as
    // a help request.
    if (argc <= 1) {
        std::cerr << m_app.help();
        return CliBadInput;
    }
    // A mistyped command word is named as such, not as a missing command.
    std::string reached = m_app.get_name();
    const CLI::App* app = &m_app;
    // Stops at the first option word, at the end of argv, or at a command with no subcommands,
    // whose remaining words are its own arguments. For "parcelo-cli ordr show" this reports
    // "parcelo-cli: unknown command 'ordr'".
    for (int i = 1; i < argc && argv[i][0] != '-' && !app->get_subcommands({}).empty(); ++i) {
        const std::string word = argv[i];
        const std::vector<const CLI::App*> found =
            app->get_subcommands([&word](const CLI::App* sub) { return sub->get_name() == word; });
        if (found.empty()) {
            std::cerr << reached << ": unknown command '" << word << "'\n"
                      << "Run '" << reached << " --help' for the commands.\n";
            return CliBadInput;
        }
        app = found.front();
        reached += " " + word;
    }
    try {
        // The chosen callback runs inside parse, so an exception thrown by a command surfaces in
        // the handlers below.
        m_app.parse(argc, argv);
    } catch (const CLI::Success& e) { // --help, --version
        return m_app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::string message = e.what();
        // Only the text after the first ": " is kept, behind a fixed prefix, so "X: --foo" becomes
        // "unknown option or unexpected argument: --foo".
        if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
            const size_t colon = message.find(": ");
            message = "unknown option or unexpected argument: " +
                      (colon == std::string::npos ? message : message.substr(colon + 2));
        }
        const std::string command = ReachedCommand(m_app);
        std::cerr << command << ": " << message << "\n"
                  << "Run '" << command << " --help' for the options.\n";
        return CliBadInput;
    } catch (const std::exception& e) {
        std::cerr << ReachedCommand(m_app) << ": " << e.what() << "\n";
        return CliFailed;
    }
    // What a command printed (an invoice number, a written file) is its result: output that could not be
    // written fails the command, whatever it did.
    std::cout.flush();
    // Both the C++ stream and C stdio are flushed, because commands print through both; ferror
    // also catches a write that failed earlier and whose data has already left the buffer.
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
    // A command that already failed keeps its own status instead of being replaced.
    if (!written && m_status == CliOk) {
        std::cerr << ReachedCommand(m_app) << ": the output cannot be written\n";
        return CliFailed;
    }
    return m_status;
}

int CliFail(int status, const std::string& command, const std::string& message) {
    // Flushing stdout first keeps lines a command already printed ahead of the error when both
    // streams go to the same place.
    std::fflush(stdout);
    std::fprintf(stderr, "parcelo-cli %s: %s\n", command.c_str(), message.c_str());
    return status;
}
