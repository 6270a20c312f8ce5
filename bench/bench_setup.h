// What the benchmarks that run on SQLite and PostgreSQL share: where the SQLite world is kept, the engines
// to add, and the two shared sessions of one engine.
#pragma once

#include "DbLocation.h"
#include "SessionFactory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bench_setup {

// $PARCELO_BENCH_DIR (default: the temporary folder)/`name`, where a benchmark keeps its SQLite world.
inline std::filesystem::path Folder(const std::string& name) {
    const char* dir = std::getenv("PARCELO_BENCH_DIR");
    return std::filesystem::path(dir && *dir ? dir : std::filesystem::temp_directory_path().string()) / name;
}

using AddEngine = std::function<bool(const std::string& name, const DbLocation& location)>;

// Calls `add` for SQLite in `folder` and then, when PARCELO_TEST_PG names a server, for that database.
// False as soon as one fails (a PostgreSQL failure with its reason on stderr).
inline bool AddEngines(const std::filesystem::path& folder, const AddEngine& add) {
    DbLocation sqlite;
    sqlite.kind = DbLocation::Kind::SQLite;
    sqlite.target = folder.string();
    if (!add("SQLite", sqlite)) {
        return false;
    }
    if (const char* pg = std::getenv("PARCELO_TEST_PG"); pg && *pg) {
        std::string error;
        const std::optional<DbLocation> location = DbLocation::Parse(pg, error);
        if (!location || !add("PostgreSQL", *location)) {
            std::fprintf(stderr, "PostgreSQL: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

// Both shared sessions of one engine.
// Thread use: the benchmark's thread.
struct EngineSessions {
    std::unique_ptr<SessionFactory> factory;
    std::unique_ptr<SharedSessions> sessions;

    // Opens both sessions on `location`; false with the reason on stderr, under the engine's name.
    bool OpenSessions(const std::string& name, const DbLocation& location) {
        std::string error;
        factory = std::make_unique<SessionFactory>(location);
        sessions = std::make_unique<SharedSessions>(*factory);
        if (!sessions->Open(&error)) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
            return false;
        }
        return true;
    }
};

} // namespace bench_setup
