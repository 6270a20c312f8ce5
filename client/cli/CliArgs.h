#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// Command-line words of one sub-command: "--name value" options (repeatable), "--flag" switches and
// positional words. Which names take a value is declared up front, so a missing value is an error.
class CliArgs {
public:
    // `valued` lists the options that take a value, `flags` those that do not. Unknown options and
    // missing values leave an error message in Error().
    CliArgs(const std::vector<std::string>& words, const std::vector<std::string>& valued,
            const std::vector<std::string>& flags);

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

    std::optional<std::string> Value(const std::string& name) const;
    std::vector<std::string> Values(const std::string& name) const;
    bool Flag(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return m_positional; }

private:
    std::map<std::string, std::vector<std::string>> m_values;
    std::vector<std::string> m_flags;
    std::vector<std::string> m_positional;
    std::string m_error;
};

// Exit statuses of parcelo-cli.
enum CliExit { CliOk = 0, CliFailed = 1, CliBadInput = 2 };
