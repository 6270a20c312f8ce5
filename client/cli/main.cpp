#include "CliArgs.h"
#include "CliCommands.h"

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

namespace {
void PrintUsage(FILE* out) {
    std::fprintf(out, "usage: parcelo-cli <command> [options]\n\ncommands:\n");
    for (const CliCommand& c : CliCommandTable()) {
        std::fprintf(out, "  %-14s %s\n", c.name, c.summary);
    }
    std::fprintf(out,
                 "\nThe database is taken from --db, else PARCELO_DB, else the configuration file, else the\n"
                 "embedded demo database (sqlite: in the user's data folder).\n");
}
} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, ""); // output follows the user's locale; SQL text never does
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        PrintUsage(words.empty() ? stderr : stdout);
        return words.empty() ? CliBadInput : CliOk;
    }
    // Longest match first: "db create" before "db".
    const CliCommand* best = nullptr;
    size_t bestWords = 0;
    for (const CliCommand& c : CliCommandTable()) {
        std::vector<std::string> parts;
        std::string name = c.name;
        for (size_t start = 0, sp; start <= name.size(); start = sp + 1) {
            sp = name.find(' ', start);
            sp = sp == std::string::npos ? name.size() : sp;
            parts.push_back(name.substr(start, sp - start));
        }
        if (parts.size() <= words.size() && std::equal(parts.begin(), parts.end(), words.begin()) &&
            parts.size() > bestWords) {
            best = &c;
            bestWords = parts.size();
        }
    }
    if (!best) {
        std::fprintf(stderr, "parcelo-cli: unknown command '%s'\n\n", words[0].c_str());
        PrintUsage(stderr);
        return CliBadInput;
    }
    return best->run(std::vector<std::string>(words.begin() + static_cast<long>(bestWords), words.end()));
}
