// The national-size world of the list benchmarks, made on first use and kept: SQLite in
// $PARCELO_BENCH_DIR (default: the temporary folder)/parcelo-national, PostgreSQL in the database
// parcelo_bench_national of the server in PARCELO_TEST_PG (or --pg=URI).
#pragma once

#include "NationalWorld.h"
#include "ServiceDatabase.h"
#include "bench_setup.h"

#include <libpq-fe.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench_national {

// Today plus `days` in Korea, "YYYY-MM-DD".
inline std::string KoreaDate(int days) {
    std::time_t t = std::time(nullptr) + 9 * 3600 + static_cast<std::time_t>(days) * 86400;
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &utc);
    return buf;
}

// The database of a server URI with its name replaced.
inline std::string WithDatabase(const std::string& server, const std::string& database) {
    size_t slash = server.find('/', server.find("://") + 3);
    return (slash == std::string::npos ? server : server.substr(0, slash)) + "/" + database;
}

inline bool EnsurePgDatabase(const std::string& server, const std::string& name, std::string& error) {
    PGconn* conn = PQconnectdb(server.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        error = PQerrorMessage(conn);
        PQfinish(conn);
        return false;
    }
    const char* values[] = {name.c_str()};
    PGresult* res = PQexecParams(conn, "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, values,
                                 nullptr, nullptr, 0);
    bool exists = PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1;
    PQclear(res);
    bool ok = true;
    if (!exists) {
        res = PQexec(conn, ("CREATE DATABASE " + name + " TEMPLATE template0 ENCODING 'UTF8'").c_str());
        ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        if (!ok) {
            error = PQresultErrorMessage(res);
        }
        PQclear(res);
    }
    PQfinish(conn);
    return ok;
}

// A national world at the location, generated when it is not there yet.
inline bool Prepare(const DbLocation& location, std::string& error) {
    if (ServiceDatabase::Exists(location)) {
        return true;
    }
    std::fprintf(stderr, "generating the national world at %s (a few minutes, once)...\n",
                 location.ToString().c_str());
    auto start = std::chrono::steady_clock::now();
    if (!NationalWorld::ForToday({}).Create(location, error)) {
        return false;
    }
    std::fprintf(stderr, "generated in %.0f s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return true;
}

constexpr const char* kFolder = "parcelo-national";
constexpr const char* kDatabase = "parcelo_bench_national";

// The SQLite location in the folder `folder` of $PARCELO_BENCH_DIR (default: the temporary folder).
inline DbLocation SqliteLocation(const std::string& folder = kFolder) {
    return {DbLocation::Kind::SQLite, bench_setup::Folder(folder).string()};
}

// The PostgreSQL location of the database `database` on the server `pg` (made when missing); nullopt with
// `error`.
inline std::optional<DbLocation> PgLocation(const std::string& pg, std::string& error,
                                            const std::string& database = kDatabase) {
    if (!EnsurePgDatabase(pg, database, error)) {
        return std::nullopt;
    }
    return DbLocation{DbLocation::Kind::PostgreSQL, WithDatabase(pg, database)};
}

// Initialises Google Benchmark with the arguments other than --pg=URI, then calls `add` for SQLite (in
// `folder`) and, when --pg or PARCELO_TEST_PG names a server, for PostgreSQL (in `database` there). False
// when a world could not be had. A world of another size keeps to a folder and database of its own.
inline bool Setup(int argc, char** argv, const bench_setup::AddEngine& add,
                  const std::string& folder = kFolder, const std::string& database = kDatabase) {
    std::string pg;
    if (const char* env = std::getenv("PARCELO_TEST_PG"); env && *env) {
        pg = env;
    }
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pg=", 5) == 0) {
            pg = argv[i] + 5;
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    bool ok = add("SQLite", SqliteLocation(folder));
    if (!pg.empty()) {
        std::string error;
        if (auto location = PgLocation(pg, error, database)) {
            ok = add("PostgreSQL", *location) && ok;
        } else {
            std::fprintf(stderr, "PostgreSQL: %s\n", error.c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace bench_national
