#pragma once

#include "CliProgram.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Opens a file an import reads: false with a message in `error` when it is a directory or cannot be read.
// What it holds is bounded by the reader (CsvReader's limits), also for a device without end.
bool CliOpenInput(const std::string& path, std::ifstream& in, std::string& error);

// JSON values whose keys keep the order they were set in.
using CliJson = nlohmann::ordered_json;

// `value` as text, indented by `indent` spaces per level or on one line with -1. Text that is not UTF-8 is
// replaced (U+FFFD) rather than failing the command.
std::string CliJsonText(const CliJson& value, int indent = 2);
// Prints CliJsonText and a line break on stdout.
void CliPrintJson(const CliJson& value, int indent = 2);
// `value` rounded to `decimals` places, for coordinates and distances.
double CliRound(double value, int decimals);

// How a command prints a list: an aligned table for people (the default), --json (an array of objects with
// the column names as keys) or --csv (a header line, then one record per row; --bom puts a byte-order mark
// first for spreadsheets), to stdout or to --output <file>.
struct CliListFormat {
    bool json = false;
    bool csv = false;
    bool bom = false;
    std::string outputFile;

    // Adds --json, --csv, --bom and --output to `command`.
    void AddOptions(CLI::App& command);
};

// One row of a list: a value per column. Text, numbers, true/false or null (an empty cell).
using CliRow = std::vector<CliJson>;

// Writes a list in the chosen form. JSON and CSV rows go out as they are added; the table is aligned (Korean
// text counts two columns a character) and printed by Finish.
// Thread use: one thread at a time.
class CliListWriter {
public:
    CliListWriter(const CliListFormat& format, std::vector<std::string> columns);

    // False with a message in `error` when --output cannot be written.
    bool Open(std::string& error);
    void Add(const CliRow& row);
    // Ends the list; false with a message in `error` when writing failed.
    bool Finish(std::string& error);

    // A cell as the table and CSV show it.
    static std::string CellText(const CliJson& value);
    // Columns a text takes on a terminal.
    static size_t DisplayWidth(const std::string& text);
    // The text with every control character (C0, DEL, C1) shown as '?': a stored name must not move the
    // cursor or rewrite the operator's terminal.
    static std::string TerminalText(const std::string& text);

private:
    std::ostream& Out() { return m_file.is_open() ? static_cast<std::ostream&>(m_file) : *m_stdout; }

    CliListFormat m_format;
    std::vector<std::string> m_columns;
    std::ofstream m_file;
    std::ostream* m_stdout;
    std::vector<std::vector<std::string>> m_table; // rows waiting for alignment
    size_t m_rows = 0;
};
