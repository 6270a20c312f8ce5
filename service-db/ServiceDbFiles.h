#pragma once

#include <string_view>
#include <vector>

// The SQL and data files of the service database, built into the program.
struct ServiceDbFile {
    std::string_view name; // path below service-db/, e.g. "sql/pg/kcommon.sql"
    std::string_view text;
};

const std::vector<ServiceDbFile>& ServiceDbFiles();

// The text of one embedded file; empty when there is none of that name.
std::string_view ServiceDbFileText(std::string_view name);
