/*
 * Reads the settings file line by line, remembering the last [section] header and keeping values
 * only for the four known section and key pairs. Comment lines starting with ';' or '#', lines
 * without '=', unknown keys and empty values are skipped, so those fields keep their defaults. A
 * missing file yields no lines, so the defaults come back unchanged.
 */
#include "UpdaterSettings.h"

#include <fstream>
#include <string_view>

namespace {

// Strips spaces, tabs and carriage returns from both ends. An all-blank line such as " \r" has no
// non-blank character, so it yields an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

UpdaterSettings UpdaterSettings::Load(const std::string& installFolder) {
    UpdaterSettings settings;
    std::ifstream file(installFolder + kFileName);
    std::string section;
    std::string line;
    while (std::getline(file, line)) {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == ';' || text.front() == '#') {
            continue;
        }
        if (text.front() == '[' && text.back() == ']') {
            // A header such as "[ Server ]" sets section to "Server". A key repeated later in the
            // same section overwrites the earlier value.
            section = std::string(Trim(text.substr(1, text.size() - 2)));
            continue;
        }
        const auto eq = text.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Trim(text.substr(0, eq));
        const std::string value(Trim(text.substr(eq + 1)));
        if (value.empty()) {
            continue;
        }
        if (section == "Server" && key == "Host") {
            settings.host = value;
        } else if (section == "Server" && key == "User") {
            settings.user = value;
        } else if (section == "Server" && key == "Password") {
            settings.password = value;
        } else if (section == "CallCentre" && key == "Telephone") {
            settings.telephone = value;
        }
    }
    return settings;
}
