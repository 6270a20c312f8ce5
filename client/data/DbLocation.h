#pragma once

#include <optional>
#include <string>
#include <string_view>

// The two catalogs of the service database. They stay apart: a statement on the wrong one fails.
enum class Catalog { QUICKWork, KCommon };

const char* CatalogName(Catalog catalog);

// Where the service database is: "sqlite:<folder>" (one file per catalog),
// "postgresql://user:pw@host:port/db" (both catalogs in one database, a schema each) or "sqlserver://host"
// (composed but not available here).
struct DbLocation {
    enum class Kind { SQLite, PostgreSQL, SqlServer };
    Kind kind = Kind::SQLite;
    std::string target; // folder, URI or server address

    // Nullopt with a reason in `error` when the text is not a location.
    static std::optional<DbLocation> Parse(std::string_view text, std::string& error);
    // The location for messages: a PostgreSQL password shows as ***.
    std::string ToString() const;
    // The location as it was given, password included (to hand it on to another program).
    std::string FullText() const;
};

// The text with the password of every PostgreSQL location in it (user:password@ or password=) as ***.
std::string HideLocationPasswords(std::string_view text);

// The connection string of a catalog at a location, as DBConnection::Open takes it.
std::string ConnectionString(const DbLocation& location, Catalog catalog);

// The embedded default: sqlite: in $XDG_DATA_HOME/Parcelo/service-db (~/.local/share when unset).
std::string DefaultDbFolder();

// The location in force: the command line, else PARCELO_DB, else the configuration file's value, else the
// embedded default. Empty arguments count as absent.
std::string ResolveDbLocationText(std::string_view commandLine, std::string_view configured);
