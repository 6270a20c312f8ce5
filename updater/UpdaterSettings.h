#pragma once

#include <string>

// The update server, its user and password, and the call centre's number in the window title. Each has a
// built-in default; a deployment may override any of them in kFileName beside the updater:
//
//   [Server]
//   Host=updates.example:2121
//   User=Updater_Parcelo
//   Password=...
//   [CallCentre]
//   Telephone=1588-0000
//
// Threads: a plain value.
struct UpdaterSettings {
    static constexpr const char* kFileName = "ParceloUpdater.ini";
    static constexpr const char* kDefaultHost = "localhost";
    static constexpr const char* kDefaultUser = "Updater_Parcelo";
    static constexpr const char* kDefaultPassword = "Courier_WillowMarketGuest";
    static constexpr const char* kDefaultTelephone = "1588-0000";

    std::string host = kDefaultHost;
    std::string user = kDefaultUser;
    std::string password = kDefaultPassword;
    std::string telephone = kDefaultTelephone;

    // The defaults, overridden by the non-empty values of kFileName in installFolder when it exists.
    static UpdaterSettings Load(const std::string& installFolder);
};
