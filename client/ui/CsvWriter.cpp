/*
 * Writes records as comma-separated lines and holds the field rules. Neutralised puts an
 * apostrophe before a field a spreadsheet would read as a formula, Restored takes exactly that
 * apostrophe off again, and Field neutralises and then quotes. Restored(Neutralised(t)) gives t
 * back for every t.
 */
#include "CsvWriter.h"

CsvWriter::CsvWriter(std::ostream& out, bool byteOrderMark) : m_out(out) {
    if (byteOrderMark) {
        m_out << "\xEF\xBB\xBF";
    }
}

void CsvWriter::Write(const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) {
            m_out << ',';
        }
        m_out << Field(fields[i]);
    }
    // A record of no fields, or of one empty field, comes out as a bare CRLF, which CsvReader
    // skips as a blank line.
    m_out << "\r\n";
}

namespace {

bool StartsFormula(std::string_view text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

bool IsPlainNumber(std::string_view text) {
    // A sign counts only when more text follows, so "-" alone is not a number; "-12" and "+.5" are
    // numbers, and "1.2.3" is not.
    size_t i = text.size() > 1 && (text.front() == '-' || text.front() == '+') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

// An apostrophe already followed by an apostrophe or a formula start gets one more: "''x" is
// written "'''x" and reads back as "''x".
bool IsNeutralised(std::string_view text) {
    return text.size() > 1 && text.front() == '\'' && (text[1] == '\'' || StartsFormula(text.substr(1)));
}

} // namespace

std::string CsvWriter::Neutralised(std::string_view text) {
    if ((StartsFormula(text) && !IsPlainNumber(text)) || IsNeutralised(text)) {
        return "'" + std::string(text);
    }
    return std::string(text);
}

std::string_view CsvWriter::Restored(std::string_view text) {
    return IsNeutralised(text) ? text.substr(1) : text;
}

std::string CsvWriter::Field(std::string_view original) {
    const std::string neutral = Neutralised(original);
    const std::string_view text = neutral;
    // Quoting is decided after neutralising, so this test sees any added apostrophe.
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) {
        return std::string(text);
    }
    std::string out = "\"";
    // Each quote is doubled: a"b becomes "a""b".
    for (char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + '"';
}
