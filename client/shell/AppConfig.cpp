/*
 * Reads the program's INI configuration into one map keyed by lower-cased "section/key", and
 * answers typed questions from it. Parse walks the text line by line and tracks the current
 * section, and Load reads a file and hands its bytes to Parse. Value and SetValue both go through
 * Key, so lookups ignore case and surrounding blanks. The typed getters fall back to the class
 * defaults on empty or malformed values, and QuickServer prefers a command-line target over the
 * file.
 */
#include "AppConfig.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Both parts are trimmed and lower-cased, so "[ QuickServer ]" with " PORT" and
// Value("quickserver", "port") meet at "quickserver/port".
std::string Key(std::string_view section, std::string_view key) {
    return Lower(Trim(section)) + "/" + Lower(Trim(key));
}

} // namespace

std::filesystem::path AppConfig::DefaultPath() {
    std::filesystem::path base;
    // An empty variable counts as unset, so the search goes on to HOME and then to the temporary
    // folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / "Parcelo" / "parcelo.ini";
}

AppConfig AppConfig::Parse(std::string_view text) {
    AppConfig config;
    std::string section;
    while (!text.empty()) {
        // The last line may have no '\n'; then eol is npos, the whole remainder is the line, and
        // text becomes empty, which ends the loop.
        const size_t eol = text.find('\n');
        std::string_view line = Trim(text.substr(0, eol));
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (line.starts_with("\xEF\xBB\xBF")) { // a byte-order mark left by some editors
            line = Trim(line.substr(3));
        }
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            const size_t close = line.find(']');
            // A header without ']' takes the rest of the line as its name. Key lines before any
            // header go into section "" and are keyed "/key".
            section = std::string(
                Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1)));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        std::string_view value = Trim(line.substr(eq + 1));
        // One pair of surrounding quotes is dropped, so Port = "5001" stores 5001; a lone '"'
        // stays as it is.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // A repeated key overwrites the earlier value. Key trims the key part, so "Port = 5001"
        // and "port=5001" are the same entry.
        config.m_values[Key(section, line.substr(0, eq))] = std::string(value);
    }
    return config;
}

bool AppConfig::Load(const std::filesystem::path& path, AppConfig& out, std::string* error) {
    std::error_code ec;
    // With an error code, exists returns false instead of throwing when it cannot tell, and that
    // case also gives the defaults.
    if (!std::filesystem::exists(path, ec)) {
        out = AppConfig();
        return true;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) {
            *error = "cannot read " + path.string();
        }
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    out = Parse(text.str());
    return true;
}

std::string AppConfig::Value(std::string_view section, std::string_view key) const {
    const auto it = m_values.find(Key(section, key));
    return it == m_values.end() ? std::string() : it->second;
}

void AppConfig::SetValue(std::string_view section, std::string_view key, std::string value) {
    m_values[Key(section, key)] = std::move(value);
}

std::string AppConfig::DatabaseLocation() const {
    return Value("Database", "Location");
}

std::string AppConfig::QuickServerAddress() const {
    const std::string address = Value("QuickServer", "Address");
    return address.empty() ? std::string(kDefaultQuickServerAddress) : address;
}

namespace {
// 1 to 65535, else 0.
int32_t PortOf(const std::string& text) {
    char* end = nullptr;
    const long port = std::strtol(text.c_str(), &end, 10);
    // end must reach the end of the string, so "5001x" gives 0, as do "", "0" and "70000".
    if (text.empty() || *end != '\0' || port <= 0 || port > 65535) {
        return 0;
    }
    return static_cast<int32_t>(port);
}
} // namespace

int32_t AppConfig::QuickServerPort() const {
    const int32_t port = PortOf(Value("QuickServer", "Port"));
    return port != 0 ? port : kDefaultQuickServerPort;
}

bool AppConfig::ParseQuickServer(std::string_view text, QuickServerTarget& out, std::string& error) {
    const size_t colon = text.rfind(':');
    QuickServerTarget target;
    target.address = std::string(text.substr(0, colon));
    if (colon != std::string_view::npos) {
        target.port = PortOf(std::string(text.substr(colon + 1)));
        if (target.port == 0) {
            error = "the port of the dispatch server must be a number from 1 to 65535";
            return false;
        }
    }
    if (target.address.empty()) {
        error = "the address of the dispatch server is empty";
        return false;
    }
    out = std::move(target);
    return true;
}

std::optional<AppConfig::QuickServerTarget>
AppConfig::QuickServer(const std::optional<QuickServerTarget>& commandLine) const {
    if (commandLine) {
        return commandLine;
    }
    const std::string address = Value("QuickServer", "Address");
    // Only the address decides whether a link is configured; a port without an address gives none.
    if (address.empty()) {
        return std::nullopt;
    }
    return QuickServerTarget{address, QuickServerPort()};
}

std::string AppConfig::CallCentreTelephone() const {
    const std::string phone = Value("CallCentre", "Telephone");
    return phone.empty() ? std::string(kDefaultCallCentreTelephone) : phone;
}
