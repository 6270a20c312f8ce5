/*
 * Formats command output: JSON text with invalid UTF-8 replaced, rounding, input files opened with
 * clear errors, and lists printed as JSON, CSV or an aligned table. CliListFormat holds the
 * options CLI11 fills, and CliListWriter reads them. Open, then Add per row, then Finish must be
 * called in that order. Open opens --output and writes the CSV header or seeds the table with it.
 * Add streams JSON and CSV rows straight out but holds table rows. Finish closes the JSON array or
 * pads and prints the held table, then reports any write error on the stream.
 */
#include "CliOutput.h"

#include "CsvWriter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

std::string CliJsonText(const CliJson& value, int indent) {
    return value.dump(indent, ' ', false, CliJson::error_handler_t::replace);
}

void CliPrintJson(const CliJson& value, int indent) {
    const std::string text = CliJsonText(value, indent) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
}

bool CliOpenInput(const std::string& path, std::ifstream& in, std::string& error) {
    std::error_code ec;
    // The error_code overload keeps a missing path from throwing; that case then fails at open
    // with "cannot read".
    if (std::filesystem::is_directory(path, ec)) {
        error = path + " is a directory, not a file";
        return false;
    }
    in.open(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

// For example, CliRound(1.23456, 2) uses scale 100; 123.456 rounds to 123, which gives 1.23.
double CliRound(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

void CliListFormat::AddOptions(CLI::App& command) {
    CLI::Option* json = command.add_flag("--json", this->json, "print JSON: an array of objects");
    CLI::Option* csv = command.add_flag("--csv", this->csv, "print CSV with a header line");
    // CLI11 rejects a command line that gives both --json and --csv.
    json->excludes(csv);
    command.add_flag("--bom", bom, "start the CSV with a byte-order mark (for spreadsheets)")->needs(csv);
    command.add_option("-o,--output", outputFile, "write to this file instead of the terminal");
}

CliListWriter::CliListWriter(const CliListFormat& format, std::vector<std::string> columns)
    : m_format(format), m_columns(std::move(columns)), m_stdout(&std::cout) {}

// Out() falls back to stdout when no --output is given, so only a file that cannot be opened makes
// this return false.
bool CliListWriter::Open(std::string& error) {
    if (!m_format.outputFile.empty()) {
        m_file.open(m_format.outputFile, std::ios::binary | std::ios::trunc);
        if (!m_file) {
            error = "cannot write " + m_format.outputFile;
            return false;
        }
    }
    if (m_format.csv) {
        // Only the header line is written with the byte-order mark; rows use the default
        // CsvWriter, so the mark appears once, at the very start.
        CsvWriter(Out(), m_format.bom).Write(m_columns);
    } else if (!m_format.json) {
        // The header becomes the first table row, so its width counts when Finish aligns the
        // columns.
        m_table.push_back(m_columns);
    }
    return true;
}

void CliListWriter::Add(const CliRow& row) {
    if (m_format.json) {
        CliJson object = CliJson::object();
        // JSON keys come from the columns, so cells beyond the column count are dropped here,
        // while CSV and the table keep them.
        for (size_t i = 0; i < m_columns.size() && i < row.size(); ++i) {
            object[m_columns[i]] = row[i];
        }
        // The first row opens the array and later rows are preceded by a comma, so rows stream out
        // without being held.
        Out() << (m_rows ? ",\n" : "[\n") << CliJsonText(object, -1);
    } else {
        std::vector<std::string> cells;
        for (const CliJson& value : row) {
            cells.push_back(CellText(value));
        }
        if (m_format.csv) {
            CsvWriter(Out()).Write(cells);
        } else {
            for (std::string& cell : cells) {
                cell = TerminalText(cell);
            }
            m_table.push_back(std::move(cells));
        }
    }
    ++m_rows;
}

bool CliListWriter::Finish(std::string& error) {
    if (m_format.json) {
        // With no rows, the output is "[]" rather than an unclosed bracket.
        Out() << (m_rows ? "\n]\n" : "[]\n");
    } else if (!m_format.csv) {
        // Two passes: first the widest cell per column, then padding. For example, a column width
        // of 4 and a cell "ab" get 4-2+2 = 4 spaces.
        std::vector<size_t> widths(m_columns.size(), 0);
        for (const auto& row : m_table) {
            for (size_t i = 0; i < row.size() && i < widths.size(); ++i) {
                widths[i] = std::max(widths[i], DisplayWidth(row[i]));
            }
        }
        for (const auto& row : m_table) {
            std::string line;
            for (size_t i = 0; i < row.size(); ++i) {
                line += row[i];
                // The last cell gets no padding, so lines carry no trailing spaces.
                if (i + 1 < row.size()) {
                    line.append(widths[i] - DisplayWidth(row[i]) + 2, ' ');
                }
            }
            Out() << line << "\n";
        }
        m_table.clear();
    }
    // Stream errors from any earlier write stay set on the stream, so one check after the flush
    // covers the whole list.
    Out().flush();
    if (!Out()) {
        error =
            "cannot write " + (m_format.outputFile.empty() ? std::string("the output") : m_format.outputFile);
        return false;
    }
    return true;
}

std::string CliListWriter::CellText(const CliJson& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // Strings are shown without JSON quotes and null as an empty cell; numbers and booleans use
    // their JSON text, such as 3 or true.
    return value.is_null() ? std::string() : CliJsonText(value, -1);
}

std::string CliListWriter::TerminalText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            shown += '?';
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            shown += '?'; // U+0080..U+009F, among them the one-byte CSI
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

size_t CliListWriter::DisplayWidth(const std::string& text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned code = c;
        size_t n = 1;
        // The lead byte picks the sequence length, and continuation bytes are masked without being
        // checked. A byte with no complete sequence after it, including a stray continuation byte,
        // counts as one column. For example, EA B0 80 decodes to U+AC00, which falls in a
        // two-column range.
        if (c >= 0xF0 && i + 3 < text.size()) {
            code = ((c & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) | ((text[i + 2] & 0x3Fu) << 6) |
                   (text[i + 3] & 0x3Fu);
            n = 4;
        } else if (c >= 0xE0 && i + 2 < text.size()) {
            code = ((c & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < text.size()) {
            code = ((c & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu);
            n = 2;
        }
        i += n;
        const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                          (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                          (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                          (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x1F300 && code <= 0x1FAFF) ||
                          (code >= 0x20000 && code <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}
