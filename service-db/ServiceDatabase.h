#pragma once

#include "DbLocation.h"

#include <functional>
#include <string>

// Creates the service database (schema, procedures, views and optionally the demo world) at a location,
// on SQLite or PostgreSQL, and tells whether one is there. An existing database is never overwritten.
// Thread use: any thread; two threads must not create at the same location at once.
class ServiceDatabase {
public:
    enum class State { Absent, Present, Unreachable };

    // Fills the catalogs; false with a message in `error` when a database is already there, when the
    // location cannot be reached or when a script fails (nothing is left behind then).
    static bool Create(const DbLocation& location, bool demo, std::string& error);
    // True when either catalog at the location holds tables.
    static bool Exists(const DbLocation& location);
    static State Probe(const DbLocation& location, std::string* error = nullptr);

    // PostgreSQL only: makes (or updates) the login role that clients use, with the password given, and
    // gives it exactly the rights the client needs on the database at the location; run by the owner.
    // Running it again brings an existing database's rights up to date. False with a message in `error`.
    static bool GrantClient(const DbLocation& location, const std::string& role, const std::string& password,
                            std::string& error);
    static constexpr const char* kDefaultClientRole = "parcelo_client";

    // Extra rows to load in the same run (the national-size generator uses it): called once per catalog
    // with a function that runs a script of the engine's own dialect on that catalog's connection.
    using Loader = std::function<bool(Catalog catalog, const std::function<bool(const std::string&)>& run,
                                      std::string& error)>;
    static bool Create(const DbLocation& location, bool demo, const Loader& extra, std::string& error);
};
