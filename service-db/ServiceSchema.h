#pragma once

#include "DbLocation.h"

#include <string>
#include <string_view>
#include <vector>

// The schema of the service database as scripts for one engine, assembled from the embedded SQL files.
// Plain functions of immutable data: any thread.
namespace ServiceSchema {

enum class Engine { SQLite, PostgreSQL };

// A procedure as the SQLite provider keeps it: positional "@a,@b" parameters and a body of statements.
struct SqliteProcedure {
    std::string name;
    std::string params;
    std::string body;
};

// The tables, indexes, triggers and views of a catalog on SQLite, without the procedures.
std::string SqliteTables(Catalog catalog);
std::vector<SqliteProcedure> SqliteProcedures(Catalog catalog);
// Statements run on each new connection to the catalog (empty for QUICKWork).
std::vector<std::string> SqliteSessionInit(Catalog catalog);
// SQLite script that stores the procedures and session statements of a catalog.
std::string SqliteProcedureScript(Catalog catalog);

// The whole PostgreSQL schema (schemas quickwork, kcommon and prc3_quickwork with tables, functions and
// views), for one connection whose search_path it sets itself.
std::string PgSchemaScript();
// After rows were inserted with explicit keys: moves every identity sequence past the largest key.
std::string PgResetSequencesScript();

// The secondary indexes of the receipt tables (live or history), as CREATE INDEX statements; bulk loads
// drop them first and make them again afterwards.
std::vector<std::string> ReceiptIndexes(Engine engine, bool history);
// The name of the index a CREATE INDEX statement makes.
std::string IndexName(const std::string& createIndex);

// "{ID}"-style placeholders of the shared table files filled for an engine; `prefix` names the receipt
// tables ("" live, "H" history).
std::string ExpandTables(std::string_view text, Engine engine, std::string_view prefix = {});

// Splits "-- @procedure Name @a, @b ... -- @end" blocks out of a file; `rest` receives the other lines.
std::vector<SqliteProcedure> ParseProcedureBlocks(std::string_view text, std::string* rest);
// Splits a file into the statements that follow each "-- @init" line.
std::vector<std::string> ParseInitBlocks(std::string_view text);

} // namespace ServiceSchema
