#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The program's own configuration file, an INI file in the user's configuration folder
// ($XDG_CONFIG_HOME/Parcelo/parcelo.ini, ~/.config when unset):
//
//   [Database]
//   Location=sqlite:/srv/parcelo          ; or postgresql://user:pw@host:port/db
//   [QuickServer]
//   Address=127.0.0.1
//   Port=5001
//   [CallCentre]
//   Telephone=1588-0000
//
// Section and key names compare without regard to case; ';' and '#' start comment lines. A missing file
// or value gives the default.
// Plain value type: any thread.
class AppConfig {
public:
    static constexpr std::string_view kDefaultQuickServerAddress = "127.0.0.1";
    static constexpr int32_t kDefaultQuickServerPort = 5001;
    static constexpr std::string_view kDefaultCallCentreTelephone = "1588-0000";

    static std::filesystem::path DefaultPath();

    // Reads the file; a missing file is not an error (all defaults). False with a reason in `error`
    // when the file exists but cannot be read.
    static bool Load(const std::filesystem::path& path, AppConfig& out, std::string* error = nullptr);
    static AppConfig Parse(std::string_view text);

    // A dispatch server's address and port.
    struct QuickServerTarget {
        std::string address;
        int32_t port = kDefaultQuickServerPort;
    };
    // "address" or "address:port" as given on the command line; false with a reason in `error` for an
    // empty address or a port that is not 1 to 65535.
    static bool ParseQuickServer(std::string_view text, QuickServerTarget& out, std::string& error);
    // The dispatch server to link to: `commandLine` when it names one, else the [QuickServer] address of
    // the file with its port; none when neither names a server (the client then works without the link).
    std::optional<QuickServerTarget>
    QuickServer(const std::optional<QuickServerTarget>& commandLine = {}) const;

    // "" when not configured.
    std::string DatabaseLocation() const;
    std::string QuickServerAddress() const;
    int32_t QuickServerPort() const;
    std::string CallCentreTelephone() const;

    // A raw value ("" when absent).
    std::string Value(std::string_view section, std::string_view key) const;
    void SetValue(std::string_view section, std::string_view key, std::string value);

private:
    std::map<std::string, std::string> m_values; // "section/key", lower case
};
